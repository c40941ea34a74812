/*
 * Builds archive bytes field by field, reads and writes whole files, and makes repeatable test
 * data from a seed.
 */
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <random>

// Small helpers for building and reading package bytes in tests.
namespace pos::test {

// The appending calls return the object itself, so a record is written as one chain in file order.
class Bytes
{
public:
    Bytes &i32(qint32 v)
    {
        // Converting first keeps the bytes the same on a big-endian machine.
        const qint32 le = qToLittleEndian(v);
        m_data.append(reinterpret_cast<const char *>(&le), 4);
        return *this;
    }
    Bytes &text(const QByteArray &s) { m_data.append(s); return *this; }
    // A length comes before the text: "d:ITEMS.db" gives 10 as four bytes, then its ten
    // characters.
    Bytes &name(const QByteArray &s) { return i32(qint32(s.size())).text(s); }
    // The tag must have three characters; the zero makes it four bytes.
    Bytes &tag(const char *t) { m_data.append(t, 3).append('\0'); return *this; }
    const QByteArray &data() const { return m_data; }
    operator QByteArray() const { return m_data; }

private:
    QByteArray m_data;
};

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline bool writeFile(const QString &path, const QByteArray &data, const QDateTime &stamp = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
        return false;
    // The buffered data must be out before the time is set, as a later write would change it
    // again.
    f.flush();
    if (stamp.isValid())
        f.setFileTime(stamp, QFileDevice::FileModificationTime);
    return true;
}

inline QByteArray randomBytes(qsizetype n, unsigned seed)
{
    std::mt19937 gen(seed);
    QByteArray out(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        out[i] = char(gen() & 0xFF);
    return out;
}

// Text that packs well, like the rows of a table.
inline QByteArray tableText(qsizetype n, unsigned seed)
{
    std::mt19937 gen(seed);
    QByteArray out;
    out.reserve(n + 64);
    int row = 0;
    while (out.size() < n)
        out += QByteArray("ROW") + QByteArray::number(row++) + ";ITEM" + QByteArray::number(gen() % 500)
            + ";QTY " + QByteArray::number(gen() % 20) + ";PRICE " + QByteArray::number(gen() % 10000) + "\r\n";
    // The last row usually runs past n, so the text may end inside a row.
    out.truncate(n);
    return out;
}

inline qint32 i32At(const QByteArray &data, qsizetype pos)
{
    // The caller must make sure that four bytes exist from pos on.
    return qFromLittleEndian<qint32>(data.constData() + pos);
}

} // namespace pos::test
