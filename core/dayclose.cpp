#include "core/dayclose.h"

#include "core/datamodule/p_posmodule.h"
#include "core/dayclose_hooks.h"
#include "core/transfer.h"
#include "core/userrights.h"

#include <QCoreApplication>
#include <QDateTime>

namespace pos {

namespace {

QDateTime wholeDay(const QDate &day) { return QDateTime(day, QTime(0, 0)); }

} // namespace

QString DayClose::dateText(const QDate &day)
{
    return day.toString(ShortDateFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy") : ShortDateFormat);
}

bool DayClose::readsYes(const QString &value)
{
    const QChar c = value.isEmpty() ? QChar() : value.at(0).toUpper();
    return c == QLatin1Char('T') || c == QLatin1Char('Y');
}

DayClose::DayClose(db::Database pos, Prompts &prompts) : m_pos(std::move(pos)), m_prompts(prompts)
{
    isPosConnected = [this] { return m_pos.isValid() && m_pos.isOpen(); };
    stampHeader = [this] {
        m_pos.exec(QStringLiteral("UPDATE INVOICE SET FTYPE = 1, FDATE = :day, FIDATE = :day, USER_ = :user"),
                   {{QStringLiteral("day"), wholeDay(today)}, {QStringLiteral("user"), currentUser}});
    };
    reopenHeader = [] {};
    config = [this](const QString &column) { return terminalConfig(m_pos, column); };
    exportPackage = [this](const QString &from, const QString &to) {
        if (PackageExporter *e = packageExporter()) {
            e->exportDays(nullptr, from, to);
            return;
        }
        m_prompts.showMessage(QCoreApplication::translate("DayClose", "The package export is not available in this program: the posted day "
                                             "stays on this terminal until it is exported."),
                              Prompts::MessageKind::Warning);
    };
    ftp = [this] {
        if (FtpExchange *f = ftpExchange()) {
            f->showModal(nullptr);
            return;
        }
        m_prompts.showMessage(QCoreApplication::translate("DayClose", "The FTP exchange is not available in this program."),
                              Prompts::MessageKind::Warning);
    };
    closeMainWindow = [] {};
}

DayClose::Outcome DayClose::AdvGlassButton2Click()
{
    // 1. A terminal must be chosen.
    bool connected = false;
    try {
        connected = isPosConnected();
    } catch (const std::exception &) {
    }
    if (!connected) {
        m_prompts.showMessage(QCoreApplication::translate("DayClose", "Select Pos First !!!"));
        return Outcome::NoTerminal;
    }

    // 2. Ticket totals recomputed; a failure leaves the stored ones.
    try {
        // No output parameters: run as a statement.
        m_pos.exec(QStringLiteral("EXECUTE PROCEDURE DOCHECK"));
    } catch (const std::exception &) {
    }

    // 3. Open take-away and delivery tickets block the close. An unreadable
    // ticket table blocks it too: the day cannot be closed blind.
    try {
        const db::Rows open =
            m_pos.query(QStringLiteral("select * from currfac where iactive='C' or   iactive='D'"));
        if (!open.isEmpty()) {
            m_prompts.showMessage(QCoreApplication::translate("DayClose", "Please Close All Invoices!!!!"));
            return Outcome::OpenTickets;
        }
    } catch (const std::exception &e) {
        m_prompts.showMessage(QString::fromUtf8(e.what()), Prompts::MessageKind::Error);
        return Outcome::OpenTickets;
    }

    // 4. The password, on the keypad. Only OK goes on.
    std::unique_ptr<UsersTable> users;
    QString password;
    try {
        if (openUsers)
            users = openUsers();
        const Prompts::PasswordAnswer answer = m_prompts.askPassword(Prompts::PasswordStyle::Keypad);
        if (!answer.accepted)
            return Outcome::Cancelled;
        password = answer.text;
    } catch (const std::exception &) {
        return Outcome::Cancelled;
    }

    // 5. The header stamp (kept even when the close stops below).
    try {
        stampHeader();
    } catch (const std::exception &) {
    }
    if (onStage)
        onStage(Stage::Stamped);

    // 6. The system date may not lie before the latest posted day.
    try {
        const QVariant max = m_pos.scalar(QStringLiteral("select max(fdate) from invoice2"));
        if (!max.isNull() && max.toDateTime().isValid() && today < max.toDateTime().date()) {
            m_prompts.showMessage(QCoreApplication::translate("DayClose", "Check The Date Of System!!!!"));
            return Outcome::DateRefused;
        }
    } catch (const std::exception &) {
    }

    // 7. The day-close right of the user whose password was typed.
    bool granted = false;
    try {
        granted = users && users->locatePassword(password)
                  && UserRights::granted(rights::posclose, users->currentValue(QString::fromLatin1(rights::posclose.column)));
    } catch (const std::exception &) {
        granted = false;
    }
    if (!granted)
        return Outcome::NoRight;

    // 8. The header read again for the report.
    users.reset();
    try {
        reopenHeader();
    } catch (const std::exception &) {
    }

    // 9. The Z report; a missing template or printer does not stop the close.
    try {
        if (printZed)
            printZed();
    } catch (const std::exception &) {
    }

    // 10. The posting, all or nothing.
    try {
        m_pos.begin();
        m_pos.exec(QStringLiteral("EXECUTE PROCEDURE DOEMPTY"));
        if (onStage)
            onStage(Stage::PostingRun);
        m_pos.commit();
    } catch (const std::exception &e) {
        qWarning("day posting failed: %s", e.what());
        try {
            if (m_pos.inTransaction())
                m_pos.rollback();
        } catch (const std::exception &) {
        }
        m_prompts.showMessage(QCoreApplication::translate("DayClose", "Error To local Posting Try Again Later !!!"), Prompts::MessageKind::Error);
        try {
            if (idRepair)
                idRepair();
        } catch (const std::exception &) {
        }
        return Outcome::PostingFailed;
    }

    if (onStage)
        onStage(Stage::Posted);

    auto setting = [this](const char *column) {
        try {
            return config(QString::fromLatin1(column));
        } catch (const std::exception &) {
            return QString();
        }
    };

    // 11. The transfer reports its own outcome; the close goes on either way.
    // An external terminal has no back office to transfer to.
    const bool external = setting("EXTYESNO") == QLatin1String("YES");
    if (readsYes(setting("TRSERVER")) && !external) {
        try {
            if (transfer)
                transfer();
        } catch (const std::exception &) {
        }
    }

    // 12. An external terminal exports the day's package, which ends the program.
    if (external) {
        const QString day = dateText(today);
        try {
            exportPackage(day, day);
        } catch (const std::exception &e) {
            m_prompts.showMessage(QString::fromUtf8(e.what()), Prompts::MessageKind::Error);
        }
        closeMainWindow();
        return Outcome::Exported;
    }

    // 13. The FTP exchange.
    if (setting("FTPAUTO") == QLatin1String("AUTO")) {
        try {
            ftp();
        } catch (const std::exception &) {
        }
    }

    // 14. The end of the program.
    closeMainWindow();
    return Outcome::Closed;
}

} // namespace pos
