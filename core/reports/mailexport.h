#pragma once

#include "core/reports/exportfilters.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace pos::reports {

// What the e-mail export asks the user.
struct MailSettings
{
    QString server;           // "mail.example.com" or "host:port"
    QString sender;           // "owner@example.com"
    QString recipient;
    QString subject;          // default: the report's name
    int port = 25;            // used when the server names none
    int timeoutSeconds = 60;
};

// Empty when the settings can be sent with; otherwise what is wrong, for
// the user (a server name that is not a host, an address that is not one,
// line breaks that would add headers).
QString checkMailSettings(const MailSettings &settings);

// The whole message: headers, a short text part and the PDF attached
// (base64, lines of 76), CR LF line ends.
QByteArray mailMessage(const MailSettings &settings, const QString &text, const QByteArray &pdf,
                       const QString &attachmentName, const QDateTime &date = QDateTime::currentDateTime());

// Hands the message to the SMTP server. Throws ReportError with the
// server's or the network's reason.
void sendMail(const MailSettings &settings, const QByteArray &message);

// Renders the report to PDF, attaches it and sends it. Throws ReportError.
void exportMail(const PreparedReport &report, const MailSettings &settings, const ExportProgress &progress = {});

} // namespace pos::reports
