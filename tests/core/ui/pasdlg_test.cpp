/*
 * Drives the password dialog as a real modal window, and the application's key filter with
 * synthetic key events. The dialog tests queue clicks and keystrokes through execWith(), let
 * exec() run its event loop, then check the result code and the text left in the edit. A queued
 * function must close the dialog by some route, since exec() returns only then. The hot key tests
 * install a filter whose callbacks count, send keys to an edit and look at what still arrives
 * there.
 */
#include "core/ui/p_pasdlg.h"
#include "core/ui/hotkeys.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A missing key is reported by name but null is still returned, so the loop over the key names
// asserts before it touches the pointer.
QPushButton *key(Tf_passdlg &dlg, const char *name)
{
    auto *b = dlg.findChild<QPushButton *>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// Runs f once the modal dialog is up.
template <typename F>
int execWith(Tf_passdlg &dlg, F f)
{
    // exec() blocks, so f has to be queued before it; the zero timer fires inside the dialog's own
    // event loop. f is copied into the lambda, while dlg is held by reference and outlives the
    // call.
    QTimer::singleShot(0, &dlg, [&dlg, f] { f(dlg); });
    return dlg.exec();
}

TEST(PassDialog, IsBorderlessFullScreenWithTwelveKeys)
{
    Tf_passdlg dlg;
    EXPECT_TRUE(dlg.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Password"));
    EXPECT_EQ(dlg.Password()->echoMode(), QLineEdit::Password);
    const char *keys[] = {"b0", "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9", "b10", "bclear"};
    for (const char *k : keys) {
        QPushButton *b = key(dlg, k);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << k;
        EXPECT_GE(b->minimumHeight(), 60) << k;
    }
    bool fullScreen = false;
    // The state is read while the dialog is up and carried out in a local; reject() then lets
    // exec() return.
    execWith(dlg, [&fullScreen](Tf_passdlg &d) {
        fullScreen = d.windowState().testFlag(Qt::WindowFullScreen);
        d.reject();
    });
    EXPECT_TRUE(fullScreen);
}

TEST(PassDialog, KeysFollowTheKeypadRuleAndOkAccepts)
{
    Tf_passdlg dlg;
    const int result = execWith(dlg, [](Tf_passdlg &d) {
        // The clicks 0, 5 and b10 must end as "510": the zero pressed first does not survive, and
        // b10 supplies "10".
        QTest::mouseClick(key(d, "b0"), Qt::LeftButton);
        QTest::mouseClick(key(d, "b5"), Qt::LeftButton);
        QTest::mouseClick(key(d, "b10"), Qt::LeftButton);
        QTest::mouseClick(key(d, "btnok"), Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dlg.password(), QStringLiteral("510"));
}

TEST(PassDialog, KeyboardTypingAndClearKeyWork)
{
    Tf_passdlg dlg;
    QString afterClear;
    const int result = execWith(dlg, [&afterClear](Tf_passdlg &d) {
        QTest::keyClicks(d.Password(), QStringLiteral("99"));
        QTest::mouseClick(key(d, "bclear"), Qt::LeftButton);
        afterClear = d.password();
        // After the clear the text grows by both routes: "12" typed, 3 clicked, 4 typed, giving
        // "1234". Return then accepts.
        QTest::keyClicks(d.Password(), QStringLiteral("12"));
        QTest::mouseClick(key(d, "b3"), Qt::LeftButton);
        QTest::keyClick(d.Password(), Qt::Key_4);
        QTest::keyClick(d.Password(), Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(afterClear.isEmpty());
    EXPECT_EQ(dlg.password(), QStringLiteral("1234"));
}

TEST(PassDialog, CancelRejectsAndEachShowStartsEmpty)
{
    Tf_passdlg dlg;
    int result = execWith(dlg, [](Tf_passdlg &d) {
        QTest::keyClicks(d.Password(), QStringLiteral("77"));
        QTest::mouseClick(key(d, "btncancel"), Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // Cancel leaves "77" readable, so only the result code tells a caller that the entry was
    // refused. The text is gone at the next show.
    EXPECT_EQ(dlg.password(), QStringLiteral("77"));
    // Starts non-empty, so a queued function that never ran could not pass for an empty edit.
    QString atShow = QStringLiteral("x");
    bool focused = false;
    result = execWith(dlg, [&](Tf_passdlg &d) {
        atShow = d.password();
        focused = d.Password()->hasFocus() || QApplication::focusWidget() == d.Password();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(atShow.isEmpty());
    EXPECT_TRUE(focused);
}

// Records the keys that get past the filter. QTest sends separate presses for the modifiers of a
// key click, and these are left out to keep the list to the real keys.
class KeyRecorder : public QLineEdit
{
public:
    QList<int> keys;
protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() != Qt::Key_Control && e->key() != Qt::Key_Alt && e->key() != Qt::Key_Shift)
            keys << e->key();
        QLineEdit::keyPressEvent(e);
    }
};

TEST(HotKeys, DesignerAndKeyboardFireAndAltF4IsSwallowed)
{
    HotKeyFilter filter;
    int designer = 0, keyboard = 0;
    filter.onDesigner = [&designer] { ++designer; };
    filter.onTouchKeyboard = [&keyboard] { ++keyboard; };
    filter.install();
    KeyRecorder edit;
    edit.show();
    // Three combinations are swallowed, the last of them without raising either counter; just the
    // bare D reaches the edit and types "d".
    QTest::keyClick(&edit, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(&edit, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(&edit, Qt::Key_D);
    EXPECT_EQ(designer, 1);
    EXPECT_EQ(keyboard, 1);
    EXPECT_EQ(edit.keys, QList<int>{Qt::Key_D});
    EXPECT_EQ(edit.text(), QStringLiteral("d"));
}

TEST(HotKeys, WorkUnderANonLatinLayoutByTheKeysPlace)
{
    HotKeyFilter filter;
    int designer = 0, keyboard = 0;
    filter.onDesigner = [&designer] { ++designer; };
    filter.onTouchKeyboard = [&keyboard] { ++keyboard; };
    filter.install();
    // The events are built by hand because they need a native scan code: 40 for the D key and 45
    // for the K key. The final one carries the same letter as the second but scan code 46, so
    // matching by letter would raise the keyboard count to 2.
    QLineEdit edit;
    edit.show();
    // An Arabic layout: the D key sends YEH, the K key NOON.
    QKeyEvent d(QEvent::KeyPress, 0x064A, Qt::ControlModifier | Qt::AltModifier, 40, 0x064A, 0, QString(QChar(0x064A)));
    QApplication::sendEvent(&edit, &d);
    QKeyEvent k(QEvent::KeyPress, 0x0646, Qt::ControlModifier, 45, 0x0646, 0, QString(QChar(0x0646)));
    QApplication::sendEvent(&edit, &k);
    // The same letter on another key is no hot key.
    QKeyEvent other(QEvent::KeyPress, 0x0646, Qt::ControlModifier, 46, 0x0646, 0, QString(QChar(0x0646)));
    QApplication::sendEvent(&edit, &other);
    EXPECT_EQ(designer, 1);
    EXPECT_EQ(keyboard, 1);
}

} // namespace
