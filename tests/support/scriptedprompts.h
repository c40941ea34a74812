/*
 * Feeds a program under test with answers prepared in advance, so no window or person is needed. A
 * test fills a queue through the chained helpers, then hands the object over as its Prompts. Each
 * question is first logged in m_shown, then takes the front of m_script, which must hold the type
 * that question expects. Plain messages are logged but use up no answer. Afterwards the test reads
 * the log and checks that the queue is empty.
 */
#pragma once

#include "core/prompts.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <stdexcept>
#include <variant>
#include <vector>

namespace pos::test {

// A Prompts that answers from a script written by the test, in order, and
// records every message and question it was shown. A question that the
// script does not expect (wrong kind, or the script has run out) throws, so
// a test fails loudly instead of hanging or answering at random.
class ScriptedPrompts : public Prompts
{
public:
    // Empty marker for dismissing a question; its own type keeps it apart from an answer such as
    // false or 0.
    struct Cancel {};
    struct Password { bool accepted; QString text; };
    using Answer = std::variant<bool, Currency, QString, Password, int, Cancel>;

    // Script helpers, one per kind of question.
    ScriptedPrompts &yes() { return push(true); }
    ScriptedPrompts &no() { return push(false); }
    ScriptedPrompts &number(Currency value) { return push(value); }
    ScriptedPrompts &text(const QString &value) { return push(value); }
    // With accepted false the typed text is still handed back, whereas cancel() gives a refused
    // answer with no text.
    ScriptedPrompts &password(const QString &value, bool accepted = true) { return push(Password{accepted, value}); }
    ScriptedPrompts &choice(int index) { return push(index); }
    // Fits number, text, password and choice questions. askYesNo does not look for it, so a cancel
    // queued there throws as a wrong kind.
    ScriptedPrompts &cancel() { return push(Cancel{}); }

    // One logged prompt. Questions leave kind at Info, since only messages have a kind of their
    // own.
    struct Shown
    {
        QString what; // "message", "yesno", "number", "text", "password:keypad", "password:box", "choice"
        QString text;
        MessageKind kind = MessageKind::Info;
        QString caption;
    };
    const std::vector<Shown> &shown() const { return m_shown; }
    QStringList messages() const
    {
        // Keeps the order in which the messages appeared and leaves the questions out.
        QStringList out;
        for (const Shown &s : m_shown)
            if (s.what == QLatin1String("message"))
                out << s.text;
        return out;
    }
    // Worth checking at the end of a test: answers left over mean that an expected question was
    // never asked.
    bool scriptDone() const { return m_script.empty(); }
    int passwordPrompts() const
    {
        int n = 0;
        // The prefix covers both "password:keypad" and "password:box".
        for (const Shown &s : m_shown)
            n += s.what.startsWith(QLatin1String("password")) ? 1 : 0;
        return n;
    }

    void showMessage(const QString &text, MessageKind kind, const QString &caption) override
    {
        m_shown.push_back({QStringLiteral("message"), text, kind, caption});
    }

    bool askYesNo(const QString &text, const QString &caption) override
    {
        // Logged before the answer is taken, so the question is in the log even when take()
        // throws.
        m_shown.push_back({QStringLiteral("yesno"), text, MessageKind::Info, caption});
        return take<bool>("a yes/no question", text);
    }

    std::optional<Currency> askNumber(const QString &caption, const QString &prompt, Currency) override
    {
        m_shown.push_back({QStringLiteral("number"), prompt, MessageKind::Info, caption});
        // The cancel has to be tested first, because take() would reject it as the wrong type.
        if (nextIsCancel())
            return std::nullopt;
        return take<Currency>("a number", prompt);
    }

    std::optional<QString> askText(const QString &caption, const QString &prompt, const QString &) override
    {
        m_shown.push_back({QStringLiteral("text"), prompt, MessageKind::Info, caption});
        if (nextIsCancel())
            return std::nullopt;
        return take<QString>("a text", prompt);
    }

    PasswordAnswer askPassword(PasswordStyle style, const QString &prompt) override
    {
        m_shown.push_back({style == PasswordStyle::Keypad ? QStringLiteral("password:keypad")
                                                          : QStringLiteral("password:box"),
                           prompt, MessageKind::Info, {}});
        if (nextIsCancel())
            return {false, {}};
        const Password p = take<Password>("a password", prompt);
        return {p.accepted, p.text};
    }

    std::optional<int> askChoice(const QString &caption, const QString &prompt, const QStringList &choices) override
    {
        // The choices are logged with the prompt: "Size" with S and L becomes "Size|S|L".
        m_shown.push_back({QStringLiteral("choice"), prompt + QLatin1Char('|') + choices.join(QLatin1Char('|')),
                           MessageKind::Info, caption});
        if (nextIsCancel())
            return std::nullopt;
        return take<int>("a choice", prompt);
    }

private:
    ScriptedPrompts &push(Answer a)
    {
        m_script.push_back(std::move(a));
        return *this;
    }
    bool nextIsCancel()
    {
        // Removes the front entry only if it is a cancel; an empty script gives false and leaves
        // the throwing to take().
        if (!m_script.empty() && std::holds_alternative<Cancel>(m_script.front())) {
            m_script.pop_front();
            return true;
        }
        return false;
    }
    template <typename T>
    T take(const char *kind, const QString &prompt)
    {
        if (m_script.empty())
            throw std::logic_error(std::string("unscripted prompt for ") + kind + ": " + prompt.toStdString());
        // A mismatch throws before anything is removed, so the unexpected answer stays at the
        // front.
        if (!std::holds_alternative<T>(m_script.front()))
            throw std::logic_error(std::string("script expected another answer than ") + kind + ": "
                                   + prompt.toStdString());
        // Copied out before pop_front() destroys the entry.
        T value = std::get<T>(m_script.front());
        m_script.pop_front();
        return value;
    }

    std::deque<Answer> m_script;
    std::vector<Shown> m_shown;
};

} // namespace pos::test
