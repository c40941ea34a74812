/*
 * Builds a small shop on disk for the sales tests and starts the real data module on it, with
 * prompts and screen replaced by scripted fakes. SetUp fills the back office first and then logs
 * in, so the rows are there when the module starts. startAs and usePolicy create the operations
 * and the code entry around the same prompts, screen and pending quantity, which lets a test
 * script an answer, act, and read back the result. The short accessors read the module's current
 * ticket and line, so their result depends on where those datasets stand.
 */
#pragma once

#include "core/datamodule/p_posmodule.h"
#include "core/db/dataset.h"
#include "core/paths.h"
#include "core/reports/p_repmodule.h"
#include "core/reports/reporterror.h"
#include "core/settings.h"
#include "sales/codeentry.h"
#include "sales/saleoperations.h"
#include "sales/salescreen.h"
#include "support/scriptedprompts.h"
#include "support/sitefolders.h"
#include "support/testdatabases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <functional>
#include <memory>
#include <vector>

namespace pos {
// Readable amounts in test failures.
inline void PrintTo(const Currency &value, std::ostream *os)
{
    *os << value.toString().toStdString();
}
} // namespace pos

namespace salestest {

using pos::Currency;
using pos::db::Database;
using pos::db::Dataset;

// Amounts are parsed from text, so a value such as 8.55 never passes through a binary
// floating-point number.
inline Currency c(const char *text)
{
    return Currency::fromString(QString::fromLatin1(text));
}

inline QString S(const char *text)
{
    return QString::fromLatin1(text);
}

// A screen that records what the operations show and answers the pack
// chooser and the pickers from a script.
class FakeScreen : public pos::SaleScreen
{
public:
    bool sp = false;
    // One entry is used up for each chooser shown. An entry of nullopt and an empty queue both
    // mean that the chooser was closed without a choice.
    std::deque<std::optional<int>> packChoices;
    // Unlike packChoices, the two picks are not used up: the same answer is returned until the
    // test changes it.
    std::optional<QString> stockPick;
    std::optional<QString> barcodePick;
    Currency companyAmount;
    int packChooserShown = 0;
    int notesShown = 0;
    int tenders = 0;
    int focus = 0;
    std::vector<pos::SaleSound> sounds;
    QStringList statuses;
    // Holds the latest value only, whereas sounds, statuses and pole lines keep their whole
    // sequence.
    Currency pendingShown;
    std::vector<Currency> poleLines;

    bool specialPrice() const override { return sp; }
    std::optional<int> choosePack(Dataset &) override
    {
        ++packChooserShown;
        if (packChoices.empty())
            return std::nullopt;
        std::optional<int> c = packChoices.front();
        packChoices.pop_front();
        return c;
    }
    void showNotes() override { ++notesShown; }
    std::optional<QString> pickStockItem() override { return stockPick; }
    std::optional<QString> pickPackBarcode() override { return barcodePick; }
    Currency askCompanyAmount(const QString &) override { return companyAmount; }
    void focusCodeEdit() override { ++focus; }
    void showStatus(const QString &text, StatusColour, bool) override { statuses << text; }
    void showPendingQuantity(Currency q) override { pendingShown = q; }
    void playSound(pos::SaleSound s) override { sounds.push_back(s); }
    void sendPoleLine(Currency total) override { poleLines.push_back(total); }
    void tender() override { ++tenders; }
};

// A printer that records every job in order; it can be told to fail on
// a printer name.
class RecordingPrinter : public pos::reports::PrintBackend
{
public:
    struct Job
    {
        QString templateName;
        QString printer;
        // Only the filter named BDEtable1 is kept; it is empty when the job has none.
        QString filter;
        int copies = 0;
        int pages = 0;
    };
    // Shared pointers, so a test can keep its own copy and still read the jobs, or add a failing
    // printer, after the backend has been handed over or destroyed.
    std::shared_ptr<std::vector<Job>> jobs = std::make_shared<std::vector<Job>>();
    std::shared_ptr<QStringList> failingPrinters = std::make_shared<QStringList>();

    void print(const pos::reports::PreparedReport &report, const pos::reports::PrintJob &job) override
    {
        // Thrown before the job is recorded, so jobs lists only what was printed.
        if (failingPrinters->contains(job.printerName))
            throw pos::reports::ReportError(QStringLiteral("printer %1 is out of paper").arg(job.printerName));
        jobs->push_back({job.templateName, job.printerName, job.filters.value(QStringLiteral("BDEtable1")),
                         job.copies, int(report.pages.size())});
    }
};

// A shop in a temporary folder: program folder with the shipped templates,
// working folder for the local tables, a back office with users and items,
// and a terminal database; the data module started and the owner logged in.
class SaleSite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qunsetenv("POS_PRINT_TO");
        site = std::make_unique<pos::test::SiteFolders>(dir.path(), pos::test::SiteFolders::DriveC::OwnFolder);
        programDir = site->programDir;
        workDir = site->workDir;
        driveC = site->driveC;
        terminalPath = site->terminalPath;
        backofficePath = site->backofficePath;
        onBackoffice([this](Database &db) {
            // The owner has all four rights and the waiter none. The first two columns hold Yes or
            // No, the last two True or False.
            db.exec(S("insert into USER_ (USERNAME, PASS, CHANGEPRICE, POSDISCOUNT, POSDELETE, NADJUST) "
                      "values ('owner', '1234', 'Yes', 'Yes', 'True', 'True')"));
            db.exec(S("insert into USER_ (USERNAME, PASS, CHANGEPRICE, POSDISCOUNT, POSDELETE, NADJUST) "
                      "values ('waiter', '77', 'No', 'No', 'False', 'False')"));
            db.exec(S("insert into CURR (CURRID, CURRNAME, CURRVAL) values (1, 'LOC', 1)"));
            db.exec(S("insert into CURR (CURRID, CURRNAME, CURRVAL) values (2, 'USD', 1500)"));
            fillBackoffice(db);
        });
        // These globals outlive a test, so what the previous one left behind has to be cleared
        // before the login.
        pos::CurrentUser.clear();
        pos::CurrentContact = 0;
        pos::SpecialPriceChecked = false;
        startAs(S("1234"));
    }

    void TearDown() override
    {
        // entry was built on ops, and both on module, so they go in the reverse order of their
        // creation. The site goes after the module that used its databases.
        entry.reset();
        ops.reset();
        rep.reset();
        module.reset();
        site.reset();
    }

    // The items every test can sell.
    virtual void fillBackoffice(Database &db)
    {
        // ITEM, DESCR1, CATEGORY, MYPRN, VAT, POSPRICE1, PRICEC, PRICEE, PRICEF, SALESDISC, DISC2,
        // BARCODE1..2, PACK1..2, PRICE1..2
        db.exec(S("insert into STOCK (ITEM, DESCR1, CATEGORY, MYPRN, VAT, QTY, POSPRICE1, PRICEC, PRICEE, PRICEF, "
                  "SALESDISC, DISC2, COSTUS, YESNO) values "
                  "('COLA', 'Cola', '3', 'BAR', 10, 50, 2, 1.8, 1.5, 0, 0, 0, 0.6, 'YES')"));
        // The category is a word, not a number, and price E is 0. SALESDISC and DISC2 differ, so a
        // result shows which one was used.
        db.exec(S("insert into STOCK (ITEM, DESCR1, CATEGORY, MYPRN, VAT, POSPRICE1, PRICEC, PRICEE, PRICEF, "
                  "SALESDISC, DISC2) values "
                  "('PIZZA1', 'Pizza margherita', 'Pizza', 'PIZZA', 10, 9, 8, 0, 0, 5, 20)"));
        // The item with pack barcodes. A pack price is for the whole pack and differs from the
        // multiple of the unit price: 5.5 for six units at 1.
        db.exec(S("insert into STOCK (ITEM, DESCR1, MYPRN, VAT, POSPRICE1, PRICEC, PRICEE, PRICEF, SALESDISC, DISC2, "
                  "BARCODE1, BARCODE2, PACK1, PACK2, PRICE1, PRICE2) values "
                  "('WATER', 'Water', 'BAR', 10, 1, 0.9, 0.8, 5, 0, 0, "
                  "'5000001', '5000002', 6, 24, 5.5, 20)"));
        db.exec(S("insert into STOCK (ITEM, DESCR1, MYPRN, VAT, POSPRICE1, PRICEE, PRICEF, SALESDISC, DISC2) values "
                  "('2700123', 'Cheese by weight', 'KITCHEN', 10, 5, 0, 0, 0, 0)"));
        db.exec(S("insert into STOCK (ITEM, DESCR1, MYPRN, VAT, POSPRICE1, PRICEE, PRICEF, SALESDISC, DISC2) values "
                  "('FREE', 'Sample', 'KITCHEN', 10, 0, 0, 0, 0, 0)"));
        db.exec(S("insert into STOCK (ITEM, DESCR1, MYPRN, VAT, POSPRICE1, PRICEE, PRICEF, SALESDISC, DISC2) values "
                  "('STEAK', 'Steak', 'KITCHEN', 10, 20, 0, 0, 0, 0)"));
        db.exec(S("insert into STOCK (ITEM, DESCR1, MYPRN, VAT, POSPRICE1, PRICEE, PRICEF, SALESDISC, DISC2) values "
                  "('2700999', 'Loose sample', 'KITCHEN', 10, 0, 0, 0, 0, 0)"));
        // Two more barcodes for COLA, one with three prices of its own and one with a pack of 12
        // whose prices are all 0.
        db.exec(S("insert into BARCODES (BARCODE, ITEM, PACK, PRICE1, PRICE2, PRICE3) values "
                  "('9900006', 'COLA', 6, 10, 9, 8)"));
        db.exec(S("insert into BARCODES (BARCODE, ITEM, PACK, PRICE1, PRICE2, PRICE3) values "
                  "('9900012', 'COLA', 12, 0, 0, 0)"));
    }

    void startAs(const QString &password)
    {
        // Queued before the module is created, because the login asks for it during
        // DataModuleCreate.
        prompts.password(password);
        module = std::make_unique<Tposmodule>();
        StartupEnvironment env;
        env.arguments = QStringList{S("pos"), S("-ns")};
        env.prompts = &prompts;
        env.terminalPath = terminalPath;
        // A fixed day keeps results independent of the date on which the tests run.
        env.today = QDate(2026, 3, 14);
        // A failed assertion leaves only this function, not the test that called it; ops and entry
        // are then not rebuilt.
        ASSERT_EQ(module->DataModuleCreate(env), Tposmodule::StartupResult::Ready);
        rep = std::make_unique<pos::Trepmodule>();
        ops = std::make_unique<pos::SaleOperations>(*module, prompts, screen, policy);
        entry = std::make_unique<pos::CodeEntry>(*module, prompts, screen, *ops, pending);
    }

    void usePolicy(const pos::SalePolicy &p)
    {
        policy = p;
        // Released before ops is replaced, since entry was built on the old one. The module stays,
        // and with it the ticket and its lines. The policy is stored too, so a later startAs uses
        // it.
        entry.reset();
        ops = std::make_unique<pos::SaleOperations>(*module, prompts, screen, policy);
        entry = std::make_unique<pos::CodeEntry>(*module, prompts, screen, *ops, pending);
    }

    Database openDb(const QString &path)
    {
        // Qt identifies connections by name, so each opening needs its own to avoid replacing one
        // already in use.
        return Database::openFirebird(path, pos::settings::dbUser, pos::settings::dbPassword,
                                      pos::test::uniqueConnectionName());
    }
    void onBackoffice(const std::function<void(Database &)> &work)
    {
        Database db = openDb(backofficePath);
        work(db);
        db.remove();
    }

    // A new ticket made current, ready for lines.
    void newTicket()
    {
        if (!module->CURRFAC.isOpen())
            module->CURRFAC.open();
        // The appended row stays current after the post, which is what makes it the ticket that
        // later calls work on. The two datasets are opened on the first call only.
        module->CURRFAC.append();
        module->CURRFAC.post();
        if (!module->items.isOpen())
            module->items.open();
    }

    void setConfig(const char *column, const QVariant &value)
    {
        module->CONFIGS.edit();
        module->CONFIGS.field(S(column)).setValue(value);
        module->CONFIGS.post();
    }
    void setTicket(const char *column, const QVariant &value)
    {
        module->CURRFAC.edit();
        module->CURRFAC.field(S(column)).setValue(value);
        module->CURRFAC.post();
    }

    // Types a code into the edit and presses Enter.
    void scan(const QString &code)
    {
        screen.setCodeText(code);
        entry->e_barKeyDown(pos::CodeEntry::Enter);
    }
    void scan(const char *code) { scan(S(code)); }

    // A card list standing on one item.
    Dataset &card(const char *item)
    {
        // Destroys the previous list, so a reference from an earlier call must no longer be used.
        // An unknown item gives an open list without rows.
        cards = std::make_unique<Dataset>(module->local().database());
        cards->setSql(QStringList{S("select * from stock"), S("where item = :item")});
        cards->setParam(S("item"), S(item));
        cards->open();
        return *cards;
    }

    Dataset &lines() { return module->items; }
    int lineCount() { return module->items.recordCount(); }
    // Reads the line the dataset stands on; move with lines() or goToLine first when another one
    // is meant.
    Currency line(const char *column) { return module->items.field(S(column)).asCurrency(); }
    QString lineText(const char *column) { return module->items.field(S(column)).asString(); }
    void goToLine(int recNo) { module->items.setRecNo(recNo); }
    Currency ticket(const char *column) { return module->CURRFAC.field(S(column)).asCurrency(); }

    // Members are destroyed in reverse order, so the folder outlasts the rest. prompts, screen and
    // policy come before the module and the objects that are built with them.
    QTemporaryDir dir;
    std::unique_ptr<pos::test::SiteFolders> site;
    QString programDir, workDir, driveC, terminalPath, backofficePath;
    pos::test::ScriptedPrompts prompts;
    FakeScreen screen;
    Currency pending;
    pos::SalePolicy policy = pos::SalePolicy::takeAway();
    std::unique_ptr<Tposmodule> module;
    std::unique_ptr<pos::Trepmodule> rep;
    std::unique_ptr<pos::SaleOperations> ops;
    std::unique_ptr<pos::CodeEntry> entry;
    std::unique_ptr<Dataset> cards;
};

} // namespace salestest
