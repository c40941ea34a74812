/*
 * Packs files into an archive of length-prefixed records and unpacks them again, one chunk at a
 * time. Backup collects the paths, writes the header and gives each file a name, a date and one or
 * more data sections; a full volume ends its section with a record naming the next one. Restore
 * walks the same records and holds each member in a temporary file until the following record
 * shows that it does not go on elsewhere. Both share the open archive, the zlib streams, the two
 * buffers and m_continue, which handlers, prompts and fail() can clear to stop the loops.
 */
#include "backoffice/archive/backup.h"

#include "backoffice/archive/archiveflag.h"
#include "backoffice/archive/dosdatetime.h"
#include "backoffice/archive/lzrw1kh.h"
#include "backoffice/archive/memberpaths.h"
#include "core/prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>

#include <zlib.h>

#include <cstdio>

namespace pos {

namespace {

const char DataTagZlib[4] = {'E', 'C', '2', '\0'};
// Room kept free at the end of a volume, 16484 bytes. A chunk begun just below the limit takes up
// to 4 + 16384 bytes, the closing zero 4 and the next-volume record 4 + 12, together 16408.
constexpr qint32 VolumeReserve = TBackupFile::ChunkSize + 100;
// Volume numbers have three digits in both the file extension and the record, so 999 is the last
// that fits.
constexpr int LastVolume = 999;
// Longer than any path Windows can hold; a length beyond is damage.
constexpr qint32 MaxNameLength = 32767;
// Stored in place of a path for the list of file IDs. Restore knows the entry by this name and
// skips its data.
const QString FileListName = QStringLiteral("FILE:LIST");
// Stands where a member name would, followed by three digits, as in "NEXT:DISK002". Restore tests
// for it before it treats a record as a member.
const QString NextDiskPrefix = QStringLiteral("NEXT:DISK");

QString combined(const QString &message, const QString &detail)
{
    return detail.isEmpty() ? message : message + QStringLiteral(": ") + detail;
}

int zlibLevel(TCompressionLevel level)
{
    switch (level) {
    case clNone: return 0;
    case clDefault: return Z_DEFAULT_COMPRESSION;
    case clMax: return 9;
    case clFastest: break;
    }
    return 1;
}

// Leading and trailing characters up to the blank go, as Windows trims.
QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= ' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

// Lets waiting events run between chunks so that the interface keeps responding. Whatever they
// call runs in the middle of an operation, with the archive open and the buffers in use. Without
// an application object it does nothing.
void pumpEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace

// The base class gets both texts joined, so what() carries the detail too; Restore relies on that
// when it turns an exception into an error detail. The separate copies let Backup hand message and
// detail to fail() one by one.
ArchiveError::ArchiveError(const QString &message, const QString &detail)
    : std::runtime_error(combined(message, detail).toStdString()), m_message(message), m_detail(detail)
{
}

EZlibError::EZlibError(const QString &detail)
    : ArchiveError(QCoreApplication::translate("TBackupFile", "Compression error"), detail)
{
}

EReadError::EReadError(const QString &detail)
    : ArchiveError(QCoreApplication::translate("TBackupFile", "Stream read error"), detail)
{
}

// The zlib state of one operation. Each flag is set only after its stream was initialised, so the
// destructor ends just those that were started. Backup starts the deflater up front, while reading
// starts the inflater at the first packed chunk.
struct TBackupFile::ZStreams
{
    z_stream deflater {};
    z_stream inflater {};
    bool deflating = false;
    bool inflating = false;
    ~ZStreams()
    {
        if (deflating)
            deflateEnd(&deflater);
        if (inflating)
            inflateEnd(&inflater);
    }
};

// A member being restored: written to a temporary file beside its
// destination, which replaces the destination only once the member's data
// is complete (possibly over several volumes).
struct TBackupFile::Pending
{
    std::unique_ptr<QTemporaryFile> file;
    QString destination;
    QString member;
    // The packed DOS date and time from the archive, which commit() puts on the finished file.
    qint32 stored = 0;
    bool complete = false; // the data section ended as it should
};

TBackupFile::TBackupFile(QObject *parent)
    : QObject(parent)
{
}

TBackupFile::~TBackupFile() = default;

void TBackupFile::setBackupMode(TBackupMode mode)
{
    // Incremental mode needs the flags cleared after packing, or the next run would select the
    // same files again. Going back to bmAll leaves m_setArchiveFlag as it is.
    m_backupMode = mode;
    if (mode == bmIncremental)
        m_setArchiveFlag = true;
}

QString TBackupFile::volumePath(const QString &archivePath, const QString &digits)
{
    const qsizetype folderEnd = qMax(archivePath.lastIndexOf(QLatin1Char('/')),
                                     archivePath.lastIndexOf(QLatin1Char('\\')));
    // A point counts as the start of an extension only behind the last separator. "/a/data.zsz"
    // with "002" gives "/a/data.002", while "/a.b/data" keeps its folder name and gives
    // "/a.b/data.002".
    const qsizetype dot = archivePath.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > folderEnd ? archivePath.left(dot) : archivePath;
    return stem + QLatin1Char('.') + digits;
}

// Records an error and stops the loops through m_continue. Only the first error of a run is kept,
// since later ones tend to follow from it.
void TBackupFile::fail(const QString &text, const QString &detail)
{
    m_continue = false;
    if (m_errorText.isEmpty()) {
        m_errorText = text;
        m_errorDetail = detail;
    }
}

void TBackupFile::showError()
{
    if (m_errorText.isEmpty() || !m_prompts)
        return;
    const QString text = m_errorDetail.isEmpty() ? m_errorText : m_errorText + QLatin1Char('\n') + m_errorDetail;
    m_prompts->showMessage(text, Prompts::MessageKind::Error);
}

void TBackupFile::progress(const QString &filename, int percent)
{
    // A negative percent asks for the value from m_done and m_total: 50 of 200 bytes give 25. The
    // cap at 100 matters because a file can grow after it was counted and the header holds only
    // the low 32 bits of the total. An empty total gives 0 instead of a division by zero.
    if (percent < 0) {
        const qint64 total = m_total;
        percent = total > 0 ? int(qMin<qint64>(100, m_done * 100 / total)) : 0;
    }
    if (m_onProgress)
        m_onProgress(this, filename, TPercentage(percent), m_continue);
}

bool TBackupFile::askForDisk(quint16 number, const QString &path, bool reading)
{
    // The handler comes first, then the prompt. With neither, writing goes on unasked with
    // m_continue unchanged, and reading depends on the file being there. The answer stays in
    // m_continue, so a refusal also ends the callers' loops.
    if (m_onNeedDisk) {
        m_onNeedDisk(this, number, m_continue);
    } else if (m_prompts) {
        m_continue = m_prompts->askYesNo(
            QCoreApplication::translate("TBackupFile", "Please insert disk %1 and click OK to continue.").arg(number));
    } else if (reading) {
        // Nobody to ask: go on when the volume is there.
        m_continue = QFileInfo(path).isFile();
    }
    return m_continue;
}

// ---------------------------------------------------------------- writing

QStringList TBackupFile::collect(const QStringList &masks) const
{
    QStringList paths;
    for (const QString &mask : masks) {
        // The folder and the name pattern are taken from the mask separately, with backslashes
        // turned into slashes first so that QFileInfo finds the folder part.
        const QString local = localFolder(QFileInfo(QString(mask).replace(QLatin1Char('\\'), QLatin1Char('/'))).path());
        const QString pattern = memberFileName(mask);
        if (pattern.isEmpty())
            continue;
        // Name filters match regardless of case, as on Windows.
        const QFileInfoList entries = QDir(local).entryInfoList(
            {pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDir::Name | QDir::IgnoreCase);
        // Folders can match too; Backup drops them later with its isFile() tests. A file that two
        // masks match is listed twice. In incremental mode only files with their archive flag set
        // are taken.
        for (const QFileInfo &entry : entries) {
            const QString path = entry.absoluteFilePath();
            if (m_backupMode == bmAll || hasArchiveFlag(path))
                paths.append(path);
        }
    }
    return paths;
}

// A short write counts as a failure and throws. QFile buffers its data, so an error can also show
// up only at a later flush(), which is why the callers check that as well.
void TBackupFile::writeBytes(const char *data, qint64 size)
{
    if (size > 0 && m_archive->write(data, size) != size)
        throw ArchiveError(QCoreApplication::translate("TBackupFile", "Cannot write to archive"),
                           combined(m_archive->fileName(), m_archive->errorString()));
}

void TBackupFile::writeInt32(qint32 value)
{
    // Numbers are stored low byte first whatever the host uses; readInt32() is the counterpart.
    const qint32 le = qToLittleEndian(value);
    writeBytes(reinterpret_cast<const char *>(&le), 4);
}

bool TBackupFile::Backup(const QStringList &masks, const QString &archivePath)
{
    m_errorText.clear();
    m_errorDetail.clear();
    m_currentPath.clear();
    m_currentMember.clear();
    m_archivePath = archivePath;
    const QStringList paths = collect(masks);

    m_continue = true;
    m_done = 0;
    progress(QString(), 0);
    // Zeroed after the first progress call; the loop below adds up the sizes afresh.
    m_total = 0;
    m_filesDone = 0;

    QByteArray fileList;
    // A first pass over the files, because the header with the total is written before any data.
    // Files that cannot be opened are left out of the sum here; the packing loop reports them.
    for (const QString &path : paths) {
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            continue;
        m_total += file.size();
        if (m_saveFileID) {
            // One line per file: name, tab, packed date, equals sign, size, line end.
            fileList += trimBlanks(windowsMemberName(path)).toLatin1() + '\t'
                + QByteArray::number(toDosDateTime(QFileInfo(path).lastModified())) + '='
                + QByteArray::number(file.size()) + "\r\n";
        }
    }

    QStringList members = paths;
    std::unique_ptr<QTemporaryFile> listFile;
    if (m_saveFileID) {
        listFile = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/FIDXXXXXX"));
        // The flush matters because the packing loop opens this file again by its name and would
        // otherwise miss what is still buffered. The list goes first among the members, which the
        // test for index 0 below depends on.
        if (listFile->open() && listFile->write(fileList) == fileList.size() && listFile->flush()) {
            members.prepend(listFile->fileName());
            m_total += fileList.size();
        } else {
            fail(QStringLiteral("Cannot create temporary file to save the file IDs"), listFile->errorString());
        }
    }

    m_volume = 1;
    m_freshVolume = false;
    m_fileCount = qint32(paths.size());
    m_archive = std::make_unique<QFile>(archivePath);
    // Closes the archive and frees the zlib streams on every way out, including the exceptions
    // thrown for the header.
    struct Closer
    {
        TBackupFile *self;
        ~Closer()
        {
            self->m_archive.reset();
            self->m_zlib.reset();
        }
    } closer {this};

    // Errors from here to the end of the header leave Backup as exceptions. Those raised inside
    // the try block below become the error text and a false result instead.
    if (!m_archive->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ArchiveError(QCoreApplication::translate("TBackupFile", "Cannot write to archive"),
                           combined(archivePath, m_archive->errorString()));
    const QByteArray title = m_backupTitle.toLatin1();
    writeInt32(qint32(title.size()));
    writeBytes(title.constData(), title.size());
    // The total is a 32-bit field; beyond 4 GB it only skews the progress.
    writeInt32(qint32(quint32(quint64(m_total))));
    writeInt32(m_fileCount);

    m_in.resize(ChunkSize);
    // Four bytes more than a chunk, so that the length can stand directly in front of the packed
    // data.
    m_out.resize(4 + ChunkSize);
    m_zlib = std::make_unique<ZStreams>();
    try {
        if (m_continue) {
            // One deflater serves the whole run and is reset for each chunk. Window bits of 15
            // give the plain zlib format that inflateInit() expects when restoring.
            if (deflateInit2(&m_zlib->deflater, zlibLevel(m_compressionLevel), Z_DEFLATED, 15, 8,
                             Z_DEFAULT_STRATEGY) == Z_OK)
                m_zlib->deflating = true;
            else
                fail(QCoreApplication::translate("TBackupFile", "Cannot write to archive"), QStringLiteral("zlib could not be started"));
        }
        for (qsizetype i = 0; i < members.size() && m_continue; ++i) {
            const QString &path = members.at(i);
            const QFileInfo info(path);
            if (!info.isFile())
                continue;
            const bool isList = listFile && i == 0;
            const QString name = isList ? FileListName : trimBlanks(windowsMemberName(path));
            QFile source(path);
            if (!source.open(QIODevice::ReadOnly)) {
                fail(QCoreApplication::translate("TBackupFile", "Cannot read file"), combined(path, source.errorString()));
                break;
            }
            m_currentPath = path;
            m_currentMember = name;
            const QByteArray nameBytes = name.toLatin1();
            writeInt32(qint32(nameBytes.size()));
            writeBytes(nameBytes.constData(), nameBytes.size());
            // The order is fixed: name length, name, date, then the data sections. Restore reads
            // the fields in the same sequence.
            writeInt32(toDosDateTime(QFileInfo(source).lastModified()));
            qint64 remaining = source.size();
            // Runs at least once, so an empty file still gets a section with a tag and a closing
            // zero. Each further pass continues the file on the volume that WriteMemberData() has
            // just opened.
            do {
                WriteMemberData(source, remaining);
            } while (remaining > 0 && m_continue);
            if (!isList)
                ++m_filesDone;
            source.close();
            // Best effort, as the attribute is on Windows: a file system
            // without extended attributes keeps every file "changed".
            if (m_setArchiveFlag && !isList)
                clearArchiveFlag(path);
        }
        // A name length of zero marks the end of the archive. A stopped run leaves it out, and
        // Restore then does not take the archive for complete.
        if (m_continue)
            writeInt32(0);
        // The archive is closed but still set when the next disk was refused, so there is nothing
        // to flush then.
        if (m_archive->isOpen() && !m_archive->flush())
            fail(QCoreApplication::translate("TBackupFile", "Cannot write to archive"), combined(m_archive->fileName(), m_archive->errorString()));
    } catch (const ArchiveError &e) {
        fail(e.message(), e.detail());
    }
    // Worked out before the last progress call, whose handler could still change m_continue. The
    // archive is closed by then as well, so the handler sees a finished file at 100 percent.
    const bool completed = m_continue && m_errorText.isEmpty();
    m_archive.reset();
    listFile.reset();
    progress(QString(), 100);
    showError();
    return completed;
}

// Writes one data section: the tag, the chunks and a closing zero. It returns with bytes left in
// remaining and m_continue set only after it has opened the next volume; the caller then calls
// again and the new section starts there.
void TBackupFile::WriteMemberData(QFile &source, qint64 &remaining)
{
    writeBytes(DataTagZlib, 4);
    z_stream &z = m_zlib->deflater;
    while (remaining > 0 && m_continue) {
        if (m_maxSize != 0) {
            // Compared as the 32-bit values they are in the format.
            const qint32 position = qint32(quint32(quint64(m_archive->pos())));
            // With a maximum of 100000 bytes the limit is 83516: a chunk may start at 83515 but
            // not at 83516. A maximum smaller than the reserve gives a negative limit, so no chunk
            // fits at all; the test of m_freshVolume below catches that.
            const qint32 limit = qint32(quint32(m_maxSize) - quint32(VolumeReserve));
            if (position >= limit)
                break;
        }
        const qint64 n = source.read(m_in.data(), qMin<qint64>(remaining, ChunkSize));
        if (n < 0) {
            fail(QCoreApplication::translate("TBackupFile", "Cannot read file"), combined(source.fileName(), source.errorString()));
            break;
        }
        if (n == 0) {
            // The file shrank since it was counted: keep what it has.
            remaining = 0;
            break;
        }
        remaining -= n;
        m_done += n;

        // The reset makes each chunk a complete zlib stream of its own, so a chunk can be unpacked
        // or skipped without those before it.
        deflateReset(&z);
        z.next_in = reinterpret_cast<Bytef *>(m_in.data());
        z.avail_in = uInt(n);
        // The length goes in front of the packed bytes: one write per chunk.
        z.next_out = reinterpret_cast<Bytef *>(m_out.data() + 4);
        z.avail_out = uInt(ChunkSize);
        // All the input is given at once, so Z_STREAM_END means that the whole chunk was packed
        // within 16384 bytes.
        const int rc = deflate(&z, Z_FINISH);
        if (rc == Z_STREAM_END) {
            // If 12384 bytes of the output stay free, the length is 4000, and 4004 bytes go out
            // with the prefix.
            const qint32 length = ChunkSize - qint32(z.avail_out);
            qToLittleEndian(length, m_out.data());
            writeBytes(m_out.constData(), 4 + length);
        } else if (rc == Z_OK || rc == Z_BUF_ERROR) {
            // Does not shrink into the chunk buffer: stored as it is.
            writeInt32(-qint32(n));
            writeBytes(m_in.constData(), n);
        } else {
            fail(QCoreApplication::translate("TBackupFile", "Compression error"), m_currentPath);
            break;
        }
        m_freshVolume = false;
        pumpEvents();
        progress(m_currentPath);
    }
    // A length of zero closes the section, also when the volume is full or the run was stopped.
    writeInt32(0);

    if (remaining <= 0 || !m_continue)
        return;
    // The volume is full.
    if (m_freshVolume) {
        fail(QCoreApplication::translate("TBackupFile", "Cannot write to archive"),
             QStringLiteral("a volume of %1 bytes holds no chunk").arg(m_maxSize));
        return;
    }
    if (m_volume >= LastVolume) {
        fail(QCoreApplication::translate("TBackupFile", "Cannot write to archive"),
             QStringLiteral("the archive needs more than %1 volumes").arg(LastVolume));
        return;
    }
    ++m_volume;
    const QString digits = QStringLiteral("%1").arg(m_volume, 3, 10, QLatin1Char('0'));
    // For volume 2 the record is "NEXT:DISK002", 12 bytes behind its length. It follows the closed
    // section, where the reader expects the next name.
    const QByteArray record = (NextDiskPrefix + digits).toLatin1();
    writeInt32(qint32(record.size()));
    writeBytes(record.constData(), record.size());
    // close() returns no result, so a failed write has to be found here, before the volume is
    // given up.
    if (!m_archive->flush())
        throw ArchiveError(QCoreApplication::translate("TBackupFile", "Cannot write to archive"),
                           combined(m_archive->fileName(), m_archive->errorString()));
    m_archive->close();
    const QString path = volumePath(m_archivePath, digits);
    if (!askForDisk(quint16(m_volume), path, false))
        return;
    // Later volumes have no header. Their first bytes are the data tag that the next
    // WriteMemberData() call writes, and Restore reads a section straight after switching.
    m_archive = std::make_unique<QFile>(path);
    if (!m_archive->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ArchiveError(QCoreApplication::translate("TBackupFile", "Cannot write to archive"), combined(path, m_archive->errorString()));
    m_freshVolume = true;
}

// ---------------------------------------------------------------- reading

QString TBackupFile::where() const
{
    QString at = QStringLiteral("%1 at byte %2").arg(m_archive ? m_archive->fileName() : m_archivePath)
                     .arg(m_archive ? m_archive->pos() : 0);
    if (!m_currentMember.isEmpty())
        at += QStringLiteral(", member \"%1\"").arg(m_currentMember);
    return at;
}

void TBackupFile::readExact(char *data, qint64 size)
{
    if (size <= 0)
        return;
    // Anything short of the full size throws, so callers need not check for partial data.
    const qint64 got = m_archive->read(data, size);
    if (got != size)
        throw EReadError(QStringLiteral("the archive ends early (%1)").arg(where()));
}

void TBackupFile::skipExact(qint64 size)
{
    if (size <= 0)
        return;
    const qint64 position = m_archive->pos();
    // Compared with the file size first, because QFile can seek beyond the end without an error
    // and a truncated archive would go unnoticed.
    if (size > m_archive->size() - position || !m_archive->seek(position + size))
        throw EReadError(QStringLiteral("the archive ends early (%1)").arg(where()));
}

qint32 TBackupFile::readInt32()
{
    char bytes[4];
    readExact(bytes, 4);
    return qFromLittleEndian<qint32>(bytes);
}

bool TBackupFile::decideRestore(const QString &destination, qint32 stored) const
{
    const QFileInfo info(destination);
    const bool exists = info.isFile();
    // Both dates are compared in packed DOS form, so the file's own time loses the same precision
    // as the stored one. Equal stamps do not count as newer, and the file on disk is then kept in
    // the two "newer" modes.
    const qint32 existing = exists ? toDosDateTime(info.lastModified()) : 0;
    switch (m_restoreMode) {
    case rmAll: return true;
    case rmNoOverwrite: return !exists;
    case rmNewer: return !exists || existing < stored;
    case rmExisting: return exists;
    case rmExistingNewer: return exists && existing < stored;
    }
    return false;
}

void TBackupFile::writeOutput(Pending *output, const char *data, qint64 size)
{
    if (size > 0 && output->file->write(data, size) != size)
        throw ArchiveError(QCoreApplication::translate("TBackupFile", "Cannot read file"),
                           combined(output->destination, output->file->errorString()));
    // Only bytes written out are counted. Skipped members add nothing, so the running percentage
    // can stay below 100 until the closing call.
    m_done += size;
    progress(output->destination);
}

// Reads one data section into output, or passes over it when output is null. The member counts as
// complete only if the section reaches its proper end.
void TBackupFile::ReadMemberData(Pending *output)
{
    // Cleared for every section: a member that goes on on another volume was marked complete at
    // the end of its earlier section, and a failure in the new one must not leave that mark
    // standing.
    if (output)
        output->complete = false;
    char tag[5] = {};
    readExact(tag, 4);
    const QByteArray kind(tag); // up to the first zero byte
    if (kind == "ECS") {
        ReadEcsData(output);
        return;
    }
    if (kind != "EC2")
        throw ArchiveError(QCoreApplication::translate("TBackupFile", "Invalid archive type"), where());

    qint32 length = 0;
    do {
        length = readInt32();
        if (length == 0) {
            if (output)
                output->complete = true;
            break;
        }
        // Widened before the sign is turned, as the smallest 32-bit value has no positive
        // counterpart in 32 bits.
        const qint64 size = length > 0 ? qint64(length) : -qint64(length);
        // Checked before reading because the chunk goes into m_in, whose size is fixed for the
        // whole run.
        if (size > ChunkSize)
            throw ArchiveError(QCoreApplication::translate("TBackupFile", "Cannot read archive"),
                               QStringLiteral("a chunk of %1 bytes is larger than %2 (%3)").arg(size).arg(ChunkSize).arg(where()));
        // Skipping needs only the length, not the data, so damage inside a skipped chunk is not
        // noticed.
        if (!output) {
            skipExact(size);
            pumpEvents();
            continue;
        }
        readExact(m_in.data(), size);
        pumpEvents();
        if (length < 0) {
            writeOutput(output, m_in.constData(), size);
            continue;
        }
        // Started at the first packed chunk and kept for all later ones; inflateReset() prepares
        // it for each new chunk.
        if (!m_zlib->inflating) {
            if (inflateInit(&m_zlib->inflater) != Z_OK)
                throw EDecompressionError(where());
            m_zlib->inflating = true;
        }
        z_stream &z = m_zlib->inflater;
        inflateReset(&z);
        z.next_in = reinterpret_cast<Bytef *>(m_in.data());
        z.avail_in = uInt(size);
        z.next_out = reinterpret_cast<Bytef *>(m_out.data());
        z.avail_out = uInt(ChunkSize);
        const int rc = inflate(&z, Z_FINISH);
        // Anything but Z_STREAM_END is an error: damaged data, a chunk cut short, or one that
        // unpacks to more than the buffer holds.
        if (rc != Z_STREAM_END)
            throw ECompressionError(QStringLiteral("%1 (%2)").arg(
                QString::fromLatin1(z.msg ? z.msg : "the chunk does not unpack into 16384 bytes"), where()));
        writeOutput(output, m_out.constData(), ChunkSize - qint64(z.avail_out));
    } while (m_continue);
}

void TBackupFile::ReadEcsData(Pending *output)
{
    // The section begins with its total size, which includes the four length bytes of each block.
    // Blocks of 3000 and 2000 bytes give 5008, counted down to 2004 and then 0. There is no
    // closing zero as in the newer sections.
    qint64 left = readInt32();
    if (left <= 0 && output)
        output->complete = true;
    while (left > 0 && m_continue) {
        const qint32 blockLength = readInt32();
        if (blockLength <= 0 || quint32(blockLength) > Lzrw1khBufferSize)
            throw ArchiveError(QCoreApplication::translate("TBackupFile", "Cannot read archive"),
                               QStringLiteral("a block of %1 bytes (%2)").arg(blockLength).arg(where()));
        if (output) {
            readExact(m_in.data(), blockLength);
            const int decoded = Lzrw1khDecompress(reinterpret_cast<const quint8 *>(m_in.constData()),
                                                  reinterpret_cast<quint8 *>(m_out.data()),
                                                  quint16(blockLength), quint32(m_out.size()));
            if (decoded < 0)
                throw EDecompressionError(QStringLiteral("a damaged block (%1)").arg(where()));
            left -= qint64(blockLength) + 4;
            pumpEvents();
            writeOutput(output, m_out.constData(), decoded);
            // Set only after the last block has been written, so a failed write leaves the member
            // incomplete.
            if (left <= 0)
                output->complete = true;
        } else {
            skipExact(blockLength);
            left -= qint64(blockLength) + 4;
            pumpEvents();
        }
    }
}

void TBackupFile::commit(Pending &pending)
{
    QTemporaryFile &file = *pending.file;
    // Flushed before the time is set, since data written afterwards would change the modification
    // time again. The time must also be set before close(), because setFileTime() needs an open
    // file.
    bool ok = file.flush();
    if (ok) {
        const QDateTime stamp = fromDosDateTime(pending.stored);
        if (stamp.isValid())
            file.setFileTime(stamp, QFileDevice::FileModificationTime);
        const QFileInfo old(pending.destination);
        // A replaced file keeps its permissions. A new one gets read and write for the owner and
        // read for the others, in place of the owner-only access that temporary files are created
        // with.
        file.setPermissions(old.isFile() ? old.permissions()
                                         : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                               | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        file.close();
        // rename() replaces the destination in one step: a reader sees the
        // old file or the new one, never a part.
        ok = std::rename(QFile::encodeName(file.fileName()).constData(),
                         QFile::encodeName(pending.destination).constData())
            == 0;
        if (ok) {
            // The temporary name is gone after the rename, so there is nothing left to remove. If
            // the rename fails, automatic removal stays on and the old destination is untouched.
            file.setAutoRemove(false);
            ++m_filesDone;
            return;
        }
    }
    fail(QCoreApplication::translate("TBackupFile", "Cannot read file"),
         QStringLiteral("\"%1\" could not be written").arg(pending.destination));
}

bool TBackupFile::Restore(const QString &archivePath, const QString &targetFolder)
{
    m_errorText.clear();
    m_errorDetail.clear();
    m_currentPath.clear();
    m_currentMember.clear();
    m_filesDone = 0;
    m_continue = true;
    m_archivePath = archivePath;
    // A missing archive gives false without an error text, a message or a progress call.
    if (!QFileInfo(archivePath).isFile())
        return false;

    m_archive = std::make_unique<QFile>(archivePath);
    struct Closer
    {
        TBackupFile *self;
        ~Closer()
        {
            self->m_archive.reset();
            self->m_zlib.reset();
        }
    } closer {this};
    if (!m_archive->open(QIODevice::ReadOnly))
        throw ArchiveError(QCoreApplication::translate("TBackupFile", "Cannot read archive"), combined(archivePath, m_archive->errorString()));
    // Whatever goes wrong within the header is reported with one and the same text. The title is
    // skipped, not kept.
    try {
        const qint32 titleLength = readInt32();
        if (titleLength < 0)
            throw EReadError();
        skipExact(titleLength);
        // Read as unsigned: a total of 3000000000 is stored with the bits of -1294967296 and comes
        // back as 3000000000.
        m_total = qint64(quint32(readInt32()));
        m_fileCount = readInt32();
    } catch (const ArchiveError &) {
        throw ArchiveError(QCoreApplication::translate("TBackupFile", "Cannot read archive"),
                           QStringLiteral("%1 has no complete header").arg(archivePath));
    }
    m_done = 0;
    m_volume = 1;
    // Both buffers take the larger of the two chunk sizes, since sections in the newer and the
    // older format use the same ones.
    m_in.resize(qMax<qsizetype>(ChunkSize, Lzrw1khBufferSize));
    m_out.resize(qMax<qsizetype>(ChunkSize, Lzrw1khBufferSize));
    m_zlib = std::make_unique<ZStreams>();

    // Reads one data section; a failure while writing a member stops the
    // restore with "Cannot read file" and throws the pending file away.
    auto readSection = [this](std::unique_ptr<Pending> &pending) {
        // With no file to write, errors pass through and leave Restore as exceptions. With a
        // pending file they become the error text, and dropping it deletes the temporary file.
        if (!pending) {
            ReadMemberData(nullptr);
            return;
        }
        try {
            ReadMemberData(pending.get());
        } catch (const ArchiveError &e) {
            fail(QCoreApplication::translate("TBackupFile", "Cannot read file"), QString::fromStdString(e.what()));
            pending.reset();
        }
    };

    const QString target = targetFolder;
    std::unique_ptr<Pending> pending; // the member last written out
    qint32 length = 0;
    do {
        // A finished section does not yet finish its member, because the next record may name
        // another volume. A member is therefore committed one record late: name A, data,
        // "NEXT:DISK002", data, name B, and only then is A put in place.
        length = readInt32();
        if (length == 0)
            break;
        if (length < 0)
            continue;
        // Tested before the buffer is allocated, so a damaged length cannot ask for up to 2 GB.
        if (length > MaxNameLength)
            throw ArchiveError(QCoreApplication::translate("TBackupFile", "Cannot read archive"),
                               QStringLiteral("a member name of %1 bytes (%2)").arg(length).arg(where()));
        QByteArray raw(length, Qt::Uninitialized);
        readExact(raw.data(), length);
        const QString name = QString::fromLatin1(raw);

        if (name.startsWith(NextDiskPrefix)) {
            // False means that the disk was refused. The loop ends, the pending file is dropped
            // and Restore returns false without an error text.
            if (!switchVolume(name))
                break;
            readSection(pending);
            continue;
        }
        // The member before is complete: it did not go on on another volume.
        if (pending) {
            if (pending->complete)
                commit(*pending);
            pending.reset();
            if (!m_continue)
                break;
        }

        m_currentMember = name;
        const qint32 stored = readInt32();
        // Stays false for the file list, so its section is read past like that of any member not
        // wanted.
        bool doRestore = false;
        QString destination;
        if (name != FileListName) {
            const RestoreTarget dest = restoreDestination(target, name, m_restoreFullPath);
            // An empty path means that the name yields no destination; the whole restore stops
            // there, not just this member.
            if (dest.path.isEmpty()) {
                fail(QCoreApplication::translate("TBackupFile", "Cannot read file"), dest.reason);
                break;
            }
            destination = dest.path;
            doRestore = decideRestore(destination, stored);
            if (m_onRestoreFile)
                m_onRestoreFile(this, destination, stored, doRestore);
        }
        m_currentPath = destination;
        if (doRestore) {
            const QString folder = QFileInfo(destination).absolutePath();
            if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
                fail(QCoreApplication::translate("TBackupFile", "Cannot read file"), QStringLiteral("the folder \"%1\" cannot be created").arg(folder));
                break;
            }
            pending = std::make_unique<Pending>();
            pending->destination = destination;
            pending->member = name;
            pending->stored = stored;
            // Created in the destination's own folder because rename() works only within one file
            // system.
            pending->file = std::make_unique<QTemporaryFile>(
                folder + QStringLiteral("/.") + QFileInfo(destination).fileName() + QStringLiteral(".restore-XXXXXX"));
            if (!pending->file->open()) {
                fail(QCoreApplication::translate("TBackupFile", "Cannot read file"),
                     QStringLiteral("\"%1\" cannot be created: %2").arg(destination, pending->file->errorString()));
                pending.reset();
                break;
            }
        }
        readSection(pending);
    } while (m_continue);

    // The last member has no following name to trigger its commit, so it is done here. A length of
    // zero shows that the end marker was read; the other ways out of the loop leave the name's
    // length in place.
    if (pending && length == 0 && pending->complete && m_continue)
        commit(*pending);
    // A member that was not committed loses its temporary file here, and the destination stays as
    // it was.
    pending.reset();

    const bool completed = m_errorText.isEmpty() && m_continue;
    m_archive.reset();
    progress(QString(), 100);
    showError();
    return completed;
}

// Closes the current volume and opens the one the record names, at its start, where a data section
// follows. Returns false when the user or handler declines, and throws for a malformed record or a
// volume that cannot be opened.
bool TBackupFile::switchVolume(const QString &record)
{
    const QString digits = record.mid(NextDiskPrefix.size(), 3);
    bool numeric = digits.size() == 3;
    for (QChar c : digits)
        numeric = numeric && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!numeric)
        throw ArchiveError(QCoreApplication::translate("TBackupFile", "Cannot read archive"),
                           QStringLiteral("the volume record \"%1\" names no volume (%2)").arg(record, where()));
    m_archive->close();
    const quint16 number = quint16(digits.toUInt());
    const QString path = volumePath(m_archivePath, digits);
    // Asks again as long as the file is missing. With nobody to ask, askForDisk() itself returns
    // false for a missing file, so the loop cannot run on.
    do {
        if (!askForDisk(number, path, true))
            return false;
    } while (!QFileInfo(path).isFile() && m_continue);
    m_archive = std::make_unique<QFile>(path);
    if (!m_archive->open(QIODevice::ReadOnly))
        throw ArchiveError(QCoreApplication::translate("TBackupFile", "Cannot read archive"), combined(path, m_archive->errorString()));
    m_volume = number;
    return true;
}

} // namespace pos
