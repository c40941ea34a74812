#pragma once

#include <QPointer>
#include <QWidget>

namespace pos {

// An on-screen QWERTY keyboard for touch screens. It types into whatever
// widget has the focus, never takes the focus itself, sits at the bottom of
// the screen, and hides itself when the focus leaves text entry.
class TouchKeyboard : public QWidget
{
    Q_OBJECT
public:
    explicit TouchKeyboard(QWidget *parent = nullptr);

    // Shows the keyboard over the bottom of the screen of the active window.
    void popUp();
    // The widget that receives the keys: the application's focus widget.
    QWidget *target() const;
    bool isShifted() const { return m_shift; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void press(const QString &key);
    void sendKey(int key, const QString &text);
    void focusMoved(QWidget *now);
    void relabel();

    bool m_shift = false;
    QPointer<QWidget> m_lastTarget;
};

} // namespace pos
