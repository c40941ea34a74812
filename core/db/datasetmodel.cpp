/*
 * Shows the rows of an open dataset to Qt views and writes cell edits back through it. A view's
 * column number becomes a field name through columns(), and the name becomes a dataset field index
 * on each access, so no index is cached. Signals of the dataset drive the refresh, either a reset
 * of the whole table or dataChanged for one row. The dataset is not owned; once it is gone the
 * model reports no rows and no columns.
 */
#include "core/db/datasetmodel.h"

#include "core/db/currency.h"
#include "core/db/dataset.h"

namespace pos::db {

// Chooses the text by the type held in the variant. Nulls and byte arrays give an empty text.
QString displayText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        QString s = value.value<Currency>().toString();
        // Zeros are cut only while a decimal point is present, so 12.50 becomes 12.5 but 100 stays
        // 100. 3.00 ends as "3." and loses the point below.
        while (s.contains(QLatin1Char('.')) && s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
        return s;
    }
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime d = value.toDateTime();
        // A time of exactly midnight is taken as a plain date, so it is not shown.
        if (d.time() == QTime(0, 0))
            return d.date().toString(QStringLiteral("dd/MM/yyyy"));
        return d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QByteArray:
        return QString();
    default:
        return value.toString();
    }
}

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent)
    : QAbstractTableModel(parent)
    , m_ds(dataset)
{
    if (!dataset)
        return;
    connect(dataset, &Dataset::dataReset, this, &DatasetModel::reload);
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        // Rows outside the model would give invalid indexes in dataChanged.
        if (row < 0 || row >= rowCount())
            return;
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    // QPointer is already cleared when destroyed is emitted, so this reset makes views drop their
    // rows.
    connect(dataset, &Dataset::destroyed, this, &DatasetModel::reload);
}

void DatasetModel::reload()
{
    beginResetModel();
    endResetModel();
}

void DatasetModel::setColumns(const QStringList &fields)
{
    beginResetModel();
    m_columns = fields;
    endResetModel();
}

QStringList DatasetModel::columns() const
{
    // Without a list from setColumns the dataset is asked on every call, so the columns follow its
    // current fields.
    if (!m_columns.isEmpty() || !m_ds)
        return m_columns;
    return m_ds->fieldNames();
}

QString DatasetModel::fieldAt(int column) const { return columns().value(column); }

void DatasetModel::setHeader(const QString &field, const QString &caption)
{
    // Keys are stored in lower case because headerData looks them up that way.
    m_headers.insert(field.toLower(), caption);
    const int c = int(columns().indexOf(field));
    if (c >= 0)
        emit headerDataChanged(Qt::Horizontal, c, c);
}

int DatasetModel::currentRow() const
{
    if (!m_ds || !m_ds->isOpen())
        return -1;
    // recNo counts from 1 and model rows from 0.
    return m_ds->recNo() - 1;
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_ds || !m_ds->isOpen())
        return 0;
    int n = m_ds->recordCount();
    // A record being inserted needs a row of its own before it is posted.
    if (m_ds->state() == Dataset::State::Insert)
        ++n;
    return n;
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_ds)
        return 0;
    return int(columns().size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_ds || !m_ds->isOpen())
        return QVariant();
    const QString name = fieldAt(index.column());
    const int f = m_ds->fieldIndex(name);
    if (f < 0)
        return QVariant();
    const QVariant v = m_ds->valueAt(index.row(), f);
    switch (role) {
    case Qt::DisplayRole:
        return m_format ? m_format(name, v) : displayText(v);
    case Qt::EditRole:
        // Currency goes to the editor as text, which setData parses back; other types are kept so
        // that the delegate can choose a matching editor. UserRole gives the raw value.
        return v.metaType() == QMetaType::fromType<Currency>() ? QVariant(displayText(v)) : v;
    case Qt::UserRole:
        return v;
    case Qt::TextAlignmentRole:
        if (m_ds->isNumericField(f))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    const QString name = fieldAt(section);
    return m_headers.value(name.toLower(), name);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editable && m_ds && !m_ds->isReadOnly()) {
        // setData checks these flags too, so read-only datasets and calculated fields refuse edits
        // from code as well as from views.
        const int c = m_ds->fieldIndex(fieldAt(index.column()));
        if (c >= 0 && !m_ds->isCalculatedField(c))
            f |= Qt::ItemIsEditable;
    }
    return f;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_ds || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        if (m_ds->state() == Dataset::State::Browse && m_ds->recNo() != index.row() + 1)
            m_ds->setRecNo(index.row() + 1);
        QVariant v = value;
        // Parsing comes before edit(), so a mistyped number returns without having started an
        // edit.
        if (m_ds->isNumericField(m_ds->fieldIndex(fieldAt(index.column()))) && v.metaType().id() == QMetaType::QString
            && !v.toString().trimmed().isEmpty()) {
            // Typed numbers use the locale's decimal separator.
            bool ok = false;
            const Currency c = Currency::fromLocaleString(v.toString(), &ok);
            if (!ok) {
                m_lastError = tr("\"%1\" is not a number.").arg(v.toString());
                return false;
            }
            v = QVariant::fromValue(c);
        } else if (v.metaType().id() == QMetaType::QString && v.toString().isEmpty() && m_ds->isNumericField(m_ds->fieldIndex(fieldAt(index.column())))) {
            // Clearing a numeric cell stores null, not zero.
            v = QVariant();
        }
        m_ds->edit();
        m_ds->field(fieldAt(index.column())).setValue(v);
        m_ds->post();
        m_lastError.clear();
        return true;
    } catch (const std::exception &e) {
        m_lastError = QString::fromUtf8(e.what());
        // cancel() may throw as well; that second error is dropped so that m_lastError keeps the
        // first one.
        try {
            m_ds->cancel();
        } catch (...) {
        }
        return false;
    }
}

} // namespace pos::db
