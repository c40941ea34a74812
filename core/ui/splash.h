#pragma once

// The start-up splash: the program's picture, centred, shown modally for
// the given time while the event loop keeps running.
void showSplash(int milliseconds);
