#pragma once

#include "core/db/currency.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pos {

// Everything below the screens asks the user through this one interface:
// the screens answer with the program's dialogs, tests with a scripted fake
// (tests/support/scriptedprompts.h). Each call blocks until answered.
class Prompts
{
public:
    virtual ~Prompts() = default;

    enum class MessageKind {
        Info,    // the program's message dialog
        Warning, // a warning box with its own caption
        Error,
    };

    // Shows a message and waits until it is dismissed. caption is used by
    // warning and error boxes; empty means the application title.
    virtual void showMessage(const QString &text, MessageKind kind = MessageKind::Info,
                             const QString &caption = {}) = 0;

    // Asks a yes/no question; true for yes.
    virtual bool askYesNo(const QString &text, const QString &caption = {}) = 0;

    // Asks for a decimal number, typed with the locale's decimal separator.
    // Empty when cancelled.
    virtual std::optional<Currency> askNumber(const QString &caption, const QString &prompt,
                                              Currency initial = {}) = 0;

    // Asks for a line of text. Empty when cancelled.
    virtual std::optional<QString> askText(const QString &caption, const QString &prompt,
                                           const QString &initial = {}) = 0;

    enum class PasswordStyle {
        Keypad, // the full-screen keypad dialog
        Box,    // the small masked input box ("Password Dialog")
    };
    struct PasswordAnswer
    {
        bool accepted = false; // OK pressed
        QString text;          // what was typed, also when cancelled
    };
    // Asks for a password, shown masked.
    virtual PasswordAnswer askPassword(PasswordStyle style, const QString &prompt = {}) = 0;

    // Offers a list of choices; the index of the chosen one, or empty when
    // cancelled.
    virtual std::optional<int> askChoice(const QString &caption, const QString &prompt,
                                         const QStringList &choices) = 0;
};

} // namespace pos
