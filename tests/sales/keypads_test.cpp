/*
 * Drives the two keypad dialogs with simulated clicks and key presses, and checks the text left in
 * their edit and the result they close with. Table-driven cases go through press(), which shows a
 * dialog, may set a starting text, and clicks keys that key() finds by caption. The numeric keypad
 * opens with "0" and the table keypad opens empty, so the same script can start from different
 * texts.
 */
#include "sales/p_tableno.h"
#include "sales/p_tablenoc.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pos;

namespace {

// Compares the whole caption, so an empty caption finds the key without text. Returns nullptr when
// no button matches, which press() turns into a test failure.
QPushButton *key(QDialog &dlg, const QString &caption)
{
    const auto buttons = dlg.findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

// Presses the keys of a space-separated script ("<blank>" is the key
// without caption) and returns the edit's text.
QString press(QDialog &dlg, QLineEdit *edit, const QString &start, const QString &script)
{
    // Shown before the start text is set: the numeric keypad puts "0" in its edit on show and
    // would overwrite it.
    dlg.show();
    // A null start keeps the text the dialog shows by itself, while an empty but non-null one
    // would clear the edit.
    if (!start.isNull())
        edit->setText(start);
    for (QString caption : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (caption == QLatin1String("<blank>"))
            caption.clear();
        // Blanks separate the keys of a script, so a blank inside a caption is written as an
        // underscore: "100_g" clicks "100 g".
        caption.replace(QLatin1Char('_'), QLatin1Char(' '));
        QPushButton *b = key(dlg, caption);
        if (!b) {
            ADD_FAILURE() << "no key " << qPrintable(caption);
            return {};
        }
        QTest::mouseClick(b, Qt::LeftButton);
    }
    return edit->text();
}

} // namespace

TEST(Keypads, KeysReplaceALoneZeroAndAppendOtherwise)
{
    struct Case
    {
        bool tableKeypad;
        const char *start; // nullptr: as the dialog shows
        const char *keys;
        const char *expected;
    };
    // The gram keys replace the whole text, so "7 300_g" ends at 0.3, while a digit after them
    // appends: "100_g 5" goes from 0 to 0.1 to 0.15. The point also replaces a lone zero, and " 0
    // " counts as one despite its blanks.
    const Case cases[] = {
        {false, nullptr, "", "0"},
        {false, nullptr, "5", "5"},
        {false, nullptr, "0 5", "5"},
        {false, nullptr, "5 0", "50"},
        {false, nullptr, ".", "."},
        {false, nullptr, "0 .", "."},
        {false, nullptr, "1 . 2 5", "1.25"},
        {false, nullptr, "- 3", "-3"},
        {false, nullptr, "100_g 5", "0.15"},
        {false, nullptr, "7 300_g", "0.3"},
        {false, nullptr, "200_g 400_g 500_g", "0.5"},
        {false, nullptr, "9 Clear", ""},
        {false, nullptr, "Clear 0 0", "0"},
        {false, " 0 ", "4", "4"},
        {false, "12", "3", "123"},
        {true, nullptr, "", ""},
        {true, nullptr, "1 2 A", "12A"},
        {true, nullptr, "0 7", "7"},
        {true, nullptr, "0 0", "0"},
        {true, nullptr, "F - 1", "F-1"},
        {true, nullptr, "B E D <blank>", ""},
        {true, nullptr, "<blank> C", "C"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.tableKeypad ? "table: " : "numeric: ") + c.keys);
        const QString start = c.start ? QString::fromLatin1(c.start) : QString();
        if (c.tableKeypad) {
            Tf_tablenoC dlg;
            EXPECT_EQ(press(dlg, dlg.Edit1(), start, QString::fromLatin1(c.keys)), QString::fromLatin1(c.expected));
        } else {
            Tf_tableno dlg;
            EXPECT_EQ(press(dlg, dlg.Edit1(), start, QString::fromLatin1(c.keys)), QString::fromLatin1(c.expected));
        }
    }
}

TEST(Keypads, CaptionsAndModalResults)
{
    Tf_tableno numeric;
    EXPECT_TRUE(numeric.windowTitle().isEmpty());
    Tf_tablenoC table;
    EXPECT_EQ(table.windowTitle(), QStringLiteral("Table No"));

    struct Case
    {
        bool tableKeypad;
        const char *how;
        int result;
    };
    const Case cases[] = {
        {false, "OK", QDialog::Accepted},
        {false, "Cancel", QDialog::Rejected},
        {false, "<Enter>", QDialog::Accepted},
        {false, "<Esc>", QDialog::Rejected},
        {true, "Ok", QDialog::Accepted},
        {true, "Cancel", QDialog::Rejected},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        // Held by the base class so that one set of checks serves both dialogs; the edit has to be
        // fetched while the concrete type is still known.
        std::unique_ptr<QDialog> dlg;
        QLineEdit *edit;
        if (c.tableKeypad) {
            auto *d = new Tf_tablenoC;
            edit = d->Edit1();
            dlg.reset(d);
        } else {
            auto *d = new Tf_tableno;
            edit = d->Edit1();
            dlg.reset(d);
        }
        dlg->show();
        const QString how = QString::fromLatin1(c.how);
        // Enter and Esc are sent to the edit, so they must work while the user is typing there and
        // not just from a button.
        if (how == QLatin1String("<Enter>"))
            QTest::keyClick(edit, Qt::Key_Return);
        else if (how == QLatin1String("<Esc>"))
            QTest::keyClick(edit, Qt::Key_Escape);
        else
            QTest::mouseClick(key(*dlg, how), Qt::LeftButton);
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->result(), c.result);
    }
}

TEST(Keypads, NumericKeypadStartsAtZeroEachTimeItIsShownAndAcceptsTyping)
{
    Tf_tableno dlg;
    dlg.show();
    EXPECT_EQ(dlg.Edit1()->text(), QStringLiteral("0"));
    // With the "0" selected, the first typed character replaces it.
    dlg.Edit1()->selectAll();
    QTest::keyClicks(dlg.Edit1(), QStringLiteral("2.5"));
    EXPECT_EQ(dlg.Edit1()->text(), QStringLiteral("2.5"));
    // The same object is shown twice, which proves the reset belongs to showing the dialog and not
    // to building it.
    dlg.hide();
    dlg.show();
    EXPECT_EQ(dlg.Edit1()->text(), QStringLiteral("0"));
}
