// Any bytes as a package, restored into a folder of its own. Beyond the
// sanitizers, it checks that nothing was written outside that folder and
// that no temporary file is left behind.
#include "backoffice/archive/backup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

struct Workspace
{
    QTemporaryDir root;
    QString archive;
    QString target;
    Workspace()
    {
        if (!root.isValid())
            std::abort();
        archive = root.filePath(QStringLiteral("p.zsz"));
        target = root.filePath(QStringLiteral("t"));
        // Every drive points at a folder of its own too, for restores
        // without a target (unset drives would mean the working folder).
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            qputenv(QByteArray("POS_DRIVE_") + letter, QFile::encodeName(root.filePath(QStringLiteral("c"))));
    }
};

Workspace &workspace()
{
    static Workspace w;
    return w;
}

bool onlyExpectedEntries(const QString &root)
{
    const QStringList top = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : top) {
        if (name != QLatin1String("p.zsz") && name != QLatin1String("t") && name != QLatin1String("c"))
            return false;
    }
    for (const QString &folder : {root + QStringLiteral("/t"), root + QStringLiteral("/c")}) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            if (it.nextFileInfo().fileName().contains(QLatin1String(".restore-")))
                return false; // a temporary file left behind
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    Workspace &w = workspace();
    // The first byte picks the settings.
    const uint8_t flags = data[0];
    {
        QFile f(w.archive);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    }
    QDir(w.target).removeRecursively();
    QDir(w.root.filePath(QStringLiteral("c"))).removeRecursively();
    QDir().mkpath(w.target);

    pos::TBackupFile back;
    back.setRestoreFullPath(flags & 1);
    back.setRestoreMode(pos::TRestoreMode((flags >> 1) % 5));
    const bool noTarget = flags & 0x10;
    try {
        back.Restore(w.archive, noTarget ? QString() : w.target);
    } catch (const pos::ArchiveError &) {
    }
    if (!onlyExpectedEntries(w.root.path()))
        std::abort();
    return 0;
}
