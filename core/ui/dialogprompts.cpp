/*
 * Answers the program's questions with modal dialogs placed over m_parent. Cancelling stays
 * distinct from an answer: numbers, texts and choices come back as nullopt, and a password comes
 * with a flag saying whether it was accepted. An empty caption is replaced by the application's
 * display name. Only askNumber repeats its question, until the text parses or the user cancels.
 */
#include "core/ui/dialogprompts.h"

#include "core/ui/p_msgdlg.h"
#include "core/ui/p_pasdlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>

namespace {
QString captionOr(const QString &caption)
{
    return caption.isEmpty() ? QApplication::applicationDisplayName() : caption;
}
} // namespace

void DialogPrompts::showMessage(const QString &text, MessageKind kind, const QString &caption)
{
    switch (kind) {
    case MessageKind::Info:
        // The message window has no caption text, so caption is not used for this kind.
        Tf_msgdlg::showMessage(text, m_parent);
        break;
    case MessageKind::Warning:
        QMessageBox::warning(m_parent, captionOr(caption), text);
        break;
    case MessageKind::Error:
        QMessageBox::critical(m_parent, captionOr(caption), text);
        break;
    }
}

bool DialogPrompts::askYesNo(const QString &text, const QString &caption)
{
    // Closing the box without choosing Yes counts as a no.
    return QMessageBox::question(m_parent, captionOr(caption), text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

std::optional<pos::Currency> DialogPrompts::askNumber(const QString &caption, const QString &prompt,
                                                      pos::Currency initial)
{
    // Zero starts as an empty field, so the user can type at once. Other values get the locale's
    // decimal sign, because the text is read back with fromLocaleString: 12.5 is offered as 12,5
    // where the comma is the decimal sign.
    QString text = initial.isZero() ? QString() : initial.toString().replace(QLatin1Char('.'), QLocale().decimalPoint());
    for (;;) {
        bool ok = false;
        // text is both the start value and the result, so after a bad entry the user corrects what
        // was typed instead of starting over.
        text = QInputDialog::getText(m_parent, captionOr(caption), prompt, QLineEdit::Normal, text, &ok);
        if (!ok)
            return std::nullopt;
        bool valid = false;
        const pos::Currency value = pos::Currency::fromLocaleString(text, &valid);
        if (valid)
            return value;
        QMessageBox::warning(m_parent, captionOr(caption),
                             QApplication::translate("DialogPrompts", "'%1' is not a valid number.").arg(text));
    }
}

std::optional<QString> DialogPrompts::askText(const QString &caption, const QString &prompt, const QString &initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_parent, captionOr(caption), prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

pos::Prompts::PasswordAnswer DialogPrompts::askPassword(PasswordStyle style, const QString &prompt)
{
    if (style == PasswordStyle::Keypad) {
        Tf_passdlg dialog(m_parent);
        if (!prompt.isEmpty())
            dialog.Password()->setPlaceholderText(prompt);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        // The typed text is returned even after a cancel, so callers must check the flag before
        // using it.
        return {accepted, dialog.password()};
    }
    QInputDialog box(m_parent);
    box.setWindowTitle(QCoreApplication::translate("DialogPrompts", "Password Dialog"));
    box.setLabelText(prompt.isEmpty() ? QCoreApplication::translate("DialogPrompts", "Password:") : prompt);
    box.setTextEchoMode(QLineEdit::Password);
    box.setTextValue(QString());
    box.setOkButtonText(QCoreApplication::translate("DialogPrompts", "OK"));
    box.setCancelButtonText(QCoreApplication::translate("DialogPrompts", "Cancel"));
    const bool accepted = box.exec() == QDialog::Accepted;
    return {accepted, box.textValue()};
}

std::optional<int> DialogPrompts::askChoice(const QString &caption, const QString &prompt, const QStringList &choices)
{
    // With nothing to choose from, no dialog appears and the caller sees the same result as a
    // cancel.
    if (choices.isEmpty())
        return std::nullopt;
    bool ok = false;
    const QString chosen = QInputDialog::getItem(m_parent, captionOr(caption), prompt, choices, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    // The list is not editable, so chosen is one of the choices. Equal texts cannot be told apart:
    // picking the third of A, B, A returns 0.
    return static_cast<int>(choices.indexOf(chosen));
}
