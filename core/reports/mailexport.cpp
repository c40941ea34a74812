/*
 * Turns a report into a PDF attachment and sends it by SMTP through libcurl. exportMail() checks
 * the settings, renders the PDF into a temporary folder, reads it back, lets mailMessage() build
 * the MIME text and passes that to sendMail(). checkMailSettings() is the gate for the values
 * later placed in headers and SMTP commands, so it has to pass before a message is built from
 * them.
 */
#include "core/reports/mailexport.h"

#include "core/reports/reporterror.h"
#include "core/reports/reportrenderer.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>

#include <cstdlib>
#include <cstring>

namespace pos::reports {

namespace {

// Expects trimmed text, because $ also matches before a final line feed. The pattern admits ASCII
// only, without spaces or angle brackets, so an accepted address fits between < and > and survives
// toLatin1() unchanged.
bool isAddress(const QString &address)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*$"));
    return re.match(address).hasMatch();
}

// host or host:port, nothing else (no user, path or scheme).
bool splitServer(const QString &server, int defaultPort, QString &host, int &port)
{
    // "mail.example.com:587" gives that host and 587; without a port, defaultPort is used. An IPv6
    // host such as "[::1]" keeps its brackets, which the URL needs.
    static const QRegularExpression re(QStringLiteral("^([A-Za-z0-9.-]+|\\[[0-9A-Fa-f:.]+\\])(:(\\d{1,5}))?$"));
    const QRegularExpressionMatch m = re.match(server.trimmed());
    if (!m.hasMatch())
        return false;
    host = m.captured(1);
    port = m.captured(3).isEmpty() ? defaultPort : m.captured(3).toInt();
    // Five digits can still exceed the range, as in 70000, and defaultPort is tested here too.
    // host and port are already overwritten when this fails.
    return port > 0 && port < 65536;
}

// Header text must be ASCII. Printable ASCII passes unchanged; anything else is encoded whole, for
// example "é" (bytes C3 A9) as "=?UTF-8?B?w6k=?=".
QByteArray encodedWord(const QString &text)
{
    bool plain = true;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            plain = false;
    if (plain)
        return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// MIME allows 76 characters in a base64 line. 100 characters give lines of 76 and 24, since mid()
// stops at the end; empty input gives no line.
QByteArray wrapped(const QByteArray &base64)
{
    QByteArray out;
    for (qsizetype i = 0; i < base64.size(); i += 76)
        out += base64.mid(i, 76) + "\r\n";
    return out;
}

// Keeps a value on its header line: "A\r\nBcc: x" becomes "A  Bcc: x" and stays part of the
// subject instead of starting a new header.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.trimmed();
}

// Read position in a message that is pointed to, not copied, so the message must outlive the
// transfer.
struct Upload
{
    const QByteArray *data;
    qsizetype offset = 0;
};

// libcurl calls this repeatedly until it returns 0, which marks the end of the message. With room
// for 65536 bytes, a message of 100000 goes out as 65536, 34464 and then 0.
size_t readMessage(char *buffer, size_t size, size_t count, void *user)
{
    auto *up = static_cast<Upload *>(user);
    const qsizetype room = qsizetype(size * count);
    const qsizetype left = up->data->size() - up->offset;
    const qsizetype n = std::min(room, left);
    if (n > 0) {
        std::memcpy(buffer, up->data->constData() + up->offset, size_t(n));
        up->offset += n;
    }
    return size_t(n);
}

} // namespace

// Returns the first problem found, in the order server, sender, recipient. Rejected values pass
// through oneLine() because they may hold line breaks.
QString checkMailSettings(const MailSettings &s)
{
    QString host;
    int port = 0;
    if (s.server.trimmed().isEmpty())
        return QStringLiteral("Enter the mail server");
    if (!splitServer(s.server, s.port, host, port))
        return QStringLiteral("The mail server \"%1\" is not a host name").arg(oneLine(s.server));
    if (!isAddress(s.sender.trimmed()))
        return QStringLiteral("The sender \"%1\" is not an e-mail address").arg(oneLine(s.sender));
    if (!isAddress(s.recipient.trimmed()))
        return QStringLiteral("The recipient \"%1\" is not an e-mail address").arg(oneLine(s.recipient));
    return {};
}

QByteArray mailMessage(const MailSettings &s, const QString &text, const QByteArray &pdf, const QString &attachmentName,
                       const QDateTime &date)
{
    // Base64 has no underscore, so the boundary cannot occur inside either encoded part.
    const QByteArray boundary = "=_pos_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    const QString subject = oneLine(s.subject);
    QString name = oneLine(attachmentName);
    // A quote or backslash would end or escape the quoted name and filename parameters below.
    name.remove(QLatin1Char('"'));
    name.remove(QLatin1Char('\\'));
    QByteArray m;
    // RFC 5322 date with a numeric zone.
    const int offset = date.offsetFromUtc() / 60;
    // The C locale keeps day and month names English on every system. Sign and digits are formed
    // separately: an offset of -210 minutes gives '-', 03 and 30, so "-0330".
    m += "Date: " + QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1()
         + QString::asprintf("%c%02d%02d", offset < 0 ? '-' : '+', std::abs(offset) / 60, std::abs(offset) % 60).toLatin1()
         + "\r\n";
    // The addresses are not checked here; the caller must have run checkMailSettings() first.
    m += "From: <" + s.sender.trimmed().toLatin1() + ">\r\n";
    m += "To: <" + s.recipient.trimmed().toLatin1() + ">\r\n";
    m += "Subject: " + encodedWord(subject) + "\r\n";
    m += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + "@pos>\r\n";
    m += "MIME-Version: 1.0\r\n";
    // The empty line ends the message headers; each part's own headers end the same way.
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    m += "--" + boundary + "\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += wrapped(text.toUtf8().toBase64());
    m += "--" + boundary + "\r\n";
    m += "Content-Type: application/pdf; name=\"" + encodedWord(name) + "\"\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "Content-Disposition: attachment; filename=\"" + encodedWord(name) + "\"\r\n\r\n";
    m += wrapped(pdf.toBase64());
    // The trailing "--" marks the end of the last part.
    m += "--" + boundary + "--\r\n";
    return m;
}

void sendMail(const MailSettings &s, const QByteArray &message)
{
    // Checked again because sendMail() can be called on its own. After this, splitServer() below
    // cannot fail, so its result is not tested.
    const QString problem = checkMailSettings(s);
    if (!problem.isEmpty())
        throw ReportError(problem);
    QString host;
    int port = 0;
    splitServer(s.server, s.port, host, port);
    CURL *curl = curl_easy_init();
    if (!curl)
        throw ReportError(QStringLiteral("Cannot send e-mail: the mail library did not start"));
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(host).arg(port).toLatin1();
    const QByteArray from = "<" + s.sender.trimmed().toLatin1() + ">";
    const QByteArray to = "<" + s.recipient.trimmed().toLatin1() + ">";
    // libcurl copies string options but not this list or the data behind READDATA, so recipients,
    // upload and message must live until curl_easy_perform() returns.
    curl_slist *recipients = curl_slist_append(nullptr, to.constData());
    Upload upload{&message};
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    // For SMTP, upload mode makes libcurl send a mail body, which it fetches through
    // readMessage().
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // Limits the whole transfer, connecting included. libcurl takes 0 here as no limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(s.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(s.timeoutSeconds));
    // Keeps libcurl from using signals for timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode rc = curl_easy_perform(curl);
    // List and handle are released before the result is examined, so the throw below leaks
    // neither.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        // libcurl may leave the buffer empty; then the general text for the code is used.
        const QString reason = errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(rc));
        throw ReportError(QStringLiteral("The e-mail to %1 was not sent: %2").arg(s.recipient.trimmed(), reason));
    }
}

void exportMail(const PreparedReport &report, const MailSettings &settings, const ExportProgress &progress)
{
    // Checking first spares rendering a report that could not be sent.
    const QString problem = checkMailSettings(settings);
    if (!problem.isEmpty())
        throw ReportError(problem);
    // The folder is deleted when dir goes out of scope, after a throw too. file is declared later
    // and so closes first, which Windows needs before it can delete the PDF.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw ReportError(QStringLiteral("Cannot send e-mail: no temporary folder (%1)").arg(dir.errorString()));
    const QString base = report.name.isEmpty() ? QStringLiteral("report") : report.name;
    // "daily.x" is attached as "daily.pdf"; a name such as ".x" has no base and falls back to
    // "report.pdf". The temporary file has a fixed name, so characters in the report's name cannot
    // spoil its path.
    const QString name = QFileInfo(base).completeBaseName().isEmpty() ? QStringLiteral("report.pdf")
                                                                      : QFileInfo(base).completeBaseName() + QStringLiteral(".pdf");
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    renderToPdf(report, path, 1, report.name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray pdf = file.readAll();
    // Reports all pages at once, after rendering but before sending, so full progress does not
    // mean the mail has gone.
    if (progress && !report.pages.isEmpty())
        progress(report.pages.size(), report.pages.size());
    MailSettings s = settings;
    if (s.subject.trimmed().isEmpty())
        s.subject = QFileInfo(base).completeBaseName();
    sendMail(s, mailMessage(s, QStringLiteral("The report %1 is attached.").arg(name), pdf, name));
}

} // namespace pos::reports
