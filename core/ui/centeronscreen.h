#pragma once

#include <QScreen>
#include <QWidget>

namespace pos {

// Places a window in the middle of the screen it is on.
inline void centerOnScreen(QWidget *window)
{
    if (const QScreen *screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

} // namespace pos
