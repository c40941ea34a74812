#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

class QFile;
class QTemporaryFile;

namespace pos {

class Prompts;

// Errors that leave Backup or Restore. message() is the text the program
// shows; detail() says where (the member, the offset) when known.
class ArchiveError : public std::runtime_error
{
public:
    explicit ArchiveError(const QString &message, const QString &detail = {});
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }

private:
    QString m_message;
    QString m_detail;
};

// A chunk that zlib could not pack or unpack: always "Compression error".
class EZlibError : public ArchiveError
{
public:
    explicit EZlibError(const QString &detail = {});
};
class ECompressionError : public EZlibError
{
public:
    using EZlibError::EZlibError;
};
class EDecompressionError : public EZlibError
{
public:
    using EZlibError::EZlibError;
};
// The archive ended where more was due: "Stream read error".
class EReadError : public ArchiveError
{
public:
    explicit EReadError(const QString &detail = {});
};

enum TBackupMode { bmAll, bmIncremental };
enum TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };
using TPercentage = quint8;

class TBackupFile;
using TProgressEvent = std::function<void(TBackupFile *Sender, const QString &Filename,
                                          TPercentage Percent, bool &Continue)>;
using TNeedDiskEvent = std::function<void(TBackupFile *Sender, quint16 DiskID, bool &Continue)>;
using TRestoreFileEvent = std::function<void(TBackupFile *Sender, QString &Filename, qint32 FA,
                                             bool &DoRestore)>;

// Writes and reads data packages (".zsz"): a header, one record per member
// file with its data in independent zlib chunks of at most 16384 bytes (or
// the older LZRW1KH blocks, read only), an end marker, optionally split
// over volumes "name.002", "name.003", ... Memory use does not depend on
// the size of the files.
class TBackupFile : public QObject
{
    Q_OBJECT

public:
    explicit TBackupFile(QObject *parent = nullptr);
    ~TBackupFile() override;

    static constexpr qint32 ChunkSize = 16384;

    QString Version() const { return QStringLiteral("2.00"); }
    void setVersion(const QString &) {} // fixed by the format

    QString BackupTitle() const { return m_backupTitle; }
    void setBackupTitle(const QString &title) { m_backupTitle = title; }

    TBackupMode BackupMode() const { return m_backupMode; }
    // Incremental backups clear the archive flags of what they packed.
    void setBackupMode(TBackupMode mode);

    TCompressionLevel CompressionLevel() const { return m_compressionLevel; }
    void setCompressionLevel(TCompressionLevel level) { m_compressionLevel = level; }

    TRestoreMode RestoreMode() const { return m_restoreMode; }
    void setRestoreMode(TRestoreMode mode) { m_restoreMode = mode; }

    // Largest size of one volume in bytes; 0 for a single volume.
    qint32 MaxSize() const { return m_maxSize; }
    void setMaxSize(qint32 size) { m_maxSize = size; }

    bool SetArchiveFlag() const { return m_setArchiveFlag; }
    void setSetArchiveFlag(bool on) { m_setArchiveFlag = on; }

    bool RestoreFullPath() const { return m_restoreFullPath; }
    void setRestoreFullPath(bool on) { m_restoreFullPath = on; }

    bool SaveFileID() const { return m_saveFileID; }
    void setSaveFileID(bool on) { m_saveFileID = on; }

    TProgressEvent OnProgress() const { return m_onProgress; }
    void setOnProgress(TProgressEvent handler) { m_onProgress = std::move(handler); }
    TNeedDiskEvent OnNeedDisk() const { return m_onNeedDisk; }
    void setOnNeedDisk(TNeedDiskEvent handler) { m_onNeedDisk = std::move(handler); }
    TRestoreFileEvent OnRestoreFile() const { return m_onRestoreFile; }
    void setOnRestoreFile(TRestoreFileEvent handler) { m_onRestoreFile = std::move(handler); }

    // Where the component shows its error message at the end of an
    // operation and asks for the next volume when OnNeedDisk is not bound.
    // Without it nothing is shown, and a volume is taken when its file is
    // there (a missing one cancels).
    void setPrompts(Prompts *prompts) { m_prompts = prompts; }

    // Packs every file the masks select into a new archive at archivePath
    // (replacing one that is there). True when the archive was completed.
    // Throws ArchiveError "Cannot write to archive" when the archive cannot
    // be created or its header written.
    bool Backup(const QStringList &masks, const QString &archivePath);

    // Restores the members into targetFolder (empty: to their stored paths
    // on the drive folders). True when every member was handled. Throws
    // ArchiveError "Cannot read archive" for an unreadable header, EReadError
    // for an archive cut short, "Invalid archive type" for a skipped member
    // with an unknown data tag, and for damage found between members.
    bool Restore(const QString &archivePath, const QString &targetFolder);

    // Results of the last operation.
    QString errorText() const { return m_errorText; }     // empty when none
    QString errorDetail() const { return m_errorDetail; } // which member, and why
    int filesDone() const { return m_filesDone; }

    // The file of volume n (2 and up) of an archive: its extension replaced
    // by a point and the number in three digits.
    static QString volumePath(const QString &archivePath, const QString &digits);

private:
    struct Pending;
    struct ZStreams;

    // Backup
    QStringList collect(const QStringList &masks) const;
    void WriteMemberData(QFile &source, qint64 &remaining);
    void writeBytes(const char *data, qint64 size);
    void writeInt32(qint32 value);

    // Restore
    void ReadMemberData(Pending *output);
    void ReadEcsData(Pending *output);
    void readExact(char *data, qint64 size);
    void skipExact(qint64 size);
    qint32 readInt32();
    bool switchVolume(const QString &record);
    void writeOutput(Pending *output, const char *data, qint64 size);
    void commit(Pending &pending);
    bool decideRestore(const QString &destination, qint32 stored) const;
    QString where() const;

    bool askForDisk(quint16 number, const QString &path, bool reading);
    // Percent from the bytes done unless given.
    void progress(const QString &filename, int percent = -1);
    void fail(const QString &text, const QString &detail);
    void showError();

    QString m_backupTitle;
    TBackupMode m_backupMode = bmAll;
    TCompressionLevel m_compressionLevel = clFastest;
    TRestoreMode m_restoreMode = rmAll;
    qint32 m_maxSize = 0;
    bool m_setArchiveFlag = false;
    bool m_restoreFullPath = false;
    bool m_saveFileID = false;
    TProgressEvent m_onProgress;
    TNeedDiskEvent m_onNeedDisk;
    TRestoreFileEvent m_onRestoreFile;
    Prompts *m_prompts = nullptr;

    // Run state of the operation in progress.
    bool m_continue = true;
    qint64 m_total = 0;
    qint64 m_done = 0;
    QString m_currentPath;   // the member file (backup) or destination (restore)
    QString m_currentMember; // its stored name, for messages
    int m_filesDone = 0;
    qint32 m_fileCount = 0;
    int m_volume = 1;
    bool m_freshVolume = false; // no chunk written on this volume yet
    QString m_errorText;
    QString m_errorDetail;
    QString m_archivePath;
    std::unique_ptr<QFile> m_archive;
    std::unique_ptr<ZStreams> m_zlib;
    QByteArray m_in;
    QByteArray m_out;
};

} // namespace pos
