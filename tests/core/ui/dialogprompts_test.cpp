/*
 * Drives the real prompt dialogs without a person at the screen. A prompt blocks in its own event
 * loop until its window closes, so each test first arms a timer callback that finds the open
 * window, fills it in and closes it, and only then calls the prompt. What the prompt returns and
 * what the callback noted are checked afterwards.
 */
#include "core/ui/dialogprompts.h"
#include "core/ui/p_pasdlg.h"
#include "core/language.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Runs f on the modal window that the prompt opens, as soon as it is up.
void whenModal(std::function<void(QWidget *)> f)
{
    // Held in a shared pointer because it must outlive this call: the timer fires later, inside
    // the event loop of the prompt.
    auto attempt = std::make_shared<std::function<void()>>();
    *attempt = [f, attempt] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            f(w);
            return;
        }
        // No modal window is up yet, so it tries again in 10 ms.
        QTimer::singleShot(10, *attempt);
    };
    // Only schedules the first attempt, so whenModal has to be called before the blocking prompt.
    QTimer::singleShot(0, *attempt);
}

TEST(DialogPrompts, PasswordBoxIsMaskedAndCancelRefuses)
{
    DialogPrompts prompts;
    QString caption;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    whenModal([&](QWidget *w) {
        caption = w->windowTitle();
        auto *box = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(box, nullptr);
        echo = box->textEchoMode();
        box->setTextValue(QStringLiteral("4321"));
        box->accept();
    });
    auto answer = prompts.askPassword(pos::Prompts::PasswordStyle::Box, {});
    EXPECT_EQ(caption, QStringLiteral("Password Dialog"));
    EXPECT_EQ(echo, QLineEdit::Password);
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.text, QStringLiteral("4321"));

    whenModal([](QWidget *w) {
        auto *box = qobject_cast<QInputDialog *>(w);
        // The text is filled in before the reject, so the refusal comes from the button and not
        // from an empty box.
        box->setTextValue(QStringLiteral("9"));
        box->reject();
    });
    answer = prompts.askPassword(pos::Prompts::PasswordStyle::Box, {});
    EXPECT_FALSE(answer.accepted);
}

TEST(DialogPrompts, PasswordBoxFollowsTheProgramLanguage)
{
    // The translation folder and the language apply to the whole process, so both are set back
    // right after the prompt and before the checks; later tests expect English captions.
    pos::language::setTranslationFolder(QStringLiteral(POS_QM_DIR));
    ASSERT_TRUE(pos::language::apply(pos::language::Language::French));
    DialogPrompts prompts;
    QString caption;
    QString label;
    whenModal([&](QWidget *w) {
        caption = w->windowTitle();
        auto *box = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(box, nullptr);
        label = box->labelText();
        box->reject();
    });
    prompts.askPassword(pos::Prompts::PasswordStyle::Box, {});
    pos::language::apply(pos::language::Language::English);
    pos::language::setTranslationFolder(QString());
    EXPECT_EQ(caption, QStringLiteral("Mot de passe"));
    EXPECT_EQ(label, QStringLiteral("Mot de passe :"));
}

TEST(DialogPrompts, KeypadPasswordComesFromThePassDialog)
{
    DialogPrompts prompts;
    whenModal([](QWidget *w) {
        auto *dlg = qobject_cast<Tf_passdlg *>(w);
        ASSERT_NE(dlg, nullptr);
        // The two buttons together type "710". Cancel closes the dialog but the typed text still
        // comes back, which the keypad style of SupervisorOverride depends on, as it looks at the
        // text whatever the button.
        QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("b7")), Qt::LeftButton);
        QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("b10")), Qt::LeftButton);
        QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("btncancel")), Qt::LeftButton);
    });
    const auto answer = prompts.askPassword(pos::Prompts::PasswordStyle::Keypad, {});
    EXPECT_FALSE(answer.accepted);
    EXPECT_EQ(answer.text, QStringLiteral("710"));
}

TEST(DialogPrompts, NumbersUseTheLocaleSeparatorAndBadInputIsAskedAgain)
{
    // A default-constructed QLocale copies the current default, which is kept to be restored
    // later.
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    DialogPrompts prompts;
    int warnings = 0;
    // First a text that is no number: a warning, then the input again.
    whenModal([&](QWidget *w) {
        qobject_cast<QInputDialog *>(w)->setTextValue(QStringLiteral("abc"));
        qobject_cast<QInputDialog *>(w)->accept();
        // Armed only after the input box was accepted, so the search meets the warning and not the
        // box just closed. The third step is armed from inside the second for the same reason.
        whenModal([&](QWidget *warning) {
            if (qobject_cast<QMessageBox *>(warning))
                ++warnings;
            static_cast<QDialog *>(warning)->accept();
            whenModal([](QWidget *again) {
                qobject_cast<QInputDialog *>(again)->setTextValue(QStringLiteral("12,5"));
                qobject_cast<QInputDialog *>(again)->accept();
            });
        });
    });
    const auto value = prompts.askNumber(QStringLiteral("Qty"), QStringLiteral("Quantity"), {});
    // Restored before the ASSERT below, which leaves the test at once on failure and would
    // otherwise keep the French locale for later tests.
    QLocale::setDefault(old);
    ASSERT_TRUE(value.has_value());
    // With the comma as decimal separator "12,5" means twelve and a half; fromString takes the
    // same value with a point.
    EXPECT_EQ(*value, pos::Currency::fromString(QStringLiteral("12.5")));
    EXPECT_EQ(warnings, 1);
}

TEST(DialogPrompts, CancelledNumberAndChoiceGiveNothing)
{
    DialogPrompts prompts;
    whenModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    EXPECT_FALSE(prompts.askNumber(QStringLiteral("Qty"), QStringLiteral("Quantity"), {}).has_value());
    whenModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    EXPECT_FALSE(prompts.askChoice(QStringLiteral("Pick"), QStringLiteral("One"),
                                   {QStringLiteral("a"), QStringLiteral("b")}).has_value());
    whenModal([](QWidget *w) {
        auto *box = qobject_cast<QInputDialog *>(w);
        box->setTextValue(QStringLiteral("b"));
        box->accept();
    });
    // The answer is the zero-based position in the list, so "b" gives 1, and a cancel gives no
    // value instead of some index.
    EXPECT_EQ(prompts.askChoice(QStringLiteral("Pick"), QStringLiteral("One"), {QStringLiteral("a"), QStringLiteral("b")}),
              std::optional<int>(1));
}

} // namespace
