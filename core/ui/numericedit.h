#pragma once

#include "core/db/currency.h"

#include <QLineEdit>

// A line edit for an amount: typed with the locale's decimal separator,
// shown with thousands separators and no decimals once left, negative
// amounts in parentheses. The value keeps what was typed (four places).
class NumericEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit NumericEdit(QWidget *parent = nullptr);

    pos::Currency value() const { return m_value; }
    void setValue(pos::Currency value);
    // Reads "1,234.5", "(1,234)", "-12" in the locale; false on anything else.
    static bool parse(const QString &text, pos::Currency *value);
    static QString display(pos::Currency value);

signals:
    void valueChanged(pos::Currency value);

private:
    void edited(const QString &text);

    pos::Currency m_value;
};
