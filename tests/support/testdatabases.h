#pragma once

#include "core/db/database.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Temporary Firebird databases for tests, built from db/terminal.sql and
// db/backoffice.sql. The schema is built once per test binary and kind; each
// TestDatabase gets its own copy of that file in its own temporary folder,
// open as a QIBASE connection under a unique name. The connection and the
// file go away with the object.
namespace pos::test {

class TestDatabase
{
public:
    enum class Kind { Terminal, Backoffice };

    static std::unique_ptr<TestDatabase> terminal(const QString &fileName = QStringLiteral("POSNORVANE.gdb"));
    static std::unique_ptr<TestDatabase> backoffice(const QString &fileName = QStringLiteral("ERP.GDB"));

    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // The open connection, and the dataset layer's handle on it.
    QSqlDatabase connection() const;
    db::Database &db() { return m_db; }
    QString connectionName() const { return m_connectionName; }
    // Absolute path of the database file, and its folder.
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

    // A further connection to the same file (unique name), closed and removed
    // with this object. Within one process the embedded engine shares the file.
    QSqlDatabase openAnother();
    // Closes every connection of this object (to let another process in, or
    // to copy the file); reopen() opens the main one again.
    void closeAll();
    void reopen();

private:
    TestDatabase() = default;
    static std::unique_ptr<TestDatabase> create(Kind kind, const QString &fileName);

    QTemporaryDir m_dir;
    QString m_path;
    QString m_connectionName;
    QStringList m_others;
    db::Database m_db;
};

// Writes a fresh database file built from the schema at path (its folder is
// created). For tests that open the file through their own code.
void makeDatabaseFile(TestDatabase::Kind kind, const QString &path);

// A unique connection name for a test.
QString uniqueConnectionName(const QString &prefix = QStringLiteral("test"));

// The FIREBIRD folder that lets processes share embedded files (set it in
// the environment of the processes before their first database call).
QString sharedEngineFolder();

} // namespace pos::test
