/*
 * Shows a window of a model's rows on a fixed set of panels, which are created once and refilled
 * as the view moves. m_first is the row on the first panel and stays a multiple of kColumns;
 * scroll bar, wheel and scrollToRow() change it through the bar's valueChanged signal. Model
 * changes and scrolling both end in reload(), which brings column numbers, selection, scroll range
 * and panels back in line with the model. A click goes from the panel to the grid, which turns the
 * panel index into a row and emits it.
 */
#include "core/ui/terminalgrid.h"

#include <QAbstractItemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace pos {

TerminalPanel::TerminalPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("terminalPanel"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(150, 72);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(4);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("terminalName"));
    QFont bold = m_name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.35);
    m_name->setFont(bold);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setWordWrap(true);
    m_path = new QLabel(this);
    m_path->setObjectName(QStringLiteral("terminalPath"));
    m_path->setWordWrap(true);
    m_path->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Clicks on either text count as clicks on the panel.
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_path->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addStretch(1);
    layout->addWidget(m_name);
    layout->addWidget(m_path);
    layout->addStretch(1);
}

void TerminalPanel::setTexts(const QString &name, const QString &path)
{
    m_name->setText(name);
    m_path->setText(path);
}

void TerminalPanel::setCurrent(bool current)
{
    // reload() calls this for each panel, so an unchanged state skips the repaint.
    if (m_current == current)
        return;
    m_current = current;
    update();
}

QString TerminalPanel::name() const
{
    return m_name->text();
}

QString TerminalPanel::path() const
{
    return m_path->text();
}

void TerminalPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // The panel that was pressed keeps receiving the mouse, so a release can arrive from outside
    // it; dragging off before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void TerminalPanel::paintEvent(QPaintEvent *)
{
    if (!isEnabled())
        return; // an empty panel shows only the background
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The 2 pixel pen is centred on the outline, so the inset keeps the border inside the widget.
    path.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 10, 10);
    QLinearGradient g(0, 0, 0, height());
    if (m_current) {
        g.setColorAt(0, QColor(0xff, 0xd5, 0x4f));
        g.setColorAt(1, QColor(0xf5, 0xa6, 0x23));
    } else {
        g.setColorAt(0, QColor(0xfd, 0xfe, 0xff));
        g.setColorAt(1, QColor(0xd6, 0xe4, 0xf0));
    }
    p.fillPath(path, g);
    p.setPen(QPen(m_current ? QColor(0xb3, 0x6b, 0x00) : QColor(0x5b, 0x7f, 0xa6), 2));
    p.drawPath(path);
}

TerminalGrid::TerminalGrid(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            auto *panel = new TerminalPanel(this);
            const int index = r * kColumns + c;
            connect(panel, &TerminalPanel::clicked, this, [this, index] {
                // The panel index is fixed but its row depends on the scroll position, so it is
                // looked up at click time: with m_first 8, panel 2 means row 10.
                const int row = rowAt(index);
                if (row < 0)
                    return;
                // Set before the signal goes out, so a slot that reads currentRow() already finds
                // the new row.
                m_current = row;
                for (int i = 0; i < int(m_panels.size()); ++i)
                    m_panels[i]->setCurrent(rowAt(i) == m_current);
                emit clicked(row);
            });
            grid->addWidget(panel, r, c);
            m_panels.push_back(panel);
        }
    }
    outer->addLayout(grid, 1);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setMinimumWidth(36);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int line) {
        m_first = line * kColumns;
        reload();
    });
    outer->addWidget(m_scroll);
    reload();
}

void TerminalGrid::setModel(QAbstractItemModel *model, const QString &nameColumn, const QString &pathColumn)
{
    // Without this the old model, if still alive, would go on triggering reloads after the switch.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    m_nameHeader = nameColumn;
    m_pathHeader = pathColumn;
    m_first = 0;
    m_current = -1;
    if (m_model) {
        connect(m_model, &QAbstractItemModel::modelReset, this, [this] { reload(); });
        connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { reload(); });
        connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { reload(); });
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { reload(); });
        connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { reload(); });
    }
    reload();
}

int TerminalGrid::columnOf(const QString &name, int fallback) const
{
    if (!m_model)
        return fallback;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (m_model->headerData(c, Qt::Horizontal).toString().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return fallback;
}

int TerminalGrid::lineCount() const
{
    const int rows = m_model ? m_model->rowCount() : 0;
    // Rounds up so that a part-filled last line counts: 13 rows give 16 / 4 = 4 lines, 12 rows
    // give 3.
    return (rows + kColumns - 1) / kColumns;
}

void TerminalGrid::reload()
{
    m_nameColumn = columnOf(m_nameHeader, 0);
    m_pathColumn = columnOf(m_pathHeader, 1);
    const int rows = m_model ? m_model->rowCount() : 0;
    if (m_current >= rows)
        m_current = -1;
    const int maxLine = qMax(0, lineCount() - kRows);
    if (m_first / kColumns > maxLine)
        m_first = maxLine * kColumns;
    {
        // setRange() and setValue() could otherwise emit valueChanged, whose handler overwrites
        // m_first and calls reload() again from inside itself.
        const QSignalBlocker block(m_scroll);
        m_scroll->setRange(0, maxLine);
        m_scroll->setPageStep(kRows);
        m_scroll->setValue(m_first / kColumns);
    }
    m_scroll->setVisible(maxLine > 0);
    for (int i = 0; i < int(m_panels.size()); ++i) {
        const int row = rowAt(i);
        TerminalPanel *panel = m_panels[i];
        panel->setEnabled(row >= 0);
        panel->setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        panel->setTexts(row >= 0 ? nameOf(row) : QString(), row >= 0 ? pathOf(row) : QString());
        panel->setCurrent(row >= 0 && row == m_current);
    }
}

int TerminalGrid::rowAt(int panel) const
{
    const int rows = m_model ? m_model->rowCount() : 0;
    const int row = m_first + panel;
    return panel >= 0 && panel < int(m_panels.size()) && row < rows ? row : -1;
}

void TerminalGrid::scrollToRow(int row)
{
    m_scroll->setValue(row / kColumns);
}

QString TerminalGrid::nameOf(int row) const
{
    return m_model ? m_model->index(row, m_nameColumn).data().toString() : QString();
}

QString TerminalGrid::pathOf(int row) const
{
    return m_model ? m_model->index(row, m_pathColumn).data().toString() : QString();
}

TerminalPanel *TerminalGrid::panel(int index) const
{
    return index >= 0 && index < int(m_panels.size()) ? m_panels[index] : nullptr;
}

void TerminalGrid::wheelEvent(QWheelEvent *event)
{
    // One notch of a common wheel reports 120, positive when turned away from the user, hence the
    // subtraction below; 240 moves up two lines.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        m_scroll->setValue(m_scroll->value() - steps);
    event->accept();
}

} // namespace pos
