/*
 * Holds the datasets of the terminal, ties them to the terminal database or the local store, and
 * fills in the rows written through them. The constructor only names tables and hooks up events;
 * DataModuleCreate then connects, copies the master data, logs the user in and stamps the day
 * header, in that order. From there the event handlers do the work: a new ticket takes its
 * defaults from the settings and the day header, a new line also from its ticket, and a change to
 * a line's amounts reprices it. The CONFIGS row is shared by nearly all of this and is opened on
 * demand by config().
 */
#include "core/datamodule/p_posmodule.h"

#include "core/datamodule/linepricing.h"
#include "core/login.h"
#include "core/mastercopy.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/singleinstance.h"
#include "core/startup.h"
#include "core/startupmaintenance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

using pos::Currency;
using pos::db::Database;
using pos::db::Dataset;
using pos::db::DbError;
using pos::db::Field;

namespace pos {
// Set once log-in succeeds, then stamped on the day header and on new tickets.
QString CurrentUser;
// itemsBeforePost writes this on a line when it is posted, replacing the contact that
// itemsNewRecord took from the ticket.
int CurrentContact = 0;
// Refreshed by stampDayHeader from the second currency's rate.
Currency LocalRate;
QDate PeriodFrom;
QDate PeriodTo;
QString ShortDateFormat = QStringLiteral("dd/MM/yyyy");
// Read on each quantity change: when true, the loose-goods rule takes PRICEE instead of the normal
// price.
bool SpecialPriceChecked = false;
} // namespace pos

namespace {

// The module built last. It does not own the object.
Tposmodule *g_instance = nullptr;

const QString kLocalConnection = QStringLiteral("local");

// A time of day stored with its date part zero, as the tickets and lines
// keep their creation time.
QDateTime timeOfDay(const QTime &time)
{
    // 30 December 1899 is day zero of the Delphi and OLE date count, so a value on that day
    // carries only its time.
    return QDateTime(QDate(1899, 12, 30), time);
}

QDateTime dateOnly(const QDate &date)
{
    // Midnight, so that values of the same day compare equal whatever the time they were made.
    return QDateTime(date, QTime(0, 0));
}

// The users table seen through touser: its current row is the logged-in
// user.
class DatasetUsers : public pos::UsersTable
{
public:
    // Only a reference is kept, so the dataset must outlive this object.
    explicit DatasetUsers(Dataset &users) : m_users(users) {}

    bool locatePassword(const QString &pass) override
    {
        // Success has a side effect that log-in relies on: the cursor stays on the matching row,
        // and that row is the user from then on. When nothing matches, the cursor goes back to
        // where it was, so a wrong password does not change whose rights are in force.
        if (!m_users.isOpen())
            m_users.open();
        // Exact and case-sensitive: compare the text ourselves rather than
        // trust the engine's collation.
        const int before = m_users.recNo();
        m_users.first();
        while (!m_users.eof()) {
            // The null test keeps a user without a stored password from matching, whatever text a
            // null field reads as.
            if (m_users.field(QStringLiteral("pass")).asString() == pass
                && !m_users.field(QStringLiteral("pass")).isNull())
                return true;
            m_users.next();
        }
        if (before > 0)
            m_users.setRecNo(before);
        return false;
    }

    QString currentPassword() const override
    {
        // The result is empty both when there is no current user and when the stored password is
        // empty, so callers cannot tell these apart.
        if (!m_users.isOpen() || m_users.isEmpty())
            return {};
        return m_users.field(QStringLiteral("pass")).asString();
    }

    std::optional<QString> currentValue(const QString &column) const override
    {
        // No value means there is no user row or no such column. That differs from a column that
        // exists and holds empty text.
        if (!m_users.isOpen() || m_users.isEmpty() || !m_users.hasField(column))
            return std::nullopt;
        return m_users.field(column).asString();
    }

private:
    Dataset &m_users;
};

} // namespace

Tposmodule::Tposmodule(QObject *parent)
    : QObject(parent)
    , m_users(std::make_unique<DatasetUsers>(touser))
{
    // Set before the datasets are prepared, so instance() already answers while the rest of the
    // constructor runs. No database is attached yet; that is left to DataModuleCreate and
    // connectPos.
    g_instance = this;
    setUpDatasets();
    setUpEvents();
}

Tposmodule::~Tposmodule()
{
    DataModuleDestroy();
    // If another module was built meanwhile, the pointer is already that one's and must stay.
    if (g_instance == this)
        g_instance = nullptr;
}

Tposmodule *Tposmodule::instance()
{
    return g_instance;
}

void Tposmodule::DataModuleDestroy()
{
    // Datasets first, so no statement outlives its connection.
    const QList<Dataset *> all{&items, &itemsinfo, &CURRFAC, &invoice, &CONFIGS, &ZALE, &EXTCOMP, &qextcomp,
                               &stock, &locstock, &barcodes, &qitinfo, &touser, &tosub, &tocurr, &todescr,
                               &tocontact, &tocomp, &tobar, &toinfo, &tostock, &tel, &m_priceLookup};
    // Each dataset has its own try block, so one that fails to close does not keep the others
    // open.
    for (Dataset *ds : all) {
        try {
            if (ds->isOpen())
                ds->close();
        } catch (const std::exception &) {
            // Ending: nothing left to tell the user.
        }
    }
    m_connections.disconnectPos();
    m_connections.disconnectServer();
    if (m_local)
        m_local->close();
}

void Tposmodule::setUpDatasets()
{
    // Names, keys and links only; nothing is opened here. CURRFAC, items and itemsinfo form a
    // chain in which each follows the current row of the one before.
    invoice.setTableName(QStringLiteral("INVOICE"));
    CURRFAC.setTableName(QStringLiteral("CURRFAC"));
    CURRFAC.setIndexFieldNames(QStringLiteral("ID"));
    items.setTableName(QStringLiteral("ITEMS"));
    items.setIndexFieldNames(QStringLiteral("CURRFAC;ID"));
    // Shows only the lines whose CURRFAC equals the ID of the current ticket.
    items.setMaster(&CURRFAC, {QStringLiteral("ID")}, {QStringLiteral("CURRFAC")});
    itemsinfo.setTableName(QStringLiteral("ITEMSINFO"));
    itemsinfo.setMaster(&items, {QStringLiteral("ID")}, {QStringLiteral("ID")});
    itemsinfo.setCachedUpdates(true);
    CONFIGS.setTableName(QStringLiteral("CONFIGS"));
    CONFIGS.setCachedUpdates(true);
    ZALE.setTableName(QStringLiteral("MYZALE"));
    ZALE.setIndexFieldNames(QStringLiteral("ID"));
    ZALE.setCachedUpdates(true);
    EXTCOMP.setTableName(QStringLiteral("EXTCOMP"));
    EXTCOMP.setCachedUpdates(true);
    qextcomp.setSql(QStringList{QStringLiteral("select * from extcomp"), QStringLiteral("where code=:mycode")});

    // One code is tried against the item number and four barcodes, so a scanned and a typed code
    // take the same path. The price lookup shares the text and therefore finds an item the same
    // way as the stock dataset does.
    const QStringList stockSql{
        QStringLiteral("select * from stock"),
        QStringLiteral("where (item =:myitem) or (barcode1=:myitem) or (barcode2=:myitem) or (barcode3=:myitem) or (barcode4=:myitem)"),
        QStringLiteral("order by descr1")};
    stock.setSql(stockSql);
    // Not a column of the table: stockCalcFields works it out for each row.
    stock.addCalculatedField(QStringLiteral("pricedisc"));
    m_priceLookup.setSql(stockSql);
    m_priceLookup.setReadOnly(true);
    locstock.setTableName(QStringLiteral("stock"));
    barcodes.setSql(QStringList{QStringLiteral("select * from barcodes"), QStringLiteral("where (barcode =:myitem)")});
    barcodes.setReadOnly(true);
    qitinfo.setSql(QStringList{QStringLiteral("select * from itinfo"), QStringLiteral("where sid=:myitem")});
    touser.setTableName(QStringLiteral("user_"));
    tosub.setTableName(QStringLiteral("sub"));
    tocurr.setTableName(QStringLiteral("curr"));
    todescr.setTableName(QStringLiteral("detdescr"));
    tocontact.setTableName(QStringLiteral("CONTACTLIST"));
    tocomp.setTableName(QStringLiteral("COMPANY"));
    tobar.setTableName(QStringLiteral("barcodes"));
    toinfo.setTableName(QStringLiteral("itinfo"));
    tostock.setTableName(QStringLiteral("stock"));
    tel.setTableName(QStringLiteral("tel"));
}

void Tposmodule::setUpEvents()
{
    // Each handler captures this module, so the datasets must not raise events after it is gone.
    CURRFAC.beforeInsert = [this](Dataset &ds) { CURRFACBeforeInsert(ds); };
    CURRFAC.onNewRecord = [this](Dataset &ds) { CURRFACNewRecord(ds); };
    CURRFAC.beforePost = [this](Dataset &ds) { CURRFACBeforePost(ds); };
    CURRFAC.afterPost = [this](Dataset &ds) { CURRFACAfterPost(ds); };
    invoice.onNewRecord = [this](Dataset &ds) { invoiceNewRecord(ds); };
    invoice.beforePost = [this](Dataset &ds) { invoiceBeforePost(ds); };
    items.onNewRecord = [this](Dataset &ds) { itemsNewRecord(ds); };
    items.beforePost = [this](Dataset &ds) { itemsBeforePost(ds); };
    items.afterPost = [this](Dataset &ds) { itemsAfterPost(ds); };
    // These fields go through itemsQTYChange, which may first pick a new price by the loose-goods
    // rule and then recalculates the line.
    items.setOnChange(QStringList{QStringLiteral("QTY"), QStringLiteral("FRAC"), QStringLiteral("PACK"),
                                  QStringLiteral("DISCOUNT"), QStringLiteral("VAT")},
                      [this](Field f) { itemsQTYChange(f); });
    // PRICE skips the loose-goods rule. Routed through itemsQTYChange, a price typed by hand would
    // be replaced at once by the one from the stock.
    items.setOnChange(QStringLiteral("PRICE"), [this](Field f) { itemsPRICEChange(f); });
    itemsinfo.onNewRecord = [this](Dataset &ds) { itemsinfoNewRecord(ds); };
    stock.onCalcFields = [this](Dataset &ds) { stockCalcFields(ds); };
    qitinfo.beforeOpen = [this](Dataset &ds) { qitinfoBeforeOpen(ds); };
    ZALE.afterScroll = [this](Dataset &ds) { ZALEAfterScroll(ds); };
}

// --- connections -----------------------------------------------------------

void Tposmodule::connectPos(const QString &path)
{
    // An empty path means the default terminal database.
    const QString chosen = path.isEmpty() ? pos::db::Connections::defaultTerminalPath() : path;
    m_posPath = pos::db::Connections::posLocation(chosen);
    m_connections.connectPos(chosen);
    const QList<Dataset *> onPos{&invoice, &CURRFAC, &items, &itemsinfo, &CONFIGS, &ZALE, &EXTCOMP, &qextcomp};
    // Attached only after connecting, because the connection is what they are given. The local
    // tables get theirs in DataModuleCreate.
    for (Dataset *ds : onPos)
        ds->setDatabase(m_connections.pos());
}

void Tposmodule::connectServer()
{
    m_serverPath = pos::db::Connections::serverLocation();
    m_connections.connectServer();
}

// --- start-up ----------------------------------------------------------------

Tposmodule::StartupResult Tposmodule::DataModuleCreate(const StartupEnvironment &env)
{
    // May be null. Errors are then not shown, and the start-up ends as Cancelled at the log-in
    // step at the latest.
    pos::Prompts *prompts = env.prompts;
    auto tell = [prompts](const QString &text) {
        if (prompts)
            prompts->showMessage(text, pos::Prompts::MessageKind::Error);
    };
    // Fixed once for the whole run: the period and the day header use this date even if the clock
    // passes midnight.
    m_today = env.today.isValid() ? env.today : QDate::currentDate();

    // 1. Splash, then the single-copy check.
    if (env.showSplash && pos::startup::splashWanted(env.arguments))
        env.showSplash(pos::startup::kSplashMs);
    // Comes before maintenance and before any connection, so a second copy ends without touching
    // the databases. Without a guard the check is skipped.
    if (env.guard && !env.guard->acquire()) {
        if (prompts)
            prompts->showMessage(QCoreApplication::translate("Tposmodule", "The Program Already Running"), pos::Prompts::MessageKind::Warning,
                                 QCoreApplication::applicationName());
        return StartupResult::AlreadyRunning;
    }

    // 2. Start-up maintenance, on the default terminal database whatever
    // "ip2.txt" names.
    pos::runStartupMaintenance(env.maintenance, pos::paths::mapWindowsPath(QStringLiteral("C:\\maint.txt")),
                               pos::paths::programFile(QStringLiteral("POSNORVANE.gdb")));

    // 3. Dates.
    pos::PeriodTo = m_today;
    pos::PeriodFrom = m_today;
    pos::ShortDateFormat = QStringLiteral("dd/MM/yyyy");

    // 4. Database paths: "ip.txt" is required.
    try {
        // Resolved here, although the server is connected only in step 6, because that step
        // swallows its errors. A missing path file would otherwise pass for an unreachable back
        // office.
        m_serverPath = pos::db::Connections::serverLocation();
    } catch (const std::exception &e) {
        tell(QString::fromUtf8(e.what()));
        return StartupResult::Failed;
    }

    // 5. Local tables closed; the settings row opened (this connects pos).
    try {
        closeLocalTables();
        // Created once and kept, so a second call after a failed start reuses the same store.
        if (!m_local) {
            m_local = std::make_unique<pos::db::LocalStore>(pos::paths::workingFolder(), kLocalConnection);
        }
        if (!m_local->isOpen())
            m_local->open();
        const QList<Dataset *> onLocal{&stock, &locstock, &barcodes, &qitinfo, &touser, &tosub, &tocurr,
                                       &todescr, &tocontact, &tocomp, &tobar, &toinfo, &tostock, &tel,
                                       &m_priceLookup};
        for (Dataset *ds : onLocal)
            ds->setDatabase(m_local->database());
        // CONFIGS gets its database here, so it can be opened only after this call. Step 6 already
        // needs a value from it.
        connectPos(env.terminalPath);
        CONFIGS.open();
    } catch (const std::exception &e) {
        tell(QCoreApplication::translate("Tposmodule", "The terminal database cannot be opened: %1").arg(QString::fromUtf8(e.what())));
        return StartupResult::Failed;
    }

    // 6. Master-data copy. An unreachable back office leaves the previous
    // local copies in place: selling goes on.
    try {
        m_connections.connectServer();
        // Runs before openDatasets, so the tables opened there show the fresh copy.
        pos::copyMasterData(m_connections.server(), *m_local, config(QStringLiteral("EXTYESNO")));
    } catch (const std::exception &) {
        // The local copies stay as they were.
    }

    // 7. Datasets, 8. log-in, 9. day header.
    try {
        openDatasets();
    } catch (const std::exception &e) {
        tell(QString::fromUtf8(e.what()));
        return StartupResult::Failed;
    }
    // Nobody can log in without prompts. The datasets stay open, but the caller is told that the
    // start did not complete.
    if (!prompts)
        return StartupResult::Cancelled;
    const std::optional<QString> user = pos::logIn(*m_users, *prompts);
    if (!user)
        return StartupResult::Cancelled;
    // Must be set before stampDayHeader, which writes it into the header's USER_.
    pos::CurrentUser = *user;
    try {
        stampDayHeader();
    } catch (const std::exception &e) {
        tell(QString::fromUtf8(e.what()));
        return StartupResult::Failed;
    }
    return StartupResult::Ready;
}

void Tposmodule::closeLocalTables()
{
    const QList<Dataset *> local{&touser, &tosub, &tocurr, &stock, &locstock, &todescr, &tocontact, &tocomp,
                                 &tobar, &toinfo, &tostock, &m_priceLookup};
    // Also called on the first start, when nothing is open yet, hence the test.
    for (Dataset *ds : local)
        if (ds->isOpen())
            ds->close();
}

void Tposmodule::openDatasets()
{
    const QList<Dataset *> order{&locstock, &touser, &tosub, &tocontact, &tocurr, &CONFIGS, &tocomp, &ZALE};
    // CONFIGS is normally open since step 5 of the start-up, so tables already open are left
    // alone.
    for (Dataset *ds : order)
        if (!ds->isOpen())
            ds->open();
}

// --- users and rights ------------------------------------------------------

bool Tposmodule::hasRight(const pos::UserRight &right) const
{
    // Judged on the current row of touser, the one log-in stopped at. The pos:: prefix is needed:
    // without it the name would find this member instead of the free function.
    return pos::hasRight(*m_users, right);
}

bool Tposmodule::SupervisorOverride(const pos::UserRight &right, pos::Prompts &prompts,
                                    pos::Prompts::PasswordStyle style, const QString &prompt,
                                    const std::function<void()> &guarded)
{
    // Passes the same users table as log-in does, so the supervisor's password is looked up among
    // the same rows.
    return pos::SupervisorOverride(*m_users, prompts, right, style, prompt, guarded);
}

void Tposmodule::designerHotKey(pos::Prompts &prompts, const std::function<void()> &openDesigner)
{
    // A user with the right but no callback gets no message: nothing happens.
    if (hasRight(pos::rights::UDESIGN)) {
        if (openDesigner)
            openDesigner();
    } else {
        prompts.showMessage(QCoreApplication::translate("Tposmodule", "You dont Have permission!!!"));
    }
}

// --- settings --------------------------------------------------------------

QString Tposmodule::config(const QString &column)
{
    // Opened on demand so that callers need not care about order. The open or the field access can
    // throw, which is why several record events wrap their calls in a try block.
    if (!CONFIGS.isOpen())
        CONFIGS.open();
    return CONFIGS.field(column).asString();
}

Currency Tposmodule::configCurrency(const QString &column)
{
    if (!CONFIGS.isOpen())
        CONFIGS.open();
    // Read as an exact currency amount instead of text, for settings that enter the arithmetic.
    return CONFIGS.field(column).asCurrency();
}

int Tposmodule::nextId(const char *procedure)
{
    const QString name = QString::fromLatin1(procedure);
    try {
        // The procedure hands back its number in the output column MYJID.
        const pos::db::Row out = m_connections.pos().execProcedure(name);
        const QVariant id = out.value(QStringLiteral("MYJID"));
        // A null converted with toInt() would become 0 and give the row an ID of 0, so it is
        // treated as an error.
        if (!id.isValid() || id.isNull())
            throw DbError(QCoreApplication::translate("Tposmodule", "%1 returned no number.").arg(name));
        return id.toInt();
    } catch (const DbError &e) {
        // This also catches the error thrown just above. The user then reads that no row was
        // added, followed by, for example, "GETITEMS returned no number." The failing statement is
        // carried along.
        throw DbError(QCoreApplication::translate("Tposmodule", "No new number could be taken from %1, so no row was added: %2")
                          .arg(name, e.message()),
                      e.statement());
    }
}

// --- day header ------------------------------------------------------------

Currency Tposmodule::rateOfCurrency2()
{
    if (!tocurr.isOpen())
        tocurr.open();
    tocurr.locate(QStringList{QStringLiteral("CURRID")}, QVariantList{2});
    // With no currencies at all the rate is zero, and the header can still be written.
    if (tocurr.isEmpty())
        return {};
    return tocurr.field(QStringLiteral("CURRVAL")).asCurrency();
}

void Tposmodule::stampDayHeader()
{
    if (!invoice.isOpen())
        invoice.open();
    // append() fills the new header through invoiceNewRecord, so this branch sets nothing itself.
    // An existing header keeps its ID and is brought up to today in the other branch.
    if (invoice.isEmpty()) {
        invoice.append();
        invoice.post();
    } else {
        invoice.first();
        invoice.edit();
        invoice.field(QStringLiteral("FTYPE")).setInt(1);
        invoice.field(QStringLiteral("CURRID")).setInt(1);
        invoice.field(QStringLiteral("CURRVAL")).setCurrency(Currency::fromInt(1));
        invoice.field(QStringLiteral("CURRVALLC")).setCurrency(rateOfCurrency2());
        invoice.field(QStringLiteral("FDATE")).setDateTime(dateOnly(m_today));
        invoice.field(QStringLiteral("FIDATE")).setDateTime(dateOnly(m_today));
        invoice.field(QStringLiteral("YESNO")).setString(QStringLiteral("ALL"));
        invoice.field(QStringLiteral("SID")).setString(config(QStringLiteral("CASHNO")));
        invoice.field(QStringLiteral("SSID")).setString(config(QStringLiteral("SALESNO")));
        invoice.field(QStringLiteral("VATSID")).setString(config(QStringLiteral("SALESVATNO")));
        invoice.field(QStringLiteral("SITE")).setString(config(QStringLiteral("SITE")));
        invoice.field(QStringLiteral("USER_")).setString(pos::CurrentUser);
        // Posting runs invoiceBeforePost, which adds JOB, SALESMAN and CONTACT, the fields not set
        // above.
        invoice.post();
    }
    // Done after both branches, so the rate in memory is current whether the header was new or
    // reused.
    pos::LocalRate = rateOfCurrency2();
}

// --- record events -----------------------------------------------------------

void Tposmodule::CURRFACBeforeInsert(Dataset &)
{
    try {
        // A day header must exist before CURRFACNewRecord runs, because the ticket takes its FNO
        // and CONTACT from it.
        if (!invoice.isOpen())
            invoice.open();
        if (invoice.isEmpty()) {
            invoice.append();
            invoice.post();
        }
    } catch (const std::exception &) {
        // If append() worked but the post failed, the half-made header is dropped, so the dataset
        // does not stay in insert mode.
        if (invoice.state() == Dataset::State::Insert)
            invoice.cancel();
        // A ticket can still be written; the day close needs the header
        // and makes its own when it is missing.
    }
}

void Tposmodule::CURRFACNewRecord(Dataset &ds)
{
    // Taken first: when no number can be had this throws, and the remaining fields are never
    // filled.
    ds.field(QStringLiteral("ID")).setInt(nextId("GETNEXTC"));
    ds.field(QStringLiteral("IACTIVE")).setString(QStringLiteral("False"));
    if (!invoice.isOpen())
        invoice.open();
    // Links the ticket to the day header. It stays null when CURRFACBeforeInsert could not make
    // one.
    ds.field(QStringLiteral("FNO")).setValue(invoice.isEmpty() ? QVariant() : invoice.value(QStringLiteral("ID")));
    ds.field(QStringLiteral("CONTACT")).setValue(invoice.isEmpty() ? QVariant()
                                                                  : invoice.value(QStringLiteral("CONTACT")));
    // The ticket belongs to the row of ZALE that is current at this moment, or to none.
    ds.field(QStringLiteral("ZALEID")).setValue(ZALE.isOpen() && !ZALE.isEmpty() ? ZALE.value(QStringLiteral("ID"))
                                                                                : QVariant());
    // Holds only the time; the day is found through the header that FNO points to.
    ds.field(QStringLiteral("CREATETIME")).setDateTime(timeOfDay(QTime::currentTime()));
    ds.field(QStringLiteral("SID")).setString(config(QStringLiteral("CASHNO")));
    ds.field(QStringLiteral("USER_")).setString(pos::CurrentUser);
}

void Tposmodule::CURRFACBeforePost(Dataset &ds)
{
    // Only gaps are filled here: a till number or user already on the ticket is kept, so posting
    // it again under another user does not change its owner.
    if (ds.field(QStringLiteral("SID")).asString().isEmpty())
        ds.field(QStringLiteral("SID")).setString(config(QStringLiteral("CASHNO")));
    if (ds.field(QStringLiteral("USER_")).asString().isEmpty())
        ds.field(QStringLiteral("USER_")).setString(pos::CurrentUser);
    // Has to follow the USER_ step, since an empty CHEF takes the value just settled there.
    if (ds.field(QStringLiteral("CHEF")).asString().isEmpty())
        ds.field(QStringLiteral("CHEF")).setString(ds.field(QStringLiteral("USER_")).asString());
}

void Tposmodule::CURRFACAfterPost(Dataset &ds)
{
    // The database numbers the ticket (AUTONO) when it is stored; only the
    // posted row can have changed, the day's other tickets need no re-read.
    ds.refreshRow();
}

void Tposmodule::invoiceNewRecord(Dataset &ds)
{
    // The key joins a prefix, the number and the SN setting: number 27 with SN "A" gives "SI27A".
    const int fno = nextId("GETFNO");
    ds.field(QStringLiteral("ID")).setString(QStringLiteral("SI") + QString::number(fno) + config(QStringLiteral("SN")));
    ds.field(QStringLiteral("FTYPE")).setInt(1);
    ds.field(QStringLiteral("CURRID")).setInt(1);
    ds.field(QStringLiteral("CURRVAL")).setCurrency(Currency::fromInt(1));
    ds.field(QStringLiteral("CURRVALLC")).setCurrency(rateOfCurrency2());
    // The date of the run is invalid until DataModuleCreate has set it, so the system date stands
    // in.
    const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
    ds.field(QStringLiteral("FDATE")).setDateTime(dateOnly(today));
    ds.field(QStringLiteral("FIDATE")).setDateTime(dateOnly(today));
    ds.field(QStringLiteral("YESNO")).setString(QStringLiteral("ALL"));
    ds.field(QStringLiteral("SID")).setString(config(QStringLiteral("CASHNO")));
    ds.field(QStringLiteral("SSID")).setString(config(QStringLiteral("SALESNO")));
    ds.field(QStringLiteral("VATSID")).setString(config(QStringLiteral("SALESVATNO")));
    ds.field(QStringLiteral("SITE")).setString(config(QStringLiteral("SITE")));
    // These three are copied as values, not text, and read CONFIGS directly. They rely on the
    // config() calls above having opened it.
    ds.field(QStringLiteral("JOB")).setValue(CONFIGS.value(QStringLiteral("JOB")));
    ds.field(QStringLiteral("SALESMAN")).setValue(CONFIGS.value(QStringLiteral("SALESMAN")));
    ds.field(QStringLiteral("CONTACT")).setValue(CONFIGS.value(QStringLiteral("CONTACT")));
    ds.field(QStringLiteral("USER_")).setString(pos::CurrentUser);
}

void Tposmodule::invoiceBeforePost(Dataset &ds)
{
    // Outside the try block, so the user is recorded even when the settings cannot be read.
    ds.field(QStringLiteral("USER_")).setString(pos::CurrentUser);
    try {
        // The first read that fails skips all the ones after it, so the header may be stored with
        // only some of these fields refreshed.
        ds.field(QStringLiteral("SID")).setString(config(QStringLiteral("CASHNO")));
        ds.field(QStringLiteral("SSID")).setString(config(QStringLiteral("SALESNO")));
        ds.field(QStringLiteral("VATSID")).setString(config(QStringLiteral("SALESVATNO")));
        ds.field(QStringLiteral("SITE")).setString(config(QStringLiteral("SITE")));
        ds.field(QStringLiteral("FTYPE")).setInt(1);
        ds.field(QStringLiteral("JOB")).setValue(CONFIGS.value(QStringLiteral("JOB")));
        ds.field(QStringLiteral("SALESMAN")).setValue(CONFIGS.value(QStringLiteral("SALESMAN")));
        ds.field(QStringLiteral("CONTACT")).setValue(CONFIGS.value(QStringLiteral("CONTACT")));
        ds.field(QStringLiteral("CURRVALLC")).setCurrency(rateOfCurrency2());
    } catch (const std::exception &) {
        // The header is stored with what it has; the settings fill it next time.
    }
}

void Tposmodule::itemsNewRecord(Dataset &ds)
{
    ds.field(QStringLiteral("ID")).setInt(nextId("GETITEMS"));
    // A pack of 1 and a fraction of 0 make ALLQTY equal to QTY. With a pack of 0 the quantity
    // would drop out of the product.
    ds.field(QStringLiteral("PACK")).setCurrency(Currency::fromInt(1));
    ds.field(QStringLiteral("FRAC")).setCurrency(Currency());
    if (!invoice.isOpen())
        invoice.open();
    // Header and ticket are tested separately: a line can be started while either is absent, and
    // the fields taken from it are then null.
    const bool header = !invoice.isEmpty();
    ds.field(QStringLiteral("MID")).setValue(header ? invoice.value(QStringLiteral("ID")) : QVariant());
    ds.field(QStringLiteral("FDATE")).setValue(
        header ? QVariant(dateOnly(invoice.field(QStringLiteral("FDATE")).asDate())) : QVariant());
    const bool ticket = CURRFAC.isOpen() && !CURRFAC.isEmpty();
    // The ticket's own discount becomes the starting discount of each new line.
    ds.field(QStringLiteral("DISCOUNT")).setCurrency(ticket ? CURRFAC.field(QStringLiteral("SDISC")).asCurrency()
                                                            : Currency());
    ds.field(QStringLiteral("PRN")).setString(QStringLiteral("False"));
    ds.field(QStringLiteral("CURRFAC")).setValue(ticket ? CURRFAC.value(QStringLiteral("ID")) : QVariant());
    ds.field(QStringLiteral("CONTACT")).setValue(ticket ? CURRFAC.value(QStringLiteral("CONTACT")) : QVariant());
    ds.field(QStringLiteral("SID")).setValue(ticket ? CURRFAC.value(QStringLiteral("SID")) : QVariant());
    // On a line this field holds the time of day, unlike the header's FIDATE, which holds a date.
    ds.field(QStringLiteral("FIDATE")).setDateTime(timeOfDay(QTime::currentTime()));
    try {
        ds.field(QStringLiteral("SITE")).setString(config(QStringLiteral("SITE")));
    } catch (const std::exception &) {
        // The line keeps an empty warehouse.
    }
}

void Tposmodule::itemsBeforePost(Dataset &ds)
{
    try {
        // Contact and till number are set again at posting, because the ticket may have changed
        // since the line was started.
        ds.field(QStringLiteral("CONTACT")).setInt(pos::CurrentContact);
        if (CURRFAC.isOpen() && !CURRFAC.isEmpty())
            ds.field(QStringLiteral("SID")).setValue(CURRFAC.value(QStringLiteral("SID")));
    } catch (const std::exception &) {
        // The line is stored as the screen filled it.
    }
}

void Tposmodule::itemsAfterPost(Dataset &ds)
{
    // The database fills the line's AUTOCURRFAC; re-read that line alone.
    ds.refreshRow();
}

void Tposmodule::itemsinfoNewRecord(Dataset &ds)
{
    // The extra record shares its ID with the line it belongs to, which is the link set up between
    // the two datasets. Without a current line it stays null.
    ds.field(QStringLiteral("ID")).setValue(items.isOpen() && !items.isEmpty() ? items.value(QStringLiteral("ID"))
                                                                            : QVariant());
}

void Tposmodule::itemsQTYChange(Field field)
{
    Dataset &ds = *field.dataset();
    // The comparison is exact and case-sensitive; any other text leaves the rule off.
    if (config(QStringLiteral("FALET")) == QLatin1String("True")) {
        const bool special = pos::SpecialPriceChecked;
        // Closed and reopened so that the query runs for this item. A separate dataset is used so
        // that the row selected in stock does not move while a line is edited.
        m_priceLookup.close();
        m_priceLookup.setParam(QStringLiteral("myitem"), ds.field(QStringLiteral("ITEM")).asString());
        m_priceLookup.open();
        // An item the local stock does not hold reads its prices as 0.
        const bool found = !m_priceLookup.isEmpty();
        auto price = [&](const char *column) {
            return found ? m_priceLookup.field(QString::fromLatin1(column)).asCurrency() : Currency();
        };
        // With PRICEF at 2.00 and no special price, a quantity of 0.25 takes 2.00, while 0.5 takes
        // POSPRICE1.
        const std::optional<Currency> newPrice = pos::pricing::looseGoodsPrice(
            ds.field(QStringLiteral("QTY")).asCurrency(), {price("POSPRICE1"), price("PRICEE"), price("PRICEF")},
            special);
        // No result means a small quantity without a price of its own: the price already on the
        // line stays.
        if (newPrice)
            ds.field(QStringLiteral("PRICE")).setCurrency(*newPrice);
    }
    // Needed even when the price was not touched, since the quantity, discount or VAT that changed
    // still alters the totals.
    itemsPRICEChange(field);
}

void Tposmodule::itemsPRICEChange(Field field)
{
    Dataset &ds = *field.dataset();
    // The fields are copied into a plain structure, so the arithmetic itself never touches a
    // dataset.
    pos::pricing::Line line;
    line.qty = ds.field(QStringLiteral("QTY")).asCurrency();
    line.frac = ds.field(QStringLiteral("FRAC")).asCurrency();
    line.pack = ds.field(QStringLiteral("PACK")).asCurrency();
    line.price = ds.field(QStringLiteral("PRICE")).asCurrency();
    line.discount = ds.field(QStringLiteral("DISCOUNT")).asCurrency();
    line.vat = ds.field(QStringLiteral("VAT")).asCurrency();
    pos::pricing::LineSettings settings;
    settings.perce = CONFIGS.field(QStringLiteral("PERCE")).asInt();
    settings.vatType = config(QStringLiteral("VATTYPE"));
    settings.rounding = configCurrency(QStringLiteral("ROUNDING"));
    // For example, QTY 2, PACK 1, FRAC 0, PRICE 5.00 and DISCOUNT 10 give ALLQTY 2 and TOTAL 9.00
    // with PERCE 1. VAT of 10 on top makes VATAMOUNT 0.90.
    pos::pricing::applyPriceRule(line, settings);
    // None of the three result fields has a change handler in setUpEvents, so writing them does
    // not start another calculation.
    ds.field(QStringLiteral("ALLQTY")).setCurrency(line.allqty);
    ds.field(QStringLiteral("TOTAL")).setCurrency(line.total);
    ds.field(QStringLiteral("VATAMOUNT")).setCurrency(line.vatamount);
}

void Tposmodule::stockCalcFields(Dataset &ds)
{
    // Type 0 stands when the settings are closed or unreadable, and it selects SALESDISC. The
    // stock list can thus be shown before CONFIGS is open.
    int type = 0;
    try {
        type = CONFIGS.isOpen() ? CONFIGS.field(QStringLiteral("DISCOUNTTYPE")).asInt() : 0;
    } catch (const std::exception &) {
    }
    // A POSPRICE1 of 20.00 with a discount of 10 shows as 18.00.
    ds.field(QStringLiteral("pricedisc"))
        .setCurrency(pos::pricing::discountedPrice(ds.field(QStringLiteral("POSPRICE1")).asCurrency(),
                                                   ds.field(QStringLiteral("SALESDISC")).asCurrency(),
                                                   ds.field(QStringLiteral("DISC2")).asCurrency(), type));
}

void Tposmodule::qitinfoBeforeOpen(Dataset &ds)
{
    // The item is read at the moment of opening, so qitinfo must be reopened after the stock row
    // changes.
    ds.setParam(QStringLiteral("myitem"), stock.isOpen() && !stock.isEmpty() ? stock.value(QStringLiteral("ITEM"))
                                                                            : QVariant(QString()));
}

void Tposmodule::ZALEAfterScroll(Dataset &)
{
    try {
        // The callback is optional, and an error in it must not escape into the scroll that raised
        // the event.
        if (onHallChanged)
            onHallChanged();
    } catch (const std::exception &) {
        // The floor shows the previous hall's tables until the next scroll.
    }
}

void Tposmodule::lookupStock(const QString &code)
{
    // Closed first, so that opening it runs the query with the new code. An unknown code leaves
    // the dataset open but empty, which is what callers have to test.
    stock.close();
    stock.setParam(QStringLiteral("myitem"), code);
    stock.open();
}
