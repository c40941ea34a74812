/*
 * Keeps an amount beside the text that shows it. Typing goes through edited, which parses the text
 * and updates the amount; setValue and leaving the field rewrite the text from the amount. Those
 * rewrites do not come back through edited, because textEdited fires only for the user's typing.
 */
#include "core/ui/numericedit.h"

#include "core/reports/displayformat.h"

#include <QLocale>

NumericEdit::NumericEdit(QWidget *parent) : QLineEdit(parent)
{
    setText(display(m_value));
    connect(this, &QLineEdit::textEdited, this, &NumericEdit::edited);
    connect(this, &QLineEdit::editingFinished, this, [this] { setText(display(m_value)); });
}

void NumericEdit::setValue(pos::Currency value)
{
    m_value = value;
    setText(display(value));
    emit valueChanged(m_value);
}

bool NumericEdit::parse(const QString &input, pos::Currency *value)
{
    QString text = input.trimmed();
    bool negative = false;
    // Parentheses mean a negative amount: "(12)" is read as 12 and then negated to -12.
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    // An empty field, or an empty pair of parentheses, is a valid zero.
    if (text.isEmpty()) {
        *value = pos::Currency();
        return true;
    }
    bool ok = false;
    const pos::Currency v = pos::Currency::fromLocaleString(text, &ok);
    if (!ok)
        return false;
    *value = negative ? -v : v;
    return true;
}

QString NumericEdit::display(pos::Currency value)
{
    QString text = pos::reports::formatNumber(value, QStringLiteral("#,0;(#,0)"));
    const QLocale locale;
    // The format speaks C; show the locale's separators.
    text.replace(QLatin1Char(','), locale.groupSeparator());
    return text;
}

void NumericEdit::edited(const QString &text)
{
    pos::Currency v;
    if (!parse(text, &v))
        return; // keep the last good value while the user is still typing
    m_value = v;
    emit valueChanged(m_value);
}
