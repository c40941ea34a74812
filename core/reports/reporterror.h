#pragma once

#include <QString>

#include <stdexcept>

namespace pos::reports {

// Raised by the report engine: a broken template, an unknown dataset or
// field, a refused statement, a printer that cannot be reached. The message
// says what is wrong and where, so the user (or the designer) can act on it.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace pos::reports
