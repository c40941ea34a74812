/*
 * Carries out two maintenance actions on a POS database, both talking to the user through Prompts.
 * Maintenance1Click changes keys in one transaction, then drops and recreates the DOEMPTY
 * procedure, going on even when an earlier step failed. EmptyPosdata1Click asks for a right and a
 * code, deals with the backup copy and then clears several tables in one transaction. Both fill a
 * result struct as they go, so an early return still tells how far they got.
 */
#include "core/idrepair.h"

#include "core/db/firebird.h"
#include "core/paths.h"
#include "core/userrights.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pos {

using db::Database;

namespace {

// Runs work in its own transaction; a failure rolls it back and is
// swallowed (these steps of the repair say nothing). True on commit.
template <typename Work>
bool quietly(Database &db, Work work)
{
    try {
        db::Transaction t(db);
        work();
        // Reached only when work() did not throw; a failing commit also ends in false.
        t.commit();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

IdRepairResult Maintenance1Click(Database pos, Prompts &prompts, const QString &doemptyCreation)
{
    IdRepairResult r;
    if (!prompts.askYesNo(QCoreApplication::translate("IdRepair", "Are you SURE to do The Maintenance?")))
        return r;
    r.confirmed = true;

    // Invoice id "12" becomes "12x" and item id 5 becomes 70000005; another confirmed run adds to
    // them again. invoice.id and items.mid take the same suffix, so values that matched still
    // match, which holds only if all the updates commit together.
    r.rekeyed = quietly(pos, [&] {
        pos.exec(QStringLiteral("update invoice set id=id||'x'"));
        pos.exec(QStringLiteral("update items set mid=mid||'x'"));
        pos.exec(QStringLiteral("update items set id=id+70000000"));
        pos.exec(QStringLiteral("update invoice2 set id=id||'y'"));
        pos.exec(QStringLiteral("update items2 set mid=mid||'y'"));
    });
    // Only the message depends on the new keys; the procedure steps below run either way.
    if (r.rekeyed)
        prompts.showMessage(QCoreApplication::translate("IdRepair", "The Maintenance is Done."));

    // The procedure may be missing already: then there is nothing to drop.
    quietly(pos, [&] { pos.exec(QStringLiteral("drop procedure doempty")); });

    QString creation = doemptyCreation;
    if (creation.isEmpty()) {
        // A script that cannot be read leaves the text empty, and the recreation is then skipped.
        try {
            creation = db::creationStatement(db::terminalSchemaScript(), QStringLiteral("DOEMPTY"));
        } catch (const std::exception &) {
        }
    }
    // The procedure's text names its variables with ':' and runs unbound,
    // as a script statement, committed when it has run.
    if (!creation.isEmpty()) {
        // The procedure body holds semicolons of its own, so ^ ends the statement instead. The
        // drop above ran in its own transaction, so the name is already free when this runs.
        try {
            db::runFirebirdScript(pos.connection(),
                                  QStringLiteral("SET TERM ^ ;\n") + creation + QStringLiteral("^\nSET TERM ; ^\n"),
                                  QStringLiteral("DOEMPTY"));
            r.recreated = true;
        } catch (const std::exception &) {
        }
    }
    return r;
}

qint64 emptyPosDataDayCode(const QDate &day)
{
    // Day 15 of month 3 in 2024 gives 15 * 3 + 2024 = 2069.
    return qint64(day.day()) * day.month() + day.year();
}

qint64 emptyPosDataCode(const QDate &day)
{
    bool ok = false;
    const qint64 fixed = settings::emptyPosDataCode.value().trimmed().toLongLong(&ok);
    // A blank or non-numeric setting leaves ok false and falls back to the code of the day.
    return ok ? fixed : emptyPosDataDayCode(day);
}

QString emptyPosDataBackupPath(const QDate &day)
{
    // The name holds the day but no time, as in 20240315POSNORVANE.gdb, so a second run on the
    // same day meets the first one's copy.
    return paths::mapWindowsPath(QStringLiteral("c:\\") + day.toString(QStringLiteral("yyyyMMdd"))
                                 + QStringLiteral("POSNORVANE.gdb"));
}

EmptyPosDataResult EmptyPosdata1Click(Database pos, Prompts &prompts, const UsersTable &loggedIn,
                                      const QString &databaseFile, const QDate &today)
{
    EmptyPosDataResult r;
    // The right, the entry, its number form and the code are checked in this order, and neither
    // files nor tables are touched before all have passed.
    if (!hasRight(loggedIn, rights::UDESIGN)) {
        prompts.showMessage(QCoreApplication::translate("IdRepair", "You dont Have permission!!!"));
        return r;
    }
    // No value means the dialog was cancelled; an empty entry is a value and ends as NotANumber.
    const std::optional<QString> typed = prompts.askText(QCoreApplication::translate("IdRepair", "ENTER THE PASSWORD"), QString(), QString());
    if (!typed) {
        r.outcome = EmptyPosDataResult::Outcome::Cancelled;
        return r;
    }
    bool isNumber = false;
    const qint64 code = typed->trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        prompts.showMessage(QCoreApplication::translate("IdRepair", "'%1' is not a valid integer value").arg(*typed),
                            Prompts::MessageKind::Error);
        r.outcome = EmptyPosDataResult::Outcome::NotANumber;
        return r;
    }
    if (code != emptyPosDataCode(today)) {
        prompts.showMessage(QCoreApplication::translate("IdRepair", "Not Correct Bye Bye!!"));
        r.outcome = EmptyPosDataResult::Outcome::WrongCode;
        return r;
    }

    // The copy is the only way back; an existing one of today is kept.
    r.backupPath = emptyPosDataBackupPath(today);
    if (QFileInfo::exists(r.backupPath)) {
        r.backedUp = true;
    } else {
        // QFile::copy does not create folders, so the target's folder must exist first.
        QFileInfo(r.backupPath).absoluteDir().mkpath(QStringLiteral("."));
        r.backedUp = QFile::copy(databaseFile, r.backupPath);
    }

    try {
        db::Transaction t(pos);
        pos.exec(QStringLiteral("delete from invoice2"));
        // Caught here so that a missing invoice3 does not reach the outer handler, which would
        // abandon the whole clearing.
        try {
            pos.exec(QStringLiteral("delete from invoice3"));
        } catch (const std::exception &) {
            // Older terminals have no archive of invoices.
        }
        pos.exec(QStringLiteral("delete from items2"));
        pos.exec(QStringLiteral("delete from items3"));
        pos.exec(QStringLiteral("delete from itemsinfo"));
        // The null test matters: a single NULL in the list would make NOT IN true for no row, and
        // nothing would be deleted.
        pos.exec(QStringLiteral("delete from currfac where id not in (select currfac from items where currfac is not null)"));
        t.commit();
    } catch (const std::exception &) {
        // The transaction object is already gone here, its uncommitted deletes with it; r still
        // carries the backup path.
        r.outcome = EmptyPosDataResult::Outcome::Failed;
        return r;
    }
    prompts.showMessage(QCoreApplication::translate("IdRepair", "The Delete Operation Is Complete"));
    r.outcome = EmptyPosDataResult::Outcome::Done;
    return r;
}

} // namespace pos
