#pragma once

#include "core/splitquoted.h"

#include <QFont>
#include <QPointer>
#include <QStyle>
#include <QTableView>

#include <functional>

class QDialog;
class QHeaderView;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace pos {
class Prompts;
class TImageList;
namespace db {
class Dataset;
class DatasetModel;
} // namespace db

enum TrsDBGridOption {
    rdgFlatLook = 0x01,         // title cells cover the grid lines
    rdgCheckboxes = 0x02,       // the CheckField column shows check boxes
    rdgForceRowSelect = 0x04,   // the current row and every checked row are highlighted
    rdgForceHeaderLines = 0x08, // a black frame around each title cell
    rdgTitleButtons = 0x10,     // titles can be pressed
    rdgBoldTitle = 0x20,        // the title of SelectedColumn is bold
    rdgHotTrack = 0x40,         // the title under the mouse takes HotTrackColor
};
Q_DECLARE_FLAGS(TrsDBGridOptions, TrsDBGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TrsDBGridOptions)

// A grid column bound to a field of the dataset.
struct TColumn
{
    QString FieldName;
    QString Title;
    int Width = 64;
    bool Visible = true;
    Qt::Alignment Alignment = Qt::AlignLeft;
};

// A row's identity in the list of selected rows: its key values (all its
// values when the dataset has no key).
using TBookmark = QVariantList;

class TrsDBGrid;

// Called for every data cell before its text is drawn; may change the font,
// the text and the image (index into Images, -1 none). row is the dataset
// row painted (the current record does not move while painting).
using TrsDBDrawColumnCell = std::function<void(TrsDBGrid *Sender, const TColumn &Column, int row,
                                               const QRect &Rect, QStyle::State State, QFont &CellFont,
                                               QString &Data, int &ImageIndex)>;

// The program's data grid over a Dataset: flat raised titles that can be
// pressed, hot tracking, whole-row highlight, an image per cell, a check-box
// column that marks rows in SelectedRows, and the "Organize Columns" dialog.
class TrsDBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TrsDBGrid(QWidget *parent = nullptr);
    ~TrsDBGrid() override;

    // --- data ---------------------------------------------------------------
    void setDataSet(db::Dataset *dataset);
    db::Dataset *dataSet() const;
    // Columns given by the caller; without them every field is a column.
    void setGridColumns(const QList<TColumn> &columns);
    const QList<TColumn> &gridColumns() const { return m_columns; }
    int columnIndexOf(const QString &fieldName) const;
    // The field's own alignment (default: right for numbers, else left),
    // which the grid's painting follows.
    void setFieldAlignment(const QString &fieldName, Qt::Alignment alignment);
    Qt::Alignment fieldAlignment(const QString &fieldName) const;

    // Column edits, as the dialog makes them (applied at once).
    void moveGridColumn(int from, int to);
    void setGridColumnWidth(int column, int width);
    void setGridColumnVisible(int column, bool visible);
    void setGridColumnTitle(int column, const QString &title);
    void setGridColumnAlignment(int column, Qt::Alignment alignment);

    // --- properties -----------------------------------------------------------
    bool DefaultDrawing = false;
    QColor HotTrackColor = QColor(0, 0, 255);
    TrsDBDrawColumnCell OnDrawColumnCell;

    TrsDBGridOptions SpecialOptions() const { return m_options; }
    void SetSpecialOptions(TrsDBGridOptions options);
    QString CheckField() const { return m_checkField; }
    void SetCheckField(const QString &field);
    int SelectedColumn() const { return m_selectedColumn; }
    void SetSelectedColumn(int column);
    TImageList *Images() const { return m_images; }
    void SetImages(TImageList *images);
    // The platform grid's options that the features depend on.
    bool MultiSelect = false;
    bool AlwaysShowSelection = false;
    void setTitlesVisible(bool visible);
    bool titlesVisible() const;

    // --- selected rows (check marks) --------------------------------------
    const QList<TBookmark> &SelectedRows() const { return m_selectedRows; }
    void clearSelectedRows();
    TBookmark bookmarkAt(int row) const; // empty: no bookmark
    bool isRowChecked(int row) const;
    bool toggleRow(int row);

    // --- operations -----------------------------------------------------------
    bool DataLinkActive() const;
    bool HasRecords() const;
    bool CurrentRowChecked() const;
    QRect CheckBoxRect(const QRect &cell) const;
    QString ColumnLayoutText() const;
    // Builds the "Organize Columns" dialog (owned by the grid until closed).
    QDialog *CreateOrganizeColumns();
    void ShowOrganizeColumns();
    QDialog *organizeDialog() const { return m_orgForm; }
    void setPrompts(Prompts *prompts) { m_prompts = prompts; }

    int pressedColumn() const { return m_pressedColumn; }
    int hotColumn() const { return m_hotColumn; }

    // Painting, called by the grid's delegate and title bar.
    void paintTitle(QPainter *painter, const QRect &rect, int column) const;
    void paintDataCell(QPainter *painter, const QRect &rect, const QModelIndex &index,
                       QStyle::State state) const;

    // Title bar mouse handling; true when the grid took the event.
    bool titleMousePress(const QPoint &pos);
    void titleMouseRelease();
    void titleMouseMove(const QPoint &pos);
    void titleMouseLeave();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void CMMouseLeave();
    void focusChanged();
    void rebuildColumns();
    void applyColumns();
    void datasetReset();
    void followDatasetRow();
    void InvalidateTitle(int column);
    void InvalidateColumnCell(int column, int row);
    void DrawCheckBox(QPainter *painter, const QRect &cell, bool checked) const;
    bool DrawColumnImage(QPainter *painter, const QRect &cell, int imageIndex) const;
    void FillColumnList();
    void OrganizeColumnsChange(QObject *sender);
    void OrganizeListChanged();
    void CopyColumnLayout(int key);
    void ScaleOrganizeDialog();
    int selectedListColumn() const;
    Prompts &prompts();

    QPointer<db::Dataset> m_dataset;
    db::DatasetModel *m_model = nullptr;
    QList<TColumn> m_columns;
    bool m_defaultColumns = true;
    QHash<QString, Qt::Alignment> m_fieldAlignment;
    TrsDBGridOptions m_options;
    QString m_checkField = QStringLiteral("SELECT");
    int m_selectedColumn = -1;
    int m_pressedColumn = -1;
    int m_hotColumn = -1;
    QPointer<TImageList> m_images;
    QList<TBookmark> m_selectedRows;
    bool m_syncing = false;

    // The "Organize Columns" dialog while it is open.
    QPointer<QDialog> m_orgForm;
    QListWidget *org_lv = nullptr;
    QLineEdit *org_width = nullptr;
    QLineEdit *org_display = nullptr;
    QRadioButton *org_alignl = nullptr;
    QRadioButton *org_alignr = nullptr;
    QRadioButton *org_alignc = nullptr;
    bool m_filling = false;

    Prompts *m_prompts = nullptr;
    std::unique_ptr<Prompts> m_ownPrompts;
};

} // namespace pos
