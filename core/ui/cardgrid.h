#pragma once

#include <QListView>
#include <QPair>
#include <QPointer>
#include <QStringList>

namespace pos {
namespace db {
class Dataset;
class DatasetModel;
} // namespace db

// Rows of a dataset shown as finger-sized cards, a fixed number across and
// down the visible area; each card shows one line per field ("Acc #: 12").
// Touching a card makes its row current and reports it.
class TCardGrid : public QListView
{
    Q_OBJECT
public:
    struct Line
    {
        QString caption; // empty: the value alone
        QString field;
    };

    explicit TCardGrid(QWidget *parent = nullptr);

    void setDataSet(db::Dataset *dataset);
    db::Dataset *dataSet() const;
    void setLines(const QList<Line> &lines);
    const QList<Line> &lines() const { return m_lines; }
    // Cards across and down the visible area.
    void setCells(int across, int down);
    int across() const { return m_across; }
    int down() const { return m_down; }

    // The text a card shows, one line per field.
    QString cardText(int row) const;
    QRect cardRect(int row) const { return visualRect(model() ? model()->index(row, 0) : QModelIndex()); }

signals:
    void cardClicked(int row);
    void enterPressed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateCardSize();

    QPointer<db::Dataset> m_dataset;
    db::DatasetModel *m_model = nullptr;
    QList<Line> m_lines;
    int m_across = 3;
    int m_down = 5;
};

} // namespace pos
