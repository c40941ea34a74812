#include "core/ui/hotkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
// The letter of a key: its Latin letter when the layout gives one, else the
// letter printed at that place on a Latin keyboard (an Arabic or another
// layout sends its own letter for the same key), from the scan code.
int latinKey(const QKeyEvent *key)
{
    const int k = key->key();
    if (k < 0x80)
        return k;
    switch (key->nativeScanCode()) {
    case 40: // evdev KEY_D + 8
        return Qt::Key_D;
    case 45: // evdev KEY_K + 8
        return Qt::Key_K;
    default:
        return k;
    }
}
} // namespace

void HotKeyFilter::install()
{
    qApp->installEventFilter(this);
}

bool HotKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    // The application filter sees the event once per object on its way up;
    // act only where it is delivered first, a widget or a window.
    if (!watched->isWidgetType() && !watched->isWindowType())
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
    const bool isPress = type == QEvent::KeyPress;
    if (key->key() == Qt::Key_F4 && mods == Qt::AltModifier) {
        event->accept();
        return true;
    }
    const int letter = latinKey(key);
    if (letter == Qt::Key_D && mods == (Qt::ControlModifier | Qt::AltModifier)) {
        if (isPress && !key->isAutoRepeat() && onDesigner)
            onDesigner();
        event->accept();
        return true;
    }
    if (letter == Qt::Key_K && mods == Qt::ControlModifier) {
        if (isPress && !key->isAutoRepeat() && onTouchKeyboard)
            onTouchKeyboard();
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void bringProgramToFront()
{
    QWidget *window = QApplication::activeWindow();
    if (!window) {
        const QList<QWidget *> tops = QApplication::topLevelWidgets();
        for (QWidget *w : tops) {
            if (w->isVisible() && !w->isMinimized() && w->isWindow()) {
                window = w;
                break;
            }
            if (w->isMinimized())
                window = w;
        }
    }
    if (window && window->isMinimized()) {
        window->showNormal();
    } else if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible() && modal->isEnabled()) {
        window = modal;
    }
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}
