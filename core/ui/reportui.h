#pragma once

namespace pos {
class Trepmodule;
}

// Gives the report module its windows (preview, designer) and the system's
// printers. Called once at start-up, after the report module is created.
void installReportUi(pos::Trepmodule &module);
