/*
 * Draws dataset rows as cards in an icon-mode list and keeps the list's current item and the
 * dataset's current record in step. Clicks and selection moves set the dataset's record, and the
 * dataset's signals move the list in turn. Records count from 1 and rows from 0. The delegate
 * reads the card text straight from the dataset at paint time, not through the model.
 */
#include "core/ui/cardgrid.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace pos {

namespace {
class CardPainter : public QStyledItemDelegate
{
public:
    explicit CardPainter(TCardGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The view uses one painter for its items, so the pen and brush set here must not leak
        // into the next card.
        painter->save();
        const QRect r = option.rect.adjusted(3, 3, -3, -3);
        const bool current = option.state & QStyle::State_Selected;
        const QPalette &pal = option.palette;
        painter->setPen(pal.color(QPalette::Mid));
        painter->setBrush(pal.color(current ? QPalette::Highlight : QPalette::Button));
        painter->drawRoundedRect(r, 6, 6);
        painter->setPen(pal.color(current ? QPalette::HighlightedText : QPalette::ButtonText));
        painter->drawText(r.adjusted(6, 4, -6, -4), Qt::AlignCenter | Qt::TextWordWrap,
                          m_grid->cardText(index.row()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return m_grid->gridSize() - QSize(2, 2);
    }

private:
    TCardGrid *m_grid;
};
} // namespace

TCardGrid::TCardGrid(QWidget *parent)
    : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setItemDelegate does not take ownership; the grid frees the painter because it is its
    // QObject parent.
    setItemDelegate(new CardPainter(this));
    QFont f = font();
    // pointSize is -1 for a font sized in pixels, which also ends up as 14 here.
    f.setPointSize(qMax(f.pointSize(), 14));
    setFont(f);
    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (!index.isValid())
            return;
        // The record is set before cardClicked goes out, so listeners find an open dataset already
        // on the touched row: row 0 is record 1.
        if (m_dataset && m_dataset->isOpen())
            m_dataset->setRecNo(index.row() + 1);
        emit cardClicked(index.row());
    });
}

void TCardGrid::setDataSet(db::Dataset *dataset)
{
    // The view lets go of the old model before it is deleted.
    setModel(nullptr);
    delete m_model;
    m_model = nullptr;
    m_dataset = dataset;
    if (dataset) {
        m_model = new db::DatasetModel(dataset, this);
        m_model->setEditable(false);
        setModel(m_model);
        // setModel creates a new selection model, so this connection has to come after it and be
        // made again for each dataset.
        connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &cur) {
            // Comparing record numbers first ends the loop: when the dataset moved the list, its
            // record already matches and is not set again.
            if (cur.isValid() && m_dataset && m_dataset->isOpen() && m_dataset->recNo() != cur.row() + 1)
                m_dataset->setRecNo(cur.row() + 1);
        });
        auto follow = [this] {
            if (!m_model)
                return;
            const int row = m_model->currentRow();
            // A negative row means there is no record to follow, and the list stays where it is.
            if (row >= 0 && currentIndex().row() != row)
                setCurrentIndex(m_model->index(row, 0));
        };
        connect(dataset, &db::Dataset::currentChanged, this, follow);
        connect(dataset, &db::Dataset::dataReset, this, follow);
    }
    updateCardSize();
}

void TCardGrid::setLines(const QList<Line> &lines)
{
    m_lines = lines;
    viewport()->update();
}

void TCardGrid::setCells(int across, int down)
{
    // At least 1, because updateCardSize divides by both counts.
    m_across = qMax(1, across);
    m_down = qMax(1, down);
    updateCardSize();
}

// A closed dataset or a row out of range gives an empty text. An unknown field still gives its
// line, with an empty value, so the lines keep their places.
QString TCardGrid::cardText(int row) const
{
    if (!m_dataset || !m_dataset->isOpen() || row < 0 || row >= m_dataset->recordCount())
        return {};
    QStringList out;
    for (const Line &line : m_lines) {
        const int col = m_dataset->fieldIndex(line.field);
        const QString value = col < 0 ? QString() : db::displayText(m_dataset->valueAt(row, col));
        out << (line.caption.isEmpty() ? value : line.caption + QStringLiteral(": ") + value);
    }
    return out.join(QLatin1Char('\n'));
}

void TCardGrid::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    updateCardSize();
}

void TCardGrid::keyPressEvent(QKeyEvent *event)
{
    // Enter is consumed here and does not reach QListView's own key handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void TCardGrid::updateCardSize()
{
    const QSize area = viewport()->size();
    // Never smaller than a finger.
    const int w = qMax(90, (area.width() - 2) / m_across);
    // With 3 by 5 cards, a viewport of 602 x 502 gives cells of 200 x 100. At 200 wide the
    // division gives 66, the minimum of 90 wins, and only two cards fit across.
    const int h = qMax(60, (area.height() - 2) / m_down);
    setGridSize(QSize(w, h));
    setIconSize(QSize(w - 8, h - 8));
}

db::Dataset *TCardGrid::dataSet() const
{
    return m_dataset;
}

} // namespace pos
