#pragma once

#include <QAbstractItemModel>
#include <QPointer>
#include <QWidget>

#include <vector>

class QAbstractItemModel;
class QLabel;
class QScrollBar;
class QGridLayout;

namespace pos {

class TerminalPanel;

// The terminal list as a grid of panels, four across and three down: each
// panel shows a row's name in bold and its database path below. More rows
// than panels scroll by whole lines of panels. Rows are neither inserted
// nor deleted here.
class TerminalGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 3;

    explicit TerminalGrid(QWidget *parent = nullptr);

    // The model's columns whose header is nameColumn and pathColumn (any
    // letter case) are shown; the first two columns when none is named so.
    void setModel(QAbstractItemModel *model, const QString &nameColumn = QStringLiteral("Name"),
                  const QString &pathColumn = QStringLiteral("Ip"));
    QAbstractItemModel *model() const { return m_model; }

    // The row a panel shows, -1 when the panel is empty.
    int rowAt(int panel) const;
    int firstRow() const { return m_first; }
    void scrollToRow(int row);
    // The row last clicked, -1 before any click.
    int currentRow() const { return m_current; }
    QString nameOf(int row) const;
    QString pathOf(int row) const;

    TerminalPanel *panel(int index) const;
    int panelCount() const { return int(m_panels.size()); }

signals:
    // A click on a panel or on either of its texts.
    void clicked(int row);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    void reload();
    int columnOf(const QString &name, int fallback) const;
    int lineCount() const;

    QPointer<QAbstractItemModel> m_model;
    QString m_nameHeader;
    QString m_pathHeader;
    int m_nameColumn = 0;
    int m_pathColumn = 1;
    int m_first = 0;
    int m_current = -1;
    std::vector<TerminalPanel *> m_panels;
    QScrollBar *m_scroll = nullptr;
};

// One panel of the grid.
class TerminalPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TerminalPanel(QWidget *parent = nullptr);
    void setTexts(const QString &name, const QString &path);
    void setCurrent(bool current);
    QString name() const;
    QString path() const;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_name = nullptr;
    QLabel *m_path = nullptr;
    bool m_current = false;
};

} // namespace pos
