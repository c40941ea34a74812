/*
 * Provides tests with private Firebird files without building the schema each time. The first
 * request for a kind builds a template file, and later ones copy it. A TestDatabase owns its
 * folder, its copy and the connections opened through it, and closes them before dropping their
 * names. Connections are found again by name through Qt's registry rather than kept as handles.
 */
#include "support/testdatabases.h"

#include "core/db/firebird.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSqlQuery>

#include <map>

namespace pos::test {

namespace {

// One schema file per kind for the whole test binary; copies are cheap,
// building the schema is not.
QString templateFile(TestDatabase::Kind kind)
{
    static QMutex mutex;
    // Static, so the templates last until the process ends and the folder is then deleted with
    // them.
    static QTemporaryDir dir;
    static std::map<TestDatabase::Kind, QString> built;
    // Held during the build too, so two threads cannot build the same template at once.
    QMutexLocker lock(&mutex);
    auto it = built.find(kind);
    if (it != built.end())
        return it->second;
    if (!dir.isValid())
        throw db::DbError(QStringLiteral("No temporary folder for the test databases."));
    const QString file = dir.filePath(kind == TestDatabase::Kind::Terminal ? QStringLiteral("terminal.fdb")
                                                                          : QStringLiteral("backoffice.fdb"));
    if (kind == TestDatabase::Kind::Terminal)
        db::createTerminalDatabase(file);
    else
        db::createBackofficeDatabase(file);
    // Entered only after the build succeeded; a build that throws leaves no entry behind.
    built[kind] = file;
    return file;
}

} // namespace

QString uniqueConnectionName(const QString &prefix)
{
    static QAtomicInt counter;
    // Gives for example "test_4711_0", then "test_4711_1"; the process number separates test
    // binaries running side by side.
    return QStringLiteral("%1_%2_%3").arg(prefix).arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddOrdered(1));
}

QString sharedEngineFolder()
{
    return QStringLiteral(POS_FIREBIRD_SHARED_DIR);
}

void makeDatabaseFile(TestDatabase::Kind kind, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QFile::copy refuses to overwrite, so an existing file has to go first.
    QFile::remove(path);
    if (!QFile::copy(templateFile(kind), path))
        throw db::DbError(QStringLiteral("The test database \"%1\" cannot be written.").arg(path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

std::unique_ptr<TestDatabase> TestDatabase::create(Kind kind, const QString &fileName)
{
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<TestDatabase> t(new TestDatabase);
    if (!t->m_dir.isValid())
        throw db::DbError(QStringLiteral("No temporary folder for a test database."));
    t->m_path = t->m_dir.filePath(fileName);
    makeDatabaseFile(kind, t->m_path);
    t->m_connectionName = uniqueConnectionName(kind == TestDatabase::Kind::Terminal ? QStringLiteral("terminal")
                                                                                   : QStringLiteral("backoffice"));
    t->reopen();
    return t;
}

std::unique_ptr<TestDatabase> TestDatabase::terminal(const QString &fileName)
{
    return create(Kind::Terminal, fileName);
}

std::unique_ptr<TestDatabase> TestDatabase::backoffice(const QString &fileName)
{
    return create(Kind::Backoffice, fileName);
}

TestDatabase::~TestDatabase()
{
    closeAll();
    // Drops the handle held by the dataset layer before the names are removed, as Qt warns about a
    // connection still in use.
    m_db = db::Database();
    for (const QString &name : std::as_const(m_others))
        QSqlDatabase::removeDatabase(name);
    if (!m_connectionName.isEmpty())
        QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase TestDatabase::connection() const
{
    // The false stops Qt from opening a closed connection merely because it was looked up.
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlDatabase TestDatabase::openAnother()
{
    const QString name = uniqueConnectionName(QStringLiteral("another"));
    m_others << name;
    return db::openFirebird(name, m_path);
}

void TestDatabase::closeAll()
{
    for (const QString &name : std::as_const(m_others)) {
        QSqlDatabase other = QSqlDatabase::database(name, false);
        if (other.isOpen())
            other.close();
    }
    if (m_db.isValid())
        m_db.close();
    QSqlDatabase main = QSqlDatabase::database(m_connectionName, false);
    if (main.isOpen())
        main.close();
}

void TestDatabase::reopen()
{
    QSqlDatabase c = db::openFirebird(m_connectionName, m_path);
    // Set the first time only, so a reference obtained from db() still names the same object after
    // closeAll() and reopen().
    if (!m_db.isValid())
        m_db = db::Database(c);
}

} // namespace pos::test
