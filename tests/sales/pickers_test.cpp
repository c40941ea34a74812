/*
 * Exercises the dialogs in which the user touches a card or button to pick an account, a name,
 * notes or a pack. A temporary local store supplies the lists, and the notes tests add an
 * in-memory database with ticket lines and their notes. The choice reaches the caller in different
 * ways: the account picker leaves its query on the chosen row, the name and pack pickers set a
 * global variable, and the notes dialog writes to the dataset it was given. The tests therefore
 * check that channel as well as the dialog result, including what remains after a cancel or a
 * failed store.
 */
#include "sales/p_closetable.h"
#include "sales/p_mychef.h"
#include "sales/p_mynotes.h"
#include "sales/p_selbar.h"
#include "sales/pickresults.h"

#include "core/db/dataset.h"
#include "core/db/localstore.h"
#include "core/ui/cardgrid.h"

#include "support/scriptedprompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace pos;

namespace {

// Fills a fresh local store with accounts, description lists and users for each test, and holds
// the helpers that find widgets and click cards.
struct Pickers : ::testing::Test
{
    QTemporaryDir dir;
    std::unique_ptr<db::LocalStore> store;
    db::Database local;

    void SetUp() override
    {
        // The counter gives each test's store a name of its own: pickers1, pickers2 and so on.
        static int n = 0;
        store = std::make_unique<db::LocalStore>(dir.path(), QStringLiteral("pickers%1").arg(++n));
        store->open();
        local = store->database();
        // The table lives in a schema named like itself, which has to be there already, so the
        // store is opened first.
        local.exec(QStringLiteral("create table sub.sub (SID integer primary key, SNAME text, ATTENTION text)"));
        // Four accounts belong to POS and one to BAR. "ella bakery" is in lower case to test
        // searching without regard to case, and "Carla 100%" holds a character that is a wildcard
        // in SQL LIKE.
        const struct { int sid; const char *name; const char *attention; } subs[] = {
            {1, "Ahmad Store", "POS"}, {2, "Bella Cafe", "POS"}, {3, "Carla 100%", "POS"},
            {4, "Dana Deli", "BAR"}, {5, "ella bakery", "POS"}};
        for (const auto &s : subs)
            local.exec(QStringLiteral("insert into sub.sub values (:s, :n, :a)"),
                       {{"s", s.sid}, {"n", QString::fromUtf8(s.name)}, {"a", QString::fromLatin1(s.attention)}});
        local.exec(QStringLiteral("create table detdescr.detdescr (MID integer, DESCR text)"));
        // MID tells the lists apart: 21 is read by the name picker and 17 by the notes dialog. The
        // row with 3 must show up in neither.
        const struct { int mid; const char *descr; } descrs[] = {
            {21, "Sami"}, {21, "Hassan"}, {21, "Omar"}, {17, "No onion"}, {17, "Extra hot"}, {3, "Other list"}};
        for (const auto &d : descrs)
            local.exec(QStringLiteral("insert into detdescr.detdescr values (:m, :d)"),
                       {{"m", d.mid}, {"d", QString::fromLatin1(d.descr)}});
        local.exec(QStringLiteral("create table user_.user_ (username text, pass text)"));
        local.exec(QStringLiteral("insert into user_.user_ values ('zoe', '1'), ('ali', '2')"));
    }
    // Lets go of the store while its temporary folder still exists.
    void TearDown() override { store.reset(); }

    // Clicks the middle of the card at a row counted from 0. The layout is forced first because a
    // card has no valid rectangle before it is laid out, and the click goes to the viewport, which
    // is where an item view receives its mouse events.
    static void clickCard(TCardGrid *grid, int row)
    {
        grid->doItemsLayout();
        const QRect r = grid->cardRect(row);
        ASSERT_TRUE(r.isValid()) << "no card " << row;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Finds a child by object name and type, and gives nullptr if either differs, so the names are
    // part of what these tests fix.
    template <typename T>
    static T *child(QWidget &w, const char *name)
    {
        return w.findChild<T *>(QString::fromLatin1(name));
    }
    // Reads one field of all rows by row number, without stepping through the dataset.
    static QStringList column(db::Dataset *ds, const QString &field)
    {
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r)
            out << ds->valueAt(r, ds->fieldIndex(field)).toString();
        return out;
    }
};

} // namespace

TEST_F(Pickers, AccountPickerListsThisTerminalsAccountsNewestFirstAndSearchesByName)
{
    struct Case
    {
        const char *attention;
        const char *typed;
        QStringList names;
    };
    // Newest first means descending SID: 5, 3, 2, 1 for the POS accounts, which are also what an
    // empty attention lists. A search matches inside the name, so "el" finds both "ella bakery"
    // and "Bella Cafe". "%" is taken literally and finds one account, and the search never reaches
    // beyond the terminal's own accounts, so "ahmad" under BAR finds none.
    const Case cases[] = {
        {"", "", {"ella bakery", "Carla 100%", "Bella Cafe", "Ahmad Store"}},
        {"BAR", "", {"Dana Deli"}},
        {"", "el", {"ella bakery", "Bella Cafe"}},
        {"", "EL", {"ella bakery", "Bella Cafe"}},
        {"", "%", {"Carla 100%"}},
        {"", "zz", {}},
        {"BAR", "ahmad", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.attention) + "/" + c.typed);
        Tf_closetable dlg(local, QString::fromLatin1(c.attention));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Close Table Account"));
        // The caller opens the query; the dialog is handed an open list.
        dlg.Query1()->open();
        dlg.show();
        if (*c.typed)
            QTest::keyClicks(child<QLineEdit>(dlg, "Edit1"), QString::fromLatin1(c.typed));
        EXPECT_EQ(column(dlg.Query1(), QStringLiteral("SNAME")), c.names);
        // Typing and clearing again lists every account once more.
        child<QLineEdit>(dlg, "Edit1")->clear();
        EXPECT_EQ(dlg.Query1()->recordCount(), QString::fromLatin1(c.attention) == "BAR" ? 1 : 4);
    }
}

TEST_F(Pickers, AccountPickerClosesWithOkOnlyWhenThereIsAnAccount)
{
    Tf_closetable dlg(local, QString());
    dlg.Query1()->open();
    dlg.show();
    auto *edit = child<QLineEdit>(dlg, "Edit1");
    QTest::keyClicks(edit, QStringLiteral("nothing like it"));
    // With no account listed, neither the Ok button nor Enter may close the dialog, as there would
    // be no row for the caller to read.
    child<QPushButton>(dlg, "btnOk")->click();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());

    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("bella"));
    auto *grid = child<TCardGrid>(dlg, "DBCtrlGrid1");
    EXPECT_EQ(grid->cardText(0), QStringLiteral("Acc #: 2\nAccount Name: Bella Cafe"));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The query is still open and on the chosen row after closing, which is how the caller learns
    // the account.
    EXPECT_EQ(dlg.Query1()->value(QStringLiteral("SID")).toInt(), 2);
}

TEST_F(Pickers, AccountPickerTouchingACardMakesItTheChoice)
{
    Tf_closetable dlg(local, QString());
    // Gives the grid room, so that the card to be clicked lies in the visible part.
    dlg.resize(760, 620);
    dlg.Query1()->open();
    dlg.show();
    // Row 2 of the SIDs 5, 3, 2, 1 is SID 2. Touching a card here only selects it, and Ok is still
    // needed to close.
    clickCard(child<TCardGrid>(dlg, "DBCtrlGrid1"), 2);
    EXPECT_EQ(dlg.Query1()->value(QStringLiteral("SID")).toInt(), 2);
    child<QPushButton>(dlg, "btnOk")->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    Tf_closetable cancelled(local, QString());
    cancelled.Query1()->open();
    cancelled.show();
    child<QPushButton>(cancelled, "btnCancel")->click();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

TEST_F(Pickers, NamePickerSetsTheChosenNameFromTheCardTouched)
{
    // The global gets a known value first, so the change made by the card can be told from an
    // earlier one.
    ChosenChefName = QStringLiteral("before");
    {
        Tf_mychef dlg(local);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Chef"));
        dlg.resize(760, 620);
        dlg.show();
        ASSERT_TRUE(dlg.Query1()->isOpen());
        EXPECT_EQ(column(dlg.Query1(), QStringLiteral("DESCR")), (QStringList{"Hassan", "Omar", "Sami"}));
        // The names are sorted, so card 1 of Hassan, Omar, Sami is Omar. Unlike in the account
        // picker, the touch itself accepts and closes the dialog, which also closes the query it
        // opened.
        clickCard(child<TCardGrid>(dlg, "DBCtrlGrid1"), 1);
        EXPECT_EQ(ChosenChefName, QStringLiteral("Omar"));
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_FALSE(dlg.Query1()->isOpen());
    }
    {
        Tf_mychef dlg(local);
        dlg.show();
        // Ok without touching a card accepts but sets no name, so the choice of the previous
        // dialog stands.
        child<QPushButton>(dlg, "btnOk")->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(ChosenChefName, QStringLiteral("Omar"));
    }
    {
        // The user names instead, opened by the caller.
        Tf_mychef dlg(local);
        // Query2 is opened before the dialog is switched to it, and it also delivers its names in
        // a field called DESCR.
        dlg.Query2()->open();
        dlg.useQuery2();
        dlg.resize(760, 620);
        dlg.show();
        EXPECT_EQ(column(dlg.Query2(), QStringLiteral("DESCR")), (QStringList{"ali", "zoe"}));
        clickCard(child<TCardGrid>(dlg, "DBCtrlGrid1"), 1);
        EXPECT_EQ(ChosenChefName, QStringLiteral("zoe"));
        EXPECT_TRUE(dlg.Query2()->isOpen()); // the caller's to close
    }
}

namespace {
// The data module's lines and their notes, on a database of their own.
struct Lines
{
    // Declared before the datasets because both are built on it and members are initialised in
    // this order.
    db::Database db;
    db::Dataset items;
    db::Dataset itemsinfo;

    explicit Lines(const QString &name)
        : db(db::Database::openSqlite(QStringLiteral(":memory:"), name))
        , items(db)
        , itemsinfo(db)
    {
        db.exec(QStringLiteral("create table ITEMS (ID integer primary key, DESCR text)"));
        db.exec(QStringLiteral("insert into ITEMS values (1, 'Pizza'), (2, 'Soup')"));
        // SQLite does not enforce the 200 of varchar(200), so the limit has to be kept before the
        // text reaches the table.
        db.exec(QStringLiteral("create table ITEMSINFO (ID integer primary key, DESCR varchar(200))"));
        db.exec(QStringLiteral("insert into ITEMSINFO values (2, 'Hot')"));
        items.setTableName(QStringLiteral("ITEMS"));
        items.open();
        itemsinfo.setTableName(QStringLiteral("ITEMSINFO"));
        // Ties the notes to the current line by ID, so moving items to row 2 brings up "Hot". The
        // dataset is left closed here, and the dialog opens it and closes it again.
        itemsinfo.setMaster(&items, {QStringLiteral("ID")}, {QStringLiteral("ID")});
        // Edits wait in the dataset until they are applied, which lets Cancel drop them and lets a
        // failed store keep them.
        itemsinfo.setCachedUpdates(true);
    }
    ~Lines() { db.remove(); }
    // Reads the table directly and so does not see edits still waiting in itemsinfo. An invalid
    // value means there is no row for that line.
    QVariant stored(int id)
    {
        return db.scalar(QStringLiteral("select DESCR from ITEMSINFO where ID = :id"), {{"id", id}});
    }
};
} // namespace

TEST_F(Pickers, NotesCardsAppendLinesThatOkStores)
{
    Lines lines(QStringLiteral("notes1"));
    Tf_mynotes dlg(local, lines.items, lines.itemsinfo);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Notes"));
    dlg.resize(760, 680);
    dlg.show();
    ASSERT_TRUE(dlg.Query1()->isOpen());
    EXPECT_EQ(column(dlg.Query1(), QStringLiteral("DESCR")), (QStringList{"Extra hot", "No onion"}));
    auto *memo = child<QPlainTextEdit>(dlg, "DBMemo1");
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    auto *grid = child<TCardGrid>(dlg, "DBCtrlGrid1");
    // Cards are sorted, so 1 is "No onion" and 0 is "Extra hot". The memo keeps the order of
    // touching, with a line break between notes and none before the first.
    clickCard(grid, 1);
    clickCard(grid, 0);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("No onion\nExtra hot"));
    EXPECT_FALSE(lines.stored(1).isValid()); // held until Ok
    child<QPushButton>(dlg, "btnOk")->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(lines.stored(1).toString(), QStringLiteral("No onion\nExtra hot"));
    EXPECT_FALSE(lines.itemsinfo.isOpen());
    EXPECT_FALSE(dlg.Query1()->isOpen());
}

TEST_F(Pickers, NotesCancelDiscardsAndClearLeavesABlank)
{
    Lines lines(QStringLiteral("notes2"));
    {
        Tf_mynotes dlg(local, lines.items, lines.itemsinfo);
        dlg.resize(760, 680);
        dlg.show();
        clickCard(child<TCardGrid>(dlg, "DBCtrlGrid1"), 0);
        child<QPushButton>(dlg, "btnCancel")->click();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_FALSE(lines.stored(1).isValid()); // the line still has no notes
    }
    // The second line has notes: they show, Clear makes them one blank.
    lines.items.setRecNo(2);
    {
        Tf_mynotes dlg(local, lines.items, lines.itemsinfo);
        dlg.show();
        auto *memo = child<QPlainTextEdit>(dlg, "DBMemo1");
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Hot"));
        child<QPushButton>(dlg, "btnClear")->click();
        EXPECT_EQ(memo->toPlainText(), QStringLiteral(" "));
        child<QPushButton>(dlg, "btnOk")->click();
        EXPECT_EQ(lines.stored(2).toString(), QStringLiteral(" "));
    }
}

TEST_F(Pickers, NotesThatWouldNotFitAreNotAppended)
{
    Lines lines(QStringLiteral("notes3"));
    // 195 characters leave room for five more. A line break makes 196 and "Extra hot" adds 9,
    // which gives 205, so the whole note is refused and not cut.
    lines.db.exec(QStringLiteral("update ITEMSINFO set DESCR = :d where ID = 2"),
                  {{"d", QString(195, QLatin1Char('x'))}});
    lines.items.setRecNo(2);
    Tf_mynotes dlg(local, lines.items, lines.itemsinfo);
    dlg.resize(760, 680);
    dlg.show();
    clickCard(child<TCardGrid>(dlg, "DBCtrlGrid1"), 0); // "Extra hot": 196 + 9 > 200
    EXPECT_EQ(child<QPlainTextEdit>(dlg, "DBMemo1")->toPlainText().size(), 195);
    dlg.reject();
}

TEST_F(Pickers, NotesThatCannotBeStoredAreReportedAndKept)
{
    Lines lines(QStringLiteral("notes4"));
    test::ScriptedPrompts prompts;
    Tf_mynotes dlg(local, lines.items, lines.itemsinfo);
    // The scripted prompts record the message, so no message box waits for a user who is not
    // there.
    dlg.setPrompts(&prompts);
    dlg.resize(760, 680);
    dlg.show();
    clickCard(child<TCardGrid>(dlg, "DBCtrlGrid1"), 1);
    // The table disappears after the note was added, so opening and editing have worked and only
    // the storing on Ok fails.
    lines.db.exec(QStringLiteral("drop table ITEMSINFO"));
    child<QPushButton>(dlg, "btnOk")->click();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(prompts.messages().size(), 1);
    // The edit is still held after the failure, so the user's text is not lost and the dialog
    // stays open for another try.
    EXPECT_TRUE(lines.itemsinfo.updatesPending());
    dlg.reject();
}

TEST_F(Pickers, PackChooserShowsTheFiveChoicesAndSetsTheIndex)
{
    db::Dataset stock(local);
    local.exec(QStringLiteral("create table %1 (ITEM text, BARCODE1 text, BARCODE2 text, BARCODE3 text, "
                              "BARCODE4 text, PACK1 real, PACK2 real, PACK3 real, PACK4 real, POSPRICE1 real, "
                              "PRICE1 real, PRICE2 real, PRICE3 real, PRICE4 real)")
                   .arg(db::LocalStore::qualifiedTable(QStringLiteral("stock.db"))));
    // The five choices are the item itself with POSPRICE1 and then its four barcodes with their
    // packs and prices. That shifts the numbers by one: lblPack2 shows PACK1 (6) and lblPack5
    // shows PACK4 (1), while lblPack1 stays empty because the item has no pack column of its own.
    local.exec(QStringLiteral("insert into stock values ('W01', '111', '222', '333', '444', 6, 12, 24, 1, "
                              "1.5, 8.25, 15, 1234.5, 0.75)"));
    stock.setSql(QStringLiteral("select * from stock"));
    stock.open();

    // The index is a global that outlives the dialog, so it is set to a value other than the one
    // expected below.
    SelectedPackIndex = 0;
    Tf_selbar dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Select Barcode"));
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    dlg.setDataSet(&stock);
    dlg.show();
    auto text = [&](const char *name) { return child<QLabel>(dlg, name)->text(); };
    EXPECT_EQ(text("lblBar1"), QStringLiteral("Bar 1"));
    EXPECT_EQ(text("lblCode1"), QStringLiteral("W01"));
    EXPECT_EQ(text("lblCode5"), QStringLiteral("444"));
    EXPECT_EQ(text("lblPack1"), QString());
    EXPECT_EQ(text("lblPack2"), QStringLiteral("6"));
    EXPECT_EQ(text("lblPack5"), QStringLiteral("1"));
    EXPECT_EQ(text("lblPrice1"), QStringLiteral("1.50"));
    EXPECT_EQ(text("lblPrice2"), QStringLiteral("8.25"));
    EXPECT_EQ(text("lblPrice4"), QStringLiteral("1,234.50"));

    child<QPushButton>(dlg, "btn3")->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The index counts from 0, so the third button gives 2.
    EXPECT_EQ(SelectedPackIndex, 2);

    // Closed by its close box: the previous choice stands.
    Tf_selbar again;
    again.setDataSet(&stock);
    again.show();
    again.close();
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(SelectedPackIndex, 2);
}
