#pragma once

#include "core/db/connections.h"
#include "core/db/currency.h"
#include "core/db/database.h"
#include "core/db/dataset.h"
#include "core/db/localstore.h"
#include "core/prompts.h"
#include "core/supervisor.h"
#include "core/userrights.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace pos {
class SingleInstanceGuard;
class StartupMaintenance;

// Program-wide variables: they live from start-up to the end of the program.
// The user logged in: CurrentUser together with the current row of touser.
extern QString CurrentUser;
// Customer id copied into every line when it is posted; 0 = none.
extern int CurrentContact;
// Rate of currency 2 (curr.db, CURRID 2).
extern Currency LocalRate;
// Analysis period.
extern QDate PeriodFrom;
extern QDate PeriodTo;
// The program's short date format, set at start-up.
extern QString ShortDateFormat;
// The special-price box of the touch take-away screen: that screen sets it
// while its box is checked and clears it when it closes. The loose-goods
// rule reads it.
extern bool SpecialPriceChecked;
} // namespace pos

// What the start-up needs from outside the data module.
struct StartupEnvironment
{
    QStringList arguments;                       // the command line
    std::function<void(int ms)> showSplash;      // modal splash for ms milliseconds
    pos::SingleInstanceGuard *guard = nullptr;   // refuses a second copy
    pos::StartupMaintenance *maintenance = nullptr;
    pos::Prompts *prompts = nullptr;             // log-in keypad and messages
    // The terminal database when "ip2.txt" does not name one: the terminal
    // chosen on the main window, by default "POSNORVANE.gdb".
    QString terminalPath;
    QDate today;                                 // default: the current date
};

// The central data module: the connections pos (terminal database) and
// server (back office), the shared datasets every screen works through, and
// their record events, which give every ticket, line and day header its id,
// defaults and totals.
class Tposmodule : public QObject
{
    Q_OBJECT
public:
    explicit Tposmodule(QObject *parent = nullptr);
    ~Tposmodule() override; // DataModuleDestroy

    // The one instance while it lives (posmodule).
    static Tposmodule *instance();

    enum class StartupResult {
        Ready,          // a user is logged in and the day header stamped
        AlreadyRunning, // another copy runs: end at once
        Cancelled,      // the log-in was cancelled: end
        Failed,         // "ip.txt" or the terminal database failed: end
    };
    // The start-up, in its fixed order: splash, single-copy check,
    // maintenance, dates, database paths, master-data copy, datasets,
    // log-in, day header.
    StartupResult DataModuleCreate(const StartupEnvironment &env);
    void DataModuleDestroy();

    // --- connections ---------------------------------------------------
    pos::db::Database &pos() { return m_connections.pos(); }
    pos::db::Database &server() { return m_connections.server(); }
    pos::db::Connections &connections() { return m_connections; }
    pos::db::LocalStore &local() { return *m_local; }
    // Connects pos to the chosen terminal database (empty: the default
    // "POSNORVANE.gdb"); the first line of "ip2.txt" in the program folder,
    // when that file exists, replaces it. Throws DbError with the reason.
    void connectPos(const QString &path);
    // Connects server to the first line of "ip.txt"; throws DbError with
    // the reason when the file is missing or the database cannot be opened.
    void connectServer();
    QString posPath() const { return m_posPath; }
    QString serverPath() const { return m_serverPath; }

    // --- shared datasets ------------------------------------------------
    pos::db::Dataset invoice;   // INVOICE, the day header
    pos::db::Dataset CURRFAC;   // tickets
    pos::db::Dataset items;     // lines of the current ticket
    pos::db::Dataset itemsinfo; // notes of the current line (cached)
    pos::db::Dataset CONFIGS;   // the settings row (cached)
    pos::db::Dataset ZALE;      // MYZALE, halls (cached)
    pos::db::Dataset EXTCOMP;   // external companies (cached)
    pos::db::Dataset qextcomp;  // external company by code (:mycode)
    pos::db::Dataset stock;     // item by code or barcode (:myitem), with pricedisc
    pos::db::Dataset locstock;  // the whole local stock table
    pos::db::Dataset barcodes;  // pack code lookup (:myitem)
    pos::db::Dataset qitinfo;   // item picture (:myitem from stock)
    pos::db::Dataset touser;    // users; the current row is the logged-in user
    pos::db::Dataset tosub;
    pos::db::Dataset tocurr;
    pos::db::Dataset todescr;
    pos::db::Dataset tocontact;
    pos::db::Dataset tocomp;
    pos::db::Dataset tobar;
    pos::db::Dataset toinfo;
    pos::db::Dataset tostock;
    pos::db::Dataset tel;

    // Opens the shared datasets of the terminal database and the local
    // tables (step 7 of the start-up), and the day header.
    void openDatasets();
    // Closes the local-table datasets, so the copy can replace their files.
    void closeLocalTables();

    // --- users and rights -------------------------------------------------
    pos::UsersTable &users() { return *m_users; }
    bool hasRight(const pos::UserRight &right) const;
    bool SupervisorOverride(const pos::UserRight &right, pos::Prompts &prompts,
                            pos::Prompts::PasswordStyle style = pos::Prompts::PasswordStyle::Keypad,
                            const QString &prompt = {}, const std::function<void()> &guarded = {});

    // --- day header and rates ---------------------------------------------
    // Step 9 of the start-up: a new header when INVOICE is empty, else the
    // one row restamped. Sets LocalRate.
    void stampDayHeader();
    // CURRVAL of curr.db's CURRID 2; the current row's when none has it.
    pos::Currency rateOfCurrency2();

    // The restaurant floor sets this while it exists: called when the
    // current hall changes, so its table list follows (errors swallowed).
    std::function<void()> onHallChanged;
    // The designer hot key: opens the report designer when the logged-in
    // user's UDESIGN reads as yes, else says so.
    void designerHotKey(pos::Prompts &prompts, const std::function<void()> &openDesigner);

    // The shared lookup run by code entry: the item by code or barcode.
    void lookupStock(const QString &code);

private:
    void setUpDatasets();
    void setUpEvents();
    QString config(const QString &column);
    pos::Currency configCurrency(const QString &column);
    int nextId(const char *procedure);

    // Record events.
    void CURRFACBeforeInsert(pos::db::Dataset &ds);
    void CURRFACNewRecord(pos::db::Dataset &ds);
    void CURRFACBeforePost(pos::db::Dataset &ds);
    void CURRFACAfterPost(pos::db::Dataset &ds);
    void invoiceNewRecord(pos::db::Dataset &ds);
    void invoiceBeforePost(pos::db::Dataset &ds);
    void itemsNewRecord(pos::db::Dataset &ds);
    void itemsBeforePost(pos::db::Dataset &ds);
    void itemsAfterPost(pos::db::Dataset &ds);
    void itemsinfoNewRecord(pos::db::Dataset &ds);
    void itemsQTYChange(pos::db::Field field);
    void itemsPRICEChange(pos::db::Field field);
    void stockCalcFields(pos::db::Dataset &ds);
    void qitinfoBeforeOpen(pos::db::Dataset &ds);
    void ZALEAfterScroll(pos::db::Dataset &ds);

    pos::db::Connections m_connections;
    std::unique_ptr<pos::db::LocalStore> m_local;
    // The loose-goods rule reads items here, never through the shared
    // stock lookup that code entry may be standing on.
    pos::db::Dataset m_priceLookup;
    std::unique_ptr<pos::UsersTable> m_users;
    QString m_posPath;
    QString m_serverPath;
    QDate m_today;
};
