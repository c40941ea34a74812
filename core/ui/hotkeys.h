#pragma once

#include <QObject>

#include <functional>

// The program's hot keys, taken application-wide by an event filter on the
// application: Ctrl+Alt+D opens the report designer, Ctrl+K the touch
// keyboard, and Alt+F4 is swallowed so no window closes by it. Ctrl+Alt+Del
// belongs to the desktop and cannot be taken by a program.
class HotKeyFilter : public QObject
{
    Q_OBJECT
public:
    explicit HotKeyFilter(QObject *parent = nullptr) : QObject(parent) {}

    std::function<void()> onDesigner;
    std::function<void()> onTouchKeyboard;

    // Installs the filter on the running application.
    void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Brings the program's window to the front when a second copy asks: a
// minimised window is restored, else the active modal dialog (or the
// window) is raised.
void bringProgramToFront();
