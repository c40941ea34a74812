/*
 * A table view on a dataset that draws its own titles and cells unless DefaultDrawing is set.
 * m_columns holds the column definitions, and applyColumns() carries them to the model and the
 * view, so list index, model column and view column are the same number. The current row runs both
 * ways between view and dataset, with m_syncing keeping one direction from setting off the other.
 * Checked rows are remembered by their key values, not by row number. The "Organize Columns"
 * dialog edits m_columns through the same setters other code uses.
 */
#include "core/ui/rsdbgrid.h"

#include "core/db/currency.h"
#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/prompts.h"
#include "core/ui/dialogprompts.h"
#include "core/ui/imagelist.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <qdrawutil.h>

namespace pos {

namespace {

// The title row: painted by the grid, its presses handled by the grid.
class TitleBar : public QHeaderView
{
public:
    // Without mouse tracking the header would get moves only while a button is down, and no title
    // could turn hot. A header made by hand is not clickable until told so.
    explicit TitleBar(TrsDBGrid *grid)
        : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
    {
        setMouseTracking(true);
        setSectionsClickable(true);
        setHighlightSections(false);
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        // paintTitle() uses the dataset without testing it, so a grid without an open dataset must
        // take the platform's painting here.
        if (m_grid->DefaultDrawing || !m_grid->DataLinkActive()) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        m_grid->paintTitle(painter, rect, logicalIndex);
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // Near a border the press resizes the column.
        const int at = logicalIndexAt(e->position().toPoint());
        // Three pixels count as border. For a title from x = 100 with a width of 80 these are 100
        // to 103 and 177 to 179; a press there goes to QHeaderView, which does the resizing.
        const int x = int(e->position().x());
        const bool onBorder = at >= 0
            && (qAbs(x - (sectionViewportPosition(at) + sectionSize(at))) <= 3
                || qAbs(x - sectionViewportPosition(at)) <= 3);
        if (e->button() == Qt::LeftButton && !onBorder && m_grid->titleMousePress(e->position().toPoint()))
            return;
        QHeaderView::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Both get the release: the grid to end the pressed look, QHeaderView to end a resize.
        if (e->button() == Qt::LeftButton)
            m_grid->titleMouseRelease();
        QHeaderView::mouseReleaseEvent(e);
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        m_grid->titleMouseMove(e->position().toPoint());
        QHeaderView::mouseMoveEvent(e);
    }
    void leaveEvent(QEvent *e) override
    {
        m_grid->titleMouseLeave();
        QHeaderView::leaveEvent(e);
    }

private:
    TrsDBGrid *m_grid;
};

// Sends the painting of a cell either to the platform style or to the grid's paintDataCell(). The
// grid is its parent and so frees it, which setItemDelegate() would not do.
class CellPainter : public QStyledItemDelegate
{
public:
    explicit CellPainter(TrsDBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (m_grid->DefaultDrawing || !m_grid->DataLinkActive()) {
            // The platform grid aligns by the column.
            QStyleOptionViewItem opt(option);
            // Fills in text, font and state from the model first; the alignment must be set after
            // it or it would be overwritten.
            initStyleOption(&opt, index);
            const auto &cols = m_grid->gridColumns();
            if (index.column() < cols.size())
                opt.displayAlignment = cols[index.column()].Alignment | Qt::AlignVCenter;
            QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
            return;
        }
        m_grid->paintDataCell(painter, option.rect, index, option.state);
    }

private:
    TrsDBGrid *m_grid;
};

// Gives the x at which drawText() has to start, two pixels inside the edge. In a cell from 0 with
// a width of 100, a text 40 wide starts at 57 when aligned right, at 30 when centred and at 2
// otherwise.
int textX(const QRect &r, Qt::Alignment a, const QFontMetrics &fm, const QString &text)
{
    if (a & Qt::AlignRight)
        return r.right() - 2 - fm.horizontalAdvance(text);
    if (a & Qt::AlignHCenter)
        return r.left() + (r.width() - fm.horizontalAdvance(text)) / 2;
    return r.left() + 2;
}

// The letter for the column layout text; an alignment with neither the right nor the centre bit
// counts as left.
QString alignmentLetter(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return QStringLiteral("R");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("C");
    return QStringLiteral("L");
}

} // namespace

TrsDBGrid::TrsDBGrid(QWidget *parent)
    : QTableView(parent)
    , m_options(rdgFlatLook | rdgForceRowSelect | rdgTitleButtons | rdgHotTrack)
{
    // Comes first, since the calls on horizontalHeader() below must reach this header and not the
    // one QTableView made.
    setHorizontalHeader(new TitleBar(this));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->hide(); // no indicator column
    setShowGrid(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own selection is off: in row mode paintDataCell() decides the highlight from the
    // dataset's record and the checked rows.
    setSelectionMode(QAbstractItemView::NoSelection);
    setItemDelegate(new CellPainter(this));
    // Moves over the cells must arrive with no button down too, as they take the hot colour off
    // the titles.
    setMouseTracking(true);
}

TrsDBGrid::~TrsDBGrid()
{
    // Deleted here, while the members still exist: the dialog's destroyed handler writes to the
    // org_ pointers, and as a mere child the dialog would go only after them.
    delete m_orgForm;
}

// Uses the prompts set from outside if there are some, otherwise dialogs of its own, made on first
// need and kept for later calls.
Prompts &TrsDBGrid::prompts()
{
    if (m_prompts)
        return *m_prompts;
    if (!m_ownPrompts)
        m_ownPrompts = std::make_unique<DialogPrompts>(this);
    return *m_ownPrompts;
}

// --- data ---------------------------------------------------------------------

void TrsDBGrid::setDataSet(db::Dataset *dataset)
{
    if (m_model) {
        // The view lets go of the model before it is deleted.
        setModel(nullptr);
        delete m_model;
        m_model = nullptr;
    }
    // Cuts the old dataset's connections to the grid, or its signals would go on moving the row
    // and changing the columns.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    // The marks are key values of the old dataset and mean nothing in another.
    m_selectedRows.clear();
    if (dataset) {
        m_model = new db::DatasetModel(dataset, this);
        m_model->setEditable(false);
        // setModel() makes a new selection model, so the connection below has to be made after it,
        // for every new dataset.
        setModel(m_model);
        // Moving in the grid moves the current record, as the platform grid does.
        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &cur) {
                    if (m_syncing || !m_dataset || !m_dataset->isOpen() || !cur.isValid())
                        return;
                    // View rows count from 0 and records from 1: row 4 is record 5. The test
                    // spares the dataset a move to the record it is already on.
                    if (m_dataset->recNo() != cur.row() + 1) {
                        // While this is set followDatasetRow() returns at once, so the dataset's
                        // currentChanged does not set the view's row a second time.
                        m_syncing = true;
                        m_dataset->setRecNo(cur.row() + 1);
                        m_syncing = false;
                    }
                    // The highlight covers a whole row and is painted from recNo(), so the cells
                    // of the old and the new row both need painting.
                    viewport()->update();
                });
        connect(dataset, &db::Dataset::dataReset, this, &TrsDBGrid::datasetReset);
        connect(dataset, &db::Dataset::currentChanged, this, &TrsDBGrid::followDatasetRow);
        connect(dataset, &db::Dataset::rowChanged, viewport(), qOverload<>(&QWidget::update));
        // Drops the model and the pointer when the dataset goes before the grid.
        connect(dataset, &QObject::destroyed, this, [this] { setDataSet(nullptr); });
    }
    // Also called without a dataset: the default columns are then emptied.
    rebuildColumns();
}

db::Dataset *TrsDBGrid::dataSet() const
{
    return m_dataset;
}

void TrsDBGrid::datasetReset()
{
    // Default columns are made again only when the field names or their order differ. A dataset
    // opened again with the same fields keeps its titles, widths and hidden columns, and so does a
    // column list set from outside, whatever the fields are.
    if (m_defaultColumns && m_dataset
        && QStringList([this] {
               QStringList names;
               for (const TColumn &c : m_columns)
                   names << c.FieldName;
               return names;
           }()) != m_dataset->fieldNames()) {
        rebuildColumns();
        return;
    }
    applyColumns();
}

void TrsDBGrid::rebuildColumns()
{
    // Default columns are one for each field in field order, titled with the field's name. A list
    // given by setGridColumns(), or changed by moveGridColumn(), is left as it is.
    if (m_defaultColumns) {
        m_columns.clear();
        if (m_dataset) {
            const QStringList names = m_dataset->fieldNames();
            for (const QString &name : names) {
                TColumn c;
                c.FieldName = name;
                c.Title = name;
                c.Alignment = fieldAlignment(name);
                m_columns.append(c);
            }
        }
    }
    applyColumns();
}

// Carries m_columns to the model and the view. Without a model it does nothing; the definitions
// wait in m_columns until setDataSet() calls it again.
void TrsDBGrid::applyColumns()
{
    if (!m_model)
        return;
    QStringList fields;
    for (const TColumn &c : std::as_const(m_columns))
        fields << c.FieldName;
    // Changing the model's columns can move the view's current row; the flag keeps such a move
    // from reaching the dataset.
    m_syncing = true;
    // The fields are set before the loop, so that column i of the model is m_columns[i] when its
    // width and visibility are applied.
    if (m_model->columns() != fields)
        m_model->setColumns(fields);
    for (int i = 0; i < m_columns.size(); ++i) {
        m_model->setHeader(m_columns[i].FieldName, m_columns[i].Title);
        setColumnHidden(i, !m_columns[i].Visible);
        setColumnWidth(i, m_columns[i].Width);
    }
    m_syncing = false;
    // Must come after m_syncing is cleared, since it returns at once while the flag is set.
    followDatasetRow();
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

// Brings the view to the dataset's current record. The current column is kept, or 0 is taken when
// there is none yet, and a negative row from the model leaves the view where it is.
void TrsDBGrid::followDatasetRow()
{
    if (!m_model || m_syncing)
        return;
    const int row = m_model->currentRow();
    m_syncing = true;
    const QModelIndex cur = currentIndex();
    if (row >= 0)
        setCurrentIndex(m_model->index(row, cur.isValid() ? cur.column() : 0));
    m_syncing = false;
    viewport()->update();
}

// From here on the columns are the caller's own: m_defaultColumns is off, and a reset of the
// dataset no longer rebuilds them.
void TrsDBGrid::setGridColumns(const QList<TColumn> &columns)
{
    m_defaultColumns = false;
    m_columns = columns;
    applyColumns();
}

// Gives the first column with exactly this field name, letter case included, or -1.
int TrsDBGrid::columnIndexOf(const QString &fieldName) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].FieldName == fieldName)
            return i;
    }
    return -1;
}

// Kept under the upper-case name, so TOTAL and Total are the same field here. The grid's own
// painting goes by this and not by TColumn::Alignment.
void TrsDBGrid::setFieldAlignment(const QString &fieldName, Qt::Alignment alignment)
{
    m_fieldAlignment.insert(fieldName.toUpper(), alignment);
    viewport()->update();
}

// An alignment set for the field comes first. Otherwise the first record decides: a numeric value
// there aligns the field right, while other values, an unknown field or a dataset without records
// give left.
Qt::Alignment TrsDBGrid::fieldAlignment(const QString &fieldName) const
{
    const auto it = m_fieldAlignment.constFind(fieldName.toUpper());
    if (it != m_fieldAlignment.constEnd())
        return *it;
    if (m_dataset && m_dataset->isOpen() && m_dataset->recordCount() > 0) {
        const int col = m_dataset->fieldIndex(fieldName);
        if (col >= 0 && pos::isNumericValue(m_dataset->valueAt(0, col)))
            return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

void TrsDBGrid::moveGridColumn(int from, int to)
{
    if (from < 0 || from >= m_columns.size() || to < 0 || to >= m_columns.size() || from == to)
        return;
    // Moving 3 to 1 turns A B C D into A D B C. The columns stop being default ones, or the next
    // reset of the dataset could bring back the field order.
    m_columns.move(from, to);
    m_defaultColumns = false;
    applyColumns();
}

// Like the other column setters it ignores an index outside the list and changes both the
// definition and the view. With the view alone changed, the next applyColumns() would put the old
// width back.
void TrsDBGrid::setGridColumnWidth(int column, int width)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].Width = width;
    setColumnWidth(column, width);
}

void TrsDBGrid::setGridColumnVisible(int column, bool visible)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].Visible = visible;
    setColumnHidden(column, !visible);
}

void TrsDBGrid::setGridColumnTitle(int column, const QString &title)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].Title = title;
    if (m_model)
        m_model->setHeader(m_columns[column].FieldName, title);
    InvalidateTitle(column);
}

// Serves the platform painting, the layout text and the dialog; when the grid paints by itself,
// fieldAlignment() decides instead.
void TrsDBGrid::setGridColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].Alignment = alignment;
    viewport()->update();
}

// --- properties -------------------------------------------------------------------

void TrsDBGrid::SetSpecialOptions(TrsDBGridOptions options)
{
    m_options = options;
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void TrsDBGrid::SetCheckField(const QString &field)
{
    m_checkField = field;
    viewport()->update();
}

void TrsDBGrid::SetSelectedColumn(int column)
{
    m_selectedColumn = column;
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void TrsDBGrid::SetImages(TImageList *images)
{
    m_images = images; // forgotten when the list is destroyed
    viewport()->update();
}

void TrsDBGrid::setTitlesVisible(bool visible)
{
    horizontalHeader()->setVisible(visible);
}

bool TrsDBGrid::titlesVisible() const
{
    // isHidden() tells whether the titles were switched off; isVisible() would also be false as
    // long as the grid itself is not shown.
    return !horizontalHeader()->isHidden();
}

// --- selected rows ---------------------------------------------------------------

void TrsDBGrid::clearSelectedRows()
{
    m_selectedRows.clear();
    viewport()->update();
}

// Identifies a record by its values: those of the key fields, or of all fields when the dataset
// names no key. With the key ID, the record with ID 17 has the mark [17] on whatever row it
// stands. Without a key, records equal in all fields share one mark and are checked together. A
// row outside the dataset gives an empty mark.
TBookmark TrsDBGrid::bookmarkAt(int row) const
{
    if (!DataLinkActive() || row < 0 || row >= m_dataset->recordCount())
        return {};
    // A record being inserted has no bookmark yet.
    if (m_dataset->state() == db::Dataset::State::Insert && row == m_dataset->recNo() - 1)
        return {};
    QStringList key = m_dataset->keyFields();
    if (key.isEmpty())
        key = m_dataset->fieldNames();
    TBookmark mark;
    for (const QString &name : std::as_const(key))
        mark << m_dataset->valueAt(row, m_dataset->fieldIndex(name));
    return mark;
}

bool TrsDBGrid::isRowChecked(int row) const
{
    const TBookmark mark = bookmarkAt(row);
    // A row without a bookmark never counts as checked.
    return !mark.isEmpty() && m_selectedRows.contains(mark);
}

bool TrsDBGrid::toggleRow(int row)
{
    const TBookmark mark = bookmarkAt(row);
    if (mark.isEmpty())
        return false;
    // removeOne() tells whether the mark was there; if not, it is added, so the list holds a mark
    // at most once. False is returned only for a row without a bookmark, and callers then skip the
    // repaint.
    if (!m_selectedRows.removeOne(mark))
        m_selectedRows.append(mark);
    return true;
}

// --- operations --------------------------------------------------------------------

bool TrsDBGrid::DataLinkActive() const
{
    return m_dataset && m_dataset->isOpen();
}

bool TrsDBGrid::HasRecords() const
{
    return DataLinkActive() && !m_dataset->isEmpty();
}

bool TrsDBGrid::CurrentRowChecked() const
{
    return MultiSelect && DataLinkActive() && isRowChecked(m_dataset->recNo() - 1);
}

QRect TrsDBGrid::CheckBoxRect(const QRect &cell) const
{
    // A 13-pixel square in the middle: in a cell of 60 x 19 at 0,0 it starts at 23,3.
    return QRect(cell.left() + (cell.width() - 13) / 2, cell.top() + (cell.height() - 13) / 2, 13, 13);
}

QString TrsDBGrid::ColumnLayoutText() const
{
    if (!DataLinkActive())
        return {};
    QString text;
    for (int i = 0; i < m_columns.size(); ++i) {
        const TColumn &c = m_columns[i];
        // Field, quoted title, width, position, visible and alignment, closed by a semicolon, as
        // in DESCR,"Description",120,0,Y,L; for the first column.
        text += QStringLiteral("%1,\"%2\",%3,%4,%5,%6;")
                    .arg(c.FieldName, c.Title)
                    .arg(c.Width)
                    .arg(i)
                    .arg(c.Visible ? QStringLiteral("Y") : QStringLiteral("N"), alignmentLetter(c.Alignment));
    }
    return text;
}

// A negative column means none, so callers can pass m_hotColumn or m_selectedColumn unchecked. The
// whole title row is repainted, not the one title.
void TrsDBGrid::InvalidateTitle(int column)
{
    if (column < 0)
        return;
    horizontalHeader()->viewport()->update();
}

void TrsDBGrid::InvalidateColumnCell(int column, int row)
{
    // The keyboard path passes -1 when no column shows the check field; nothing is repainted then.
    if (!m_model || column < 0 || row < 0)
        return;
    viewport()->update(visualRect(m_model->index(row, column)));
}

// --- painting ------------------------------------------------------------------------

void TrsDBGrid::paintTitle(QPainter *painter, const QRect &cellRect, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return;
    const TColumn &col = m_columns[column];
    if (m_dataset->fieldIndex(col.FieldName) < 0)
        return; // a column without a field is not painted
    QRect r = cellRect;
    // With grid lines on, the title grows one pixel to the right and down, over the line.
    if (m_options & rdgFlatLook) {
        if (showGrid())
            r.adjust(0, 0, 1, 1);
    }
    painter->save();
    painter->fillRect(r, palette().color(QPalette::Button));
    if (m_options & rdgForceHeaderLines) {
        painter->setPen(Qt::black);
        // drawRect() with a one-pixel pen reaches one pixel beyond the rectangle's size, so it is
        // given one less each way to stay inside.
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        if (!showGrid())
            r.adjust(0, 0, -1, -1);
    }
    const bool pressed = column == m_pressedColumn;
    qDrawShadePanel(painter, r, palette(), pressed, 1);

    QFont font = horizontalHeader()->font();
    if ((m_options & rdgBoldTitle) && column == m_selectedColumn)
        font.setBold(true);
    painter->setFont(font);
    QColor color = palette().color(QPalette::ButtonText);
    if ((m_options & rdgHotTrack) && column == m_hotColumn)
        color = HotTrackColor;
    painter->setPen(color);
    const QFontMetrics fm(font);
    int x = textX(r, fieldAlignment(col.FieldName), fm, col.Title);
    // drawText() takes the baseline, so the font's ascent is added: with the top at 0 and an
    // ascent of 12 the text goes to 14, or to 15 in a pressed title.
    int y = r.top() + 2 + fm.ascent();
    if (pressed) {
        x += 1;
        y += 1;
    }
    if (!showGrid()) {
        x -= 1;
        y -= 1;
    }
    // Keeps a long title from running into its neighbour; restore() takes the clip off again.
    painter->setClipRect(r);
    painter->drawText(x, y, col.Title);
    painter->restore();
}

void TrsDBGrid::paintDataCell(QPainter *painter, const QRect &rect, const QModelIndex &index,
                              QStyle::State state) const
{
    const int column = index.column();
    const int row = index.row();
    if (column < 0 || column >= m_columns.size())
        return;
    const TColumn &col = m_columns[column];
    const int field = m_dataset->fieldIndex(col.FieldName);
    if (field < 0)
        return;
    QString text = index.data(Qt::DisplayRole).toString();

    bool selected;
    // In row mode the current record is highlighted, and with MultiSelect the checked rows too:
    // recNo() 3 lights row 2. This holds while the grid has the focus or AlwaysShowSelection is
    // set. A record still being inserted has no bookmark and is not highlighted.
    if (m_options & rdgForceRowSelect) {
        const bool rowMarked = row == m_dataset->recNo() - 1 || (MultiSelect && isRowChecked(row));
        selected = rowMarked && (hasFocus() || AlwaysShowSelection) && !bookmarkAt(row).isEmpty();
    } else {
        selected = state & QStyle::State_Selected;
    }
    painter->save();
    QFont font = this->font();
    // Background and text colour are settled before OnDrawColumnCell runs; what it can still
    // affect below is the font, the text and the image.
    painter->fillRect(rect, palette().color(selected ? QPalette::Highlight : QPalette::Base));
    QColor textColor = palette().color(selected ? QPalette::HighlightedText : QPalette::Text);

    // Stays -1, which means no image, unless OnDrawColumnCell chooses one.
    int imageIndex = -1;
    if (OnDrawColumnCell) {
        // The view's own state knows nothing of the row highlight, so the handler is told about it
        // here.
        QStyle::State cellState = state;
        if (selected)
            cellState |= QStyle::State_Selected;
        OnDrawColumnCell(const_cast<TrsDBGrid *>(this), col, row, rect, cellState, font, text, imageIndex);
    }
    const bool checkColumn = (m_options & rdgCheckboxes) && col.FieldName == m_checkField;
    // The check column shows a box in place of its text, and nothing at all for a record without a
    // bookmark.
    if (checkColumn) {
        if (!bookmarkAt(row).isEmpty())
            DrawCheckBox(painter, rect, isRowChecked(row));
    }
    const bool image = DrawColumnImage(painter, rect, imageIndex);
    if (!checkColumn) {
        painter->setFont(font);
        painter->setPen(textColor);
        const QFontMetrics fm(font);
        int x = textX(rect, fieldAlignment(col.FieldName), fm, text);
        // Makes room for the image: with one 16 pixels wide a left-aligned text starts 2 + 16 + 2
        // = 20 pixels from the cell's edge.
        if (image)
            x += m_images->width() + 2;
        painter->setClipRect(rect);
        painter->drawText(x, rect.top() + 2 + fm.ascent(), text);
    }
    painter->restore();
}

void TrsDBGrid::DrawCheckBox(QPainter *painter, const QRect &cell, bool checked) const
{
    const QRect box = CheckBoxRect(cell);
    painter->fillRect(box, palette().color(QPalette::Base));
    painter->setPen(palette().color(QPalette::Dark));
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    if (checked) {
        // Three pixels inside the 13-pixel box leave a 7 x 7 field for the tick. Counted from the
        // box's corner it runs from 3,6 down to 5,9 and up to 9,3.
        const QRect in = box.adjusted(3, 3, -3, -3);
        QPen pen(Qt::black);
        pen.setWidth(2);
        painter->setPen(pen);
        const QPoint a(in.left(), in.top() + in.height() / 2);
        const QPoint b(in.left() + in.width() / 3, in.bottom());
        const QPoint c(in.right(), in.top());
        painter->drawLine(a, b);
        painter->drawLine(b, c);
    }
}

// Returns whether something was drawn, and paintDataCell() shifts the text accordingly. Without an
// image list, or with an index outside it, there is no image.
bool TrsDBGrid::DrawColumnImage(QPainter *painter, const QRect &cell, int imageIndex) const
{
    if (imageIndex < 0 || !m_images || imageIndex >= m_images->count())
        return false;
    painter->drawPixmap(cell.left() + 2, cell.top(), m_images->image(imageIndex));
    return true;
}

// --- mouse and keys -------------------------------------------------------------------

bool TrsDBGrid::titleMousePress(const QPoint &pos)
{
    // True means the grid has taken the press and QHeaderView must not see it; false leaves the
    // press to the header. The grid takes it only with an open dataset, title buttons on and a
    // column that is not already pressed.
    if (!DataLinkActive())
        return false;
    const int column = horizontalHeader()->logicalIndexAt(pos);
    if (column < 0 || column >= m_columns.size())
        return false;
    if (!(m_options & rdgTitleButtons) || column == m_pressedColumn)
        return false;
    // The title that was bold until now has to be repainted without it.
    if ((m_options & rdgBoldTitle) && m_selectedColumn >= 0 && m_selectedColumn != column)
        InvalidateTitle(m_selectedColumn);
    m_selectedColumn = column;
    m_pressedColumn = column;
    InvalidateTitle(column);
    return true;
}

void TrsDBGrid::titleMouseRelease()
{
    if (!DataLinkActive() || m_pressedColumn < 0)
        return;
    const int was = m_pressedColumn;
    m_pressedColumn = -1;
    InvalidateTitle(was);
}

void TrsDBGrid::titleMouseMove(const QPoint &pos)
{
    const int column = horizontalHeader()->logicalIndexAt(pos);
    // Repaints only when the pointer reaches another title: the old one, if there was one, and
    // then the new one.
    if (column >= 0 && column < m_columns.size()) {
        if (column != m_hotColumn) {
            InvalidateTitle(m_hotColumn);
            m_hotColumn = column;
            InvalidateTitle(column);
        }
    } else if (m_hotColumn >= 0) {
        const int was = m_hotColumn;
        m_hotColumn = -1;
        InvalidateTitle(was);
    }
}

void TrsDBGrid::titleMouseLeave()
{
    CMMouseLeave();
}

// Shared by the title row and the cells: whichever sees the pointer away from the titles calls it.
// With no hot column it costs nothing, so calling it on each mouse move is fine.
void TrsDBGrid::CMMouseLeave()
{
    if (m_hotColumn >= 0) {
        const int was = m_hotColumn;
        m_hotColumn = -1;
        InvalidateTitle(was);
    }
}

void TrsDBGrid::mousePressEvent(QMouseEvent *event)
{
    // Row and column are taken before QTableView handles the press, as that can move the current
    // record and scroll the view. The check box is toggled afterwards, on the row that was really
    // hit.
    const QPoint pos = event->position().toPoint();
    const int column = columnAt(pos.x());
    const int row = rowAt(pos.y());
    const bool checkColumn = event->button() == Qt::LeftButton && DataLinkActive()
        && (m_options & rdgCheckboxes) && column >= 0 && column < m_columns.size()
        && m_columns[column].FieldName == m_checkField;
    QTableView::mousePressEvent(event);
    if (checkColumn && row >= 0) {
        if (toggleRow(row))
            InvalidateColumnCell(column, row);
    }
}

void TrsDBGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
}

void TrsDBGrid::mouseMoveEvent(QMouseEvent *event)
{
    // Below the titles no column is hot.
    CMMouseLeave();
    QTableView::mouseMoveEvent(event);
}

void TrsDBGrid::leaveEvent(QEvent *event)
{
    CMMouseLeave();
    QTableView::leaveEvent(event);
}

void TrsDBGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    focusChanged();
}

void TrsDBGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    focusChanged();
}

// Only row mode without AlwaysShowSelection paints differently with the focus, so other settings
// need no repaint here.
void TrsDBGrid::focusChanged()
{
    if ((m_options & rdgForceRowSelect) && !AlwaysShowSelection)
        viewport()->update();
}

void TrsDBGrid::keyPressEvent(QKeyEvent *event)
{
    if (!DataLinkActive()) {
        event->accept(); // dropped
        return;
    }
    // Compared by the text typed and not by the key code, as the backslash sits on different keys
    // on different keyboards.
    if (event->text() == QLatin1String("\\")) {
        ShowOrganizeColumns();
        QTableView::keyPressEvent(event);
        return;
    }
    // Space toggles the current record's check. It is taken even when there are no records, so
    // QTableView does not act on it in a grid with check boxes.
    if (event->key() == Qt::Key_Space && (m_options & rdgCheckboxes)) {
        if (HasRecords()) {
            const int row = m_dataset->recNo() - 1;
            if (toggleRow(row)) {
                int column = -1;
                for (int i = 0; i < m_columns.size(); ++i) {
                    if (m_columns[i].FieldName == m_checkField)
                        column = i;
                }
                InvalidateColumnCell(column, row);
            }
        }
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// --- "Organize Columns" ---------------------------------------------------------------

QDialog *TrsDBGrid::CreateOrganizeColumns()
{
    // The earlier dialog must go before the new widgets are made: its destroyed handler sets the
    // org_ pointers to null and would wipe out the new ones.
    delete m_orgForm;
    auto *form = new QDialog(this, Qt::Dialog);
    m_orgForm = form;
    form->setObjectName(QStringLiteral("org_form"));
    form->setWindowTitle(QCoreApplication::translate("TRSDBGrid", "Organize Columns"));
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setFont(QFont(QStringLiteral("MS Sans Serif")));
    form->resize(283, 330);

    auto *layout = new QVBoxLayout(form);
    for (const char *line : {"Check the columns you would like visible in this view.",
                             "Use the up and down arrows to reorganize columns.",
                             "You can also customize the width and display name."})
        layout->addWidget(new QLabel(QString::fromLatin1(line), form));

    org_lv = new QListWidget(form);
    org_lv->setObjectName(QStringLiteral("org_lv"));
    org_lv->setSelectionMode(QAbstractItemView::SingleSelection);
    org_lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sends the list's key presses through eventFilter(), which handles the keys that copy the
    // column layout.
    org_lv->installEventFilter(this);
    layout->addWidget(org_lv);

    auto *row1 = new QHBoxLayout;
    auto *up = new QToolButton(form);
    // The object names are not mere labels: OrganizeColumnsChange() tells by them which control
    // was used.
    up->setObjectName(QStringLiteral("org_up"));
    up->setArrowType(Qt::UpArrow);
    auto *down = new QToolButton(form);
    down->setObjectName(QStringLiteral("org_down"));
    down->setArrowType(Qt::DownArrow);
    auto *widthLabel = new QLabel(QCoreApplication::translate("TRSDBGrid", "Column &Width (in pixels)"), form);
    org_width = new QLineEdit(form);
    org_width->setObjectName(QStringLiteral("org_width"));
    widthLabel->setBuddy(org_width);
    row1->addWidget(up);
    row1->addWidget(down);
    row1->addWidget(widthLabel);
    row1->addWidget(org_width);
    layout->addLayout(row1);

    auto *row2 = new QHBoxLayout;
    auto *displayLabel = new QLabel(QCoreApplication::translate("TRSDBGrid", "&Display Name"), form);
    org_display = new QLineEdit(form);
    org_display->setObjectName(QStringLiteral("org_display"));
    displayLabel->setBuddy(org_display);
    row2->addWidget(displayLabel);
    row2->addWidget(org_display);
    layout->addLayout(row2);

    auto *row3 = new QHBoxLayout;
    org_alignl = new QRadioButton(QCoreApplication::translate("TRSDBGrid", "Align &left"), form);
    org_alignl->setObjectName(QStringLiteral("org_alignl"));
    org_alignr = new QRadioButton(QCoreApplication::translate("TRSDBGrid", "Align &right"), form);
    org_alignr->setObjectName(QStringLiteral("org_alignr"));
    org_alignc = new QRadioButton(QCoreApplication::translate("TRSDBGrid", "Align &center"), form);
    org_alignc->setObjectName(QStringLiteral("org_alignc"));
    row3->addWidget(org_alignl);
    row3->addWidget(org_alignr);
    row3->addWidget(org_alignc);
    layout->addLayout(row3);

    auto *line = new QFrame(form);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);

    auto *row4 = new QHBoxLayout;
    auto *reset = new QPushButton(QCoreApplication::translate("TRSDBGrid", "&Reset All"), form);
    reset->setObjectName(QStringLiteral("org_reset"));
    auto *close = new QPushButton(QCoreApplication::translate("TRSDBGrid", "Close"), form);
    close->setObjectName(QStringLiteral("org_close"));
    row4->addWidget(reset);
    row4->addStretch();
    row4->addWidget(close);
    layout->addLayout(row4);

    // With click focus the Tab key stays among the list and the two text fields, while a click
    // still takes the focus from a field, so that its editingFinished is sent and its value
    // applied.
    for (QWidget *w : std::initializer_list<QWidget *>{up, down, org_alignl, org_alignr, org_alignc, reset, close})
        w->setFocusPolicy(Qt::ClickFocus);
    // Otherwise Enter in a text field would press one of these buttons.
    reset->setAutoDefault(false);
    close->setAutoDefault(false);

    connect(close, &QPushButton::clicked, form, &QDialog::reject);
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{up, down, org_alignl, org_alignr, org_alignc, reset})
        connect(b, &QAbstractButton::clicked, this, [this, b] { OrganizeColumnsChange(b); });
    connect(org_width, &QLineEdit::editingFinished, this, [this] { OrganizeColumnsChange(org_width); });
    connect(org_display, &QLineEdit::editingFinished, this, [this] { OrganizeColumnsChange(org_display); });
    connect(org_lv, &QListWidget::itemChanged, this, [this] { OrganizeListChanged(); });
    connect(org_lv, &QListWidget::currentRowChanged, this, [this] { OrganizeListChanged(); });
    // The dialog deletes itself on closing; the null pointers tell the methods below that it is
    // gone.
    connect(form, &QObject::destroyed, this, [this] {
        org_lv = nullptr;
        org_width = org_display = nullptr;
        org_alignl = org_alignr = org_alignc = nullptr;
    });

    FillColumnList();
    ScaleOrganizeDialog();
    return form;
}

// Shows the dialog in the middle of its screen and waits until it is closed. The form deletes
// itself then and must not be used after exec().
void TrsDBGrid::ShowOrganizeColumns()
{
    QDialog *form = CreateOrganizeColumns();
    if (QScreen *screen = form->screen())
        form->move(screen->geometry().center() - form->rect().center());
    form->exec();
}

void TrsDBGrid::ScaleOrganizeDialog()
{
    if (!m_orgForm)
        return;
    const QScreen *screen = m_orgForm->screen();
    const int dpi = screen ? int(screen->logicalDotsPerInch()) : 96;
    if (dpi > 96) {
        // Whole percent: 120 dpi gives 125, and the dialog becomes 353 x 412. At 96 dpi or less it
        // keeps its size.
        const int percent = dpi * 100 / 96;
        m_orgForm->resize(283 * percent / 100, 330 * percent / 100);
    }
}

void TrsDBGrid::FillColumnList()
{
    if (!org_lv)
        return;
    // Clearing and filling the list sends change signals; with the flag set OrganizeListChanged()
    // ignores them instead of taking them for the user's doing.
    m_filling = true;
    org_lv->clear();
    for (const TColumn &c : std::as_const(m_columns)) {
        // One line for each column, hidden ones included, in the order of m_columns, so a list row
        // is also a column index.
        auto *item = new QListWidgetItem(QStringLiteral("%1 (%2)").arg(c.FieldName, c.Title), org_lv);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(c.Visible ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
}

int TrsDBGrid::selectedListColumn() const
{
    if (!org_lv)
        return -1;
    const QListWidgetItem *item = org_lv->currentItem();
    // The current item counts only if it is selected as well; otherwise -1, and the buttons do
    // nothing.
    return item && item->isSelected() ? org_lv->row(item) : -1;
}

void TrsDBGrid::OrganizeListChanged()
{
    if (m_filling || !org_lv)
        return;
    const int column = org_lv->currentRow();
    if (column < 0 || column >= m_columns.size())
        return;
    // The tick in the list goes to the grid first; after that the column's values go to the fields
    // below.
    setGridColumnVisible(column, org_lv->item(column)->checkState() == Qt::Checked);
    const TColumn &c = m_columns[column];
    // setText() does not send editingFinished, nor setChecked() clicked, so filling the fields
    // does not come back as a change.
    org_width->setText(QString::number(c.Width));
    org_display->setText(c.Title);
    if (c.Alignment & Qt::AlignRight)
        org_alignr->setChecked(true);
    else if (c.Alignment & Qt::AlignHCenter)
        org_alignc->setChecked(true);
    else
        org_alignl->setChecked(true);
}

void TrsDBGrid::OrganizeColumnsChange(QObject *sender)
{
    if (!org_lv)
        return;
    const QString name = sender->objectName();
    // Handled before a column is looked for, as it needs none. Answering no leaves dataset and
    // list alone.
    if (name == QLatin1String("org_reset")) {
        if (!prompts().askYesNo(QCoreApplication::translate("TRSDBGrid", "Do you want to reset all customized display options for this view?")))
            return;
        if (m_dataset) {
            m_dataset->close();
            m_dataset->open();
        }
        FillColumnList();
        org_lv->setFocus();
        return;
    }
    int column = selectedListColumn();
    if (column < 0)
        return;
    if (name == QLatin1String("org_up")) {
        // The index moves with the column, so the same column is selected again below: column 3
        // moved up is then column 2. The first column stays where it is, as does the last one on
        // the way down.
        if (column > 0) {
            moveGridColumn(column, column - 1);
            --column;
        }
    } else if (name == QLatin1String("org_down")) {
        if (column < m_columns.size() - 1) {
            moveGridColumn(column, column + 1);
            ++column;
        }
    } else if (name == QLatin1String("org_width")) {
        bool ok = false;
        // Text that is not a whole number changes nothing, and OrganizeListChanged() below puts
        // the old width back in the field.
        const int width = org_width->text().trimmed().toInt(&ok);
        if (ok)
            setGridColumnWidth(column, width);
    } else if (name == QLatin1String("org_display")) {
        setGridColumnTitle(column, org_display->text());
    } else if (name == QLatin1String("org_alignl")) {
        setGridColumnAlignment(column, Qt::AlignLeft);
    } else if (name == QLatin1String("org_alignr")) {
        setGridColumnAlignment(column, Qt::AlignRight);
    } else if (name == QLatin1String("org_alignc")) {
        setGridColumnAlignment(column, Qt::AlignHCenter);
    }
    // Titles and order may have changed, so the list is filled anew, which also loses the selected
    // row.
    FillColumnList();
    m_filling = true; // selecting is no change of the column
    org_lv->setCurrentRow(column);
    m_filling = false;
    // Called by hand, because the selection just made was kept silent by m_filling and the fields
    // still have to show the column's values.
    OrganizeListChanged();
    org_lv->setFocus();
    org_lv->scrollToItem(org_lv->item(column));
}

void TrsDBGrid::CopyColumnLayout(int key)
{
    // Empty when the dataset is not open.
    const QString layout = ColumnLayoutText();
    if (key == '/') {
        QGuiApplication::clipboard()->setText(layout);
        prompts().showMessage(QCoreApplication::translate("TRSDBGrid", "Column data saved to clipboard"));
    } else if (key == '\\') {
        QString lines;
        const QStringList fields = SplitQuoted(layout, QLatin1Char(';'));
        // Puts each part on a line of its own as a quoted piece of text to be joined, such as
        // 'DESCR,"Description",120,0,Y,L;'+ for one column.
        for (const QString &f : fields)
            lines += QLatin1Char('\'') + f + QStringLiteral(";'+") + QLatin1Char('\n');
        QGuiApplication::clipboard()->setText(lines);
        prompts().showMessage(QCoreApplication::translate("TRSDBGrid", "Separated column data saved to clipboard"));
    } else if (key == '?') {
        prompts().showMessage(layout);
    }
}

bool TrsDBGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == org_lv && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // True stops the key here, or the list would also use it to search its items. Other keys
        // go on as usual.
        if (text == QLatin1String("/") || text == QLatin1String("\\") || text == QLatin1String("?")) {
            CopyColumnLayout(text.at(0).unicode());
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace pos
