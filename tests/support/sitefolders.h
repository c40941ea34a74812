#pragma once

#include <QString>

namespace pos::test {

// Writes text to path, replacing the file; a failure fails the test.
void writeTextFile(const QString &path, const QString &text);

// A terminal site under root: "prog" as the program folder with "ip.txt"
// naming the back office "ERP.GDB" beside it, "work" as the working folder
// (current while the site lives) with the terminal database
// "POSNORVANE.gdb", and drive C mapped into "c" or into the working folder.
// The destructor puts the current folder, the program folder and the drive
// mapping back.
class SiteFolders
{
public:
    enum class DriveC { OwnFolder, WorkFolder };
    explicit SiteFolders(const QString &root, DriveC driveC = DriveC::OwnFolder);
    ~SiteFolders();
    SiteFolders(const SiteFolders &) = delete;
    SiteFolders &operator=(const SiteFolders &) = delete;

    QString programDir;
    QString workDir;
    QString driveC;
    QString terminalPath;
    QString backofficePath;

private:
    QString m_oldCwd;
};

} // namespace pos::test
