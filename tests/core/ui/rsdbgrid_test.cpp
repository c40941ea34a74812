/*
 * Exercises the data grid over a real four-row SQLite table in memory, with synthetic mouse and
 * key events. The fixture opens the dataset, binds the grid to it and shows the grid in a parent
 * that counts keys. Results are read from the dataset's current record, the grid's layout text,
 * painted pixels and that key count, which rises when the grid lets a key through. Grid rows count
 * from 0 and recNo() from 1, so row 2 is record 3. The grid is taken down before its dataset, and
 * the dataset before the database.
 */
#include "core/ui/imagelist.h"
#include "core/ui/rsdbgrid.h"

#include "core/db/database.h"
#include "core/db/dataset.h"

#include "support/scriptedprompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QPushButton>
#include <QTimer>

using namespace pos;

namespace {

// Qt offers a key press that a widget ignores to its parent. As the grid's parent, this widget
// counts the keys the grid did not keep for itself.
class KeyCounter : public QWidget
{
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++keys; }
};

struct GridFixture : ::testing::Test
{
    db::Database db;
    std::unique_ptr<db::Dataset> ds;
    KeyCounter form;
    TrsDBGrid *grid = nullptr;
    test::ScriptedPrompts prompts;

    void SetUp() override
    {
        // Gives each test's database its own name, "grid1", "grid2" and so on, so one test cannot
        // meet the connection of another.
        static int n = 0;
        db = db::Database::openSqlite(QStringLiteral(":memory:"), QStringLiteral("grid%1").arg(++n));
        // SELECT is a reserved word and has to be quoted. It is also the grid's default check
        // field. PRICE is numeric so that the default alignment can be tested.
        db.exec(QStringLiteral("create table stock (ITEM text primary key, DESCR1 text, \"SELECT\" text, "
                               "PRICE numeric)"));
        for (int i = 0; i < 4; ++i)
            db.exec(QStringLiteral("insert into stock values (:i, :d, '', :p)"),
                    {{"i", QStringLiteral("I%1").arg(i)}, {"d", QStringLiteral("Item %1").arg(i)}, {"p", 1.5 * i}});
        ds = std::make_unique<db::Dataset>(db);
        // The order ties rows to items, so grid row n shows item In, from I0 to I3.
        ds->setSql(QStringLiteral("select * from stock order by ITEM"));
        ds->open();
        grid = new TrsDBGrid(&form);
        grid->setPrompts(&prompts);
        grid->setDataSet(ds.get());
        form.resize(600, 300);
        grid->resize(600, 300);
        // Shown because the tests take click points from laid-out cells and read painted pixels.
        form.show();
    }
    void TearDown() override
    {
        // The grid is a child of form and would otherwise live until the fixture is destroyed,
        // after the dataset is gone. Deleting it here also removes it from its parent, so it is
        // not deleted twice.
        delete grid;
        ds.reset();
        db.remove();
    }

    QPoint cellCenter(int row, int column) const
    {
        // The point is in viewport coordinates, so the click must be sent to grid->viewport() and
        // not to the grid.
        return grid->visualRect(grid->model()->index(row, column)).center();
    }
    QPoint titleCenter(int column) const
    {
        QHeaderView *h = grid->horizontalHeader();
        // Follows the header's own geometry, so it stays right when the columns are resized or the
        // grid is scrolled sideways.
        return QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    }
    void clickTitle(int column)
    {
        QTest::mousePress(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCenter(column));
        QTest::mouseRelease(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCenter(column));
    }
    void twoColumns()
    {
        // The values are field, title, width, visible and alignment. One column is visible and one
        // hidden, so the layout text shows both letters, Y and N.
        TColumn item{QStringLiteral("ITEM"), QStringLiteral("Item"), 64, true, Qt::AlignHCenter};
        TColumn descr{QStringLiteral("DESCR1"), QStringLiteral("Descr"), 250, false, Qt::AlignLeft};
        grid->setGridColumns({item, descr});
    }
    template <typename T>
    T *org(const char *name)
    {
        // Works only while the organize dialog exists, so CreateOrganizeColumns() has to come
        // first. The class must fit as well as the name, or findChild() gives null.
        return grid->organizeDialog()->findChild<T *>(QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(GridFixture, DefaultsOfANewGrid)
{
    // A separate grid with no dataset, as the fixture's own one is already bound and would report
    // an active link.
    TrsDBGrid g;
    EXPECT_EQ(g.SpecialOptions(), rdgFlatLook | rdgForceRowSelect | rdgTitleButtons | rdgHotTrack);
    EXPECT_EQ(g.CheckField(), QStringLiteral("SELECT"));
    EXPECT_EQ(g.HotTrackColor, QColor(0, 0, 255));
    EXPECT_EQ(g.SelectedColumn(), -1);
    EXPECT_FALSE(g.DefaultDrawing);
    EXPECT_EQ(g.Images(), nullptr);
    EXPECT_FALSE(g.DataLinkActive());
    EXPECT_TRUE(g.ColumnLayoutText().isEmpty());
}

TEST_F(GridFixture, LayoutTextListsEveryColumn)
{
    twoColumns();
    // Each entry holds field, quoted title, width, position, Y or N for visible, and the first
    // letter of the alignment.
    EXPECT_EQ(grid->ColumnLayoutText(), QStringLiteral("ITEM,\"Item\",64,0,Y,C;DESCR1,\"Descr\",250,1,N,L;"));
    grid->setGridColumnAlignment(1, Qt::AlignRight);
    // From here on DESCR1 is column 0, so the next call makes that one visible. The positions in
    // the text are renumbered: DESCR1 gets 0 and ITEM gets 1.
    grid->moveGridColumn(1, 0);
    grid->setGridColumnVisible(0, true);
    EXPECT_EQ(grid->ColumnLayoutText(), QStringLiteral("DESCR1,\"Descr\",250,0,Y,R;ITEM,\"Item\",64,1,Y,C;"));
    // The columns are still defined, but without an open dataset the layout text is empty.
    ds->close();
    EXPECT_TRUE(grid->ColumnLayoutText().isEmpty());
}

TEST_F(GridFixture, DefaultColumnsFollowTheFieldsAndNumbersAlignRight)
{
    // No columns were set, so the grid makes one for each of the four fields.
    ASSERT_EQ(grid->gridColumns().size(), 4);
    EXPECT_EQ(grid->gridColumns()[0].FieldName, QStringLiteral("ITEM"));
    EXPECT_EQ(grid->fieldAlignment(QStringLiteral("PRICE")), Qt::AlignRight);
    EXPECT_EQ(grid->fieldAlignment(QStringLiteral("DESCR1")), Qt::AlignLeft);
}

TEST_F(GridFixture, CheckBoxColumnTogglesTheClickedRow)
{
    grid->SetSpecialOptions(grid->SpecialOptions() | rdgCheckboxes);
    const int check = grid->columnIndexOf(QStringLiteral("SELECT"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(2, check));
    EXPECT_EQ(ds->recNo(), 3); // the click moved the current record there
    EXPECT_TRUE(grid->isRowChecked(2));
    EXPECT_EQ(grid->SelectedRows().size(), 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(2, check));
    EXPECT_FALSE(grid->isRowChecked(2));
    // Another column only moves the record.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(1, 0));
    EXPECT_EQ(ds->recNo(), 2);
    EXPECT_TRUE(grid->SelectedRows().isEmpty());
}

TEST_F(GridFixture, CheckFieldIsMatchedExactly)
{
    ds->close();
    // The alias turns the field name into lower case while the check field is still "SELECT", so
    // the click must not toggle.
    ds->setSql(QStringLiteral("select ITEM, DESCR1, \"SELECT\" as \"select\", PRICE from stock order by ITEM"));
    ds->open();
    grid->SetSpecialOptions(grid->SpecialOptions() | rdgCheckboxes);
    const int lower = grid->columnIndexOf(QStringLiteral("select"));
    // Makes sure the column is there; otherwise the click would miss it and the test would pass
    // for the wrong reason.
    ASSERT_GE(lower, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(1, lower));
    EXPECT_TRUE(grid->SelectedRows().isEmpty());
    // Without the option the check field is an ordinary column.
    grid->SetSpecialOptions(grid->SpecialOptions() & ~TrsDBGridOptions(rdgCheckboxes));
    // Now the names agree but the option is off, so each half of the condition is tested without
    // the other.
    grid->SetCheckField(QStringLiteral("select"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(1, lower));
    EXPECT_TRUE(grid->SelectedRows().isEmpty());
}

TEST_F(GridFixture, WithTitlesOffEveryClickInTheCheckColumnToggles)
{
    grid->SetSpecialOptions(grid->SpecialOptions() | rdgCheckboxes);
    grid->setTitlesVisible(false);
    const int check = grid->columnIndexOf(QStringLiteral("SELECT"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(0, check));
    EXPECT_TRUE(grid->isRowChecked(0));
    // The click on the first row must not be taken for a press on a title.
    EXPECT_EQ(grid->pressedColumn(), -1);
}

TEST_F(GridFixture, SpaceTogglesTheCurrentRowAndIsNotPassedOn)
{
    grid->SetSpecialOptions(grid->SpecialOptions() | rdgCheckboxes);
    grid->setFocus();
    // Space acts on the current record and not on the place last clicked; record 4 is grid row 3.
    ds->setRecNo(4);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_TRUE(grid->isRowChecked(3));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_FALSE(grid->isRowChecked(3));
    EXPECT_EQ(form.keys, 0);

    // An empty grid: nothing toggles, nothing passes on.
    db.exec(QStringLiteral("delete from stock"));
    // The rows were read when the dataset was opened, so it has to be opened again to see that
    // they are gone.
    ds->close();
    ds->open();
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_TRUE(grid->SelectedRows().isEmpty());
    EXPECT_EQ(form.keys, 0);
}

TEST_F(GridFixture, KeysAreDroppedWhileTheDatasetIsClosed)
{
    ds->close();
    QTest::keyClick(grid, Qt::Key_A);
    // With an open dataset this key brings up the organize dialog; closed, it must neither do that
    // nor reach the form.
    QTest::keyClick(grid, Qt::Key_Backslash);
    EXPECT_EQ(form.keys, 0);
    EXPECT_EQ(grid->organizeDialog(), nullptr);
}

TEST_F(GridFixture, PressedTitleBecomesTheSelectedColumn)
{
    grid->SetSpecialOptions(grid->SpecialOptions() | rdgBoldTitle);
    // Press and release are sent apart to see the state in between: the pressed column lasts until
    // the release, the selected one stays.
    QTest::mousePress(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCenter(0));
    EXPECT_EQ(grid->pressedColumn(), 0);
    EXPECT_EQ(grid->SelectedColumn(), 0);
    // A second press on the pressed title is the platform grid's.
    EXPECT_FALSE(grid->titleMousePress(titleCenter(0)));
    QTest::mouseRelease(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCenter(0));
    EXPECT_EQ(grid->pressedColumn(), -1);
    EXPECT_EQ(grid->SelectedColumn(), 0);
    clickTitle(2);
    EXPECT_EQ(grid->SelectedColumn(), 2);
    // Without title buttons a press changes nothing.
    grid->SetSpecialOptions(grid->SpecialOptions() & ~TrsDBGridOptions(rdgTitleButtons));
    // The press on column 1 is ignored, so the selection stays at 2 from the click before.
    clickTitle(1);
    EXPECT_EQ(grid->SelectedColumn(), 2);
}

TEST_F(GridFixture, HotColumnFollowsTheMouseOverTheTitles)
{
    QTest::mouseMove(grid->horizontalHeader()->viewport(), titleCenter(1));
    EXPECT_EQ(grid->hotColumn(), 1);
    QTest::mouseMove(grid->horizontalHeader()->viewport(), titleCenter(3));
    EXPECT_EQ(grid->hotColumn(), 3);
    // Moving from the titles into the cells must clear the hot column, or a title would stay lit.
    QTest::mouseMove(grid->viewport(), cellCenter(1, 1));
    EXPECT_EQ(grid->hotColumn(), -1);
}

TEST_F(GridFixture, CellImagesAreDrawnOnlyForAValidIndex)
{
    TImageList images;
    QPixmap red(8, 8);
    red.fill(Qt::red);
    // Five images make 0 to 4 the valid indexes.
    for (int i = 0; i < 5; ++i)
        images.add(red);
    grid->SetImages(&images);
    int wanted = 4;
    // The handler changes the text and the image index through its reference parameters. Clearing
    // the text keeps letters off the sampled pixel, and wanted is read at each paint, so changing
    // it later needs no new handler.
    grid->OnDrawColumnCell = [&](TrsDBGrid *, const TColumn &c, int row, const QRect &, QStyle::State,
                                 QFont &, QString &data, int &image) {
        if (row == 0 && c.FieldName == QLatin1String("DESCR1")) {
            image = wanted;
            data.clear();
        }
    };
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    auto redAt = [&] {
        const QImage shot = grid->viewport()->grab().toImage();
        // This point lies 4 right of and 3 below the cell's corner, inside an image of 8 by 8
        // drawn there.
        return shot.pixelColor(cell.left() + 4, cell.top() + 3) == QColor(Qt::red);
    };
    EXPECT_TRUE(redAt());
    wanted = 5; // five images: index 5 is none
    grid->viewport()->update();
    EXPECT_FALSE(redAt());
    // The list going away leaves the grid without images.
    {
        auto *gone = new TImageList;
        gone->add(red);
        grid->SetImages(gone);
        // Deleted while the grid still refers to it. The grid has to notice this by itself, as
        // nobody calls SetImages() again.
        delete gone;
    }
    EXPECT_EQ(grid->Images(), nullptr);
}

TEST_F(GridFixture, OrganizeDialogEditsTheColumnsAtOnce)
{
    twoColumns();
    QDialog *dlg = grid->CreateOrganizeColumns();
    dlg->show();
    EXPECT_EQ(dlg->objectName(), QStringLiteral("org_form"));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Organize Columns"));
    auto *lv = org<QListWidget>("org_lv");
    ASSERT_EQ(lv->count(), 2);
    EXPECT_EQ(lv->item(0)->text(), QStringLiteral("ITEM (Item)"));
    EXPECT_EQ(lv->item(1)->checkState(), Qt::Unchecked);

    // Nothing selected: the buttons do nothing.
    org<QToolButton>("org_down")->click();
    EXPECT_EQ(grid->gridColumns()[0].FieldName, QStringLiteral("ITEM"));

    // Choosing a line fills the edits and the alignment buttons from that column; the steps below
    // all act on this selection.
    lv->setCurrentRow(1);
    EXPECT_EQ(org<QLineEdit>("org_width")->text(), QStringLiteral("250"));
    EXPECT_EQ(org<QLineEdit>("org_display")->text(), QStringLiteral("Descr"));
    EXPECT_TRUE(org<QRadioButton>("org_alignl")->isChecked());

    lv->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(grid->gridColumns()[1].Visible);

    // One action in the dialog and the layout expected after it. Exactly one of edit and button is
    // set.
    struct Step
    {
        const char *edit;   // edit to type into, or nullptr
        const char *text;
        const char *button; // button to click, or nullptr
        const char *layout; // layout text afterwards
    };
    // The steps build on each other, so their order matters. "12x" is no number and the width
    // stays 250, then 80 is taken. The second org_up finds the column already first and the second
    // org_down finds it last, so both leave the layout as it was.
    const Step steps[] = {
        {"org_width", "12x", nullptr, "ITEM,\"Item\",64,0,Y,C;DESCR1,\"Descr\",250,1,Y,L;"},
        {"org_width", "80", nullptr, "ITEM,\"Item\",64,0,Y,C;DESCR1,\"Descr\",80,1,Y,L;"},
        {"org_display", "Name", nullptr, "ITEM,\"Item\",64,0,Y,C;DESCR1,\"Name\",80,1,Y,L;"},
        {nullptr, nullptr, "org_alignr", "ITEM,\"Item\",64,0,Y,C;DESCR1,\"Name\",80,1,Y,R;"},
        {nullptr, nullptr, "org_up", "DESCR1,\"Name\",80,0,Y,R;ITEM,\"Item\",64,1,Y,C;"},
        {nullptr, nullptr, "org_up", "DESCR1,\"Name\",80,0,Y,R;ITEM,\"Item\",64,1,Y,C;"},
        {nullptr, nullptr, "org_down", "ITEM,\"Item\",64,0,Y,C;DESCR1,\"Name\",80,1,Y,R;"},
        {nullptr, nullptr, "org_down", "ITEM,\"Item\",64,0,Y,C;DESCR1,\"Name\",80,1,Y,R;"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.layout);
        if (s.edit) {
            auto *e = org<QLineEdit>(s.edit);
            e->setText(QString::fromLatin1(s.text));
            // setText() does not raise this signal, so it is emitted by hand to stand for leaving
            // the edit.
            emit e->editingFinished();
        } else {
            // Looked up as a plain QWidget because the steps mix radio and tool buttons; the cast
            // gives the click() they share.
            static_cast<QAbstractButton *>(org<QWidget>(s.button))->click();
        }
        EXPECT_EQ(grid->ColumnLayoutText(), QString::fromLatin1(s.layout));
    }
    // The moved column stays selected in the refilled list.
    EXPECT_EQ(lv->currentRow(), 1);
    EXPECT_EQ(lv->item(1)->text(), QStringLiteral("DESCR1 (Name)"));

    org<QPushButton>("org_close")->click();
    // A deferred delete waits for an event loop, and none is running here. Asking for this event
    // type by name carries it out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(grid->organizeDialog(), nullptr); // freed when closed
    EXPECT_EQ(grid->gridColumns()[1].Title, QStringLiteral("Name")); // kept
}

TEST_F(GridFixture, LayoutGoesToTheClipboardFromTheColumnList)
{
    twoColumns();
    QDialog *dlg = grid->CreateOrganizeColumns();
    dlg->show();
    auto *lv = org<QListWidget>("org_lv");
    // The slash copies the layout text as it is. The backslash copies one quoted piece per column,
    // joined with plus signs and without the quotes round the titles. The question mark shows the
    // layout in a message and leaves the clipboard alone.
    QTest::keyClick(lv, '/');
    EXPECT_EQ(QGuiApplication::clipboard()->text(), grid->ColumnLayoutText());
    QTest::keyClick(lv, '\\');
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("'ITEM,Item,64,0,Y,C;'+\n'DESCR1,Descr,250,1,N,L;'+\n"));
    QTest::keyClick(lv, '?');
    EXPECT_EQ(prompts.messages(), (QStringList{QStringLiteral("Column data saved to clipboard"),
                                               QStringLiteral("Separated column data saved to clipboard"),
                                               grid->ColumnLayoutText()}));
    ds->close();
    QTest::keyClick(lv, '/');
    // With the dataset closed the layout is empty, and that empty text replaces the earlier
    // clipboard content.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    dlg->close();
}

TEST_F(GridFixture, ResetAsksFirstAndReopensTheDataset)
{
    QDialog *dlg = grid->CreateOrganizeColumns();
    dlg->show();
    grid->moveGridColumn(0, 1);
    int opens = 0;
    // Set only now, so the opening done in SetUp is not counted.
    ds->afterOpen = [&](db::Dataset &) { ++opens; };
    prompts.no();
    org<QPushButton>("org_reset")->click();
    EXPECT_EQ(opens, 0);
    prompts.yes();
    org<QPushButton>("org_reset")->click();
    EXPECT_EQ(opens, 1);
    // Both answers were used up, so the question came on each click, also after the first refusal.
    EXPECT_TRUE(prompts.scriptDone());
    dlg->close();
}

TEST_F(GridFixture, BackslashOpensTheOrganizeDialog)
{
    bool seen = false;
    // The key press below returns only after the modal dialog has closed, so the look at it must
    // be queued first. It runs in the dialog's event loop, and reject() is what lets the test go
    // on.
    QTimer::singleShot(0, grid, [&] {
        seen = grid->organizeDialog() && grid->organizeDialog()->isVisible();
        if (grid->organizeDialog())
            grid->organizeDialog()->reject();
    });
    grid->setFocus();
    QTest::keyClick(grid, '\\');
    EXPECT_TRUE(seen);
}

TEST_F(GridFixture, CurrentAndCheckedRowsAreHighlightedWhileTheGridHasTheFocus)
{
    grid->SetSpecialOptions(grid->SpecialOptions() | rdgCheckboxes);
    grid->MultiSelect = true;
    const QColor highlight = grid->palette().color(QPalette::Highlight);
    // Samples a pixel just inside the lower right corner of the cell, away from the left-aligned
    // text, so the background colour is what gets compared.
    auto highlighted = [&](int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        const QImage shot = grid->viewport()->grab().toImage();
        return shot.pixelColor(cell.right() - 2, cell.bottom() - 2) == highlight;
    };
    ds->setRecNo(2);
    // Two different rows are set up: record 2 makes row 1 current, and row 3 is checked without
    // being current.
    grid->toggleRow(3);
    // Without the focus even the current row is plain; AlwaysShowSelection then brings back both
    // highlights, while row 0, neither current nor checked, stays plain.
    grid->clearFocus();
    EXPECT_FALSE(highlighted(1));
    grid->AlwaysShowSelection = true;
    EXPECT_TRUE(highlighted(1));
    EXPECT_TRUE(highlighted(3));
    EXPECT_FALSE(highlighted(0));
    // Without multi-selection a checked row is not highlighted.
    grid->MultiSelect = false;
    EXPECT_FALSE(highlighted(3));
    EXPECT_TRUE(highlighted(1));
}

TEST_F(GridFixture, DatasetDestroyedBeforeTheGridLeavesAnEmptyGrid)
{
    // The reverse of the order in TearDown. The grid must drop its link when the dataset goes, and
    // the later reset() there finds nothing left to delete.
    ds.reset();
    EXPECT_FALSE(grid->DataLinkActive());
    EXPECT_TRUE(grid->ColumnLayoutText().isEmpty());
    grid->viewport()->grab(); // paints without a dataset
    // No result is checked; the key press just has to get through without a dataset.
    QTest::keyClick(grid, Qt::Key_Space);
}
