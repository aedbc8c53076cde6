#include "ForeignJournal.h"

#include "DbError.h"

#include <QFile>
#include <QFileInfo>

namespace qen {
namespace {

quint32 bigEndian32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}

// The file change counter of the database header (offset 24), which every commit of a rollback
// journal transaction increments.
bool changeCounter(const QByteArray &page1, quint32 *counter)
{
    if (page1.size() < 28)
        return false;
    *counter = bigEndian32(page1.constData() + 24);
    return true;
}

[[noreturn]] void refuse(const QString &dbPath, const QString &leftover)
{
    throw DbError(QStringLiteral("数据库文件 \"%1\" 旁边的 \"%2\" 不属于这个文件（可能是还原备份时留下的），"
                                 "为免损坏数据，程序没有打开它。请关闭所有程序，把 \"%2\" 移到别处后再试。")
                      .arg(dbPath, QFileInfo(leftover).fileName()));
}

void checkRollbackJournal(const QString &dbPath, const QByteArray &dbHeader, const std::function<bool()> &writerActive)
{
    const QString journalPath = dbPath + QStringLiteral("-journal");
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly) || journal.size() < 28)
        return;
    static const QByteArray magic = QByteArray::fromHex("d9d505f920a163d7");
    const QByteArray header = journal.read(28);
    if (!header.startsWith(magic) || writerActive())
        return;   // not hot: the engine ignores it, or its writer is still at work
    const quint32 sectorSize = bigEndian32(header.constData() + 20);
    const quint32 pageSize = bigEndian32(header.constData() + 24);
    if (sectorSize < 28 || sectorSize > 65536 || pageSize < 512 || pageSize > 65536)
        return;
    quint32 dbCounter = 0;
    if (!changeCounter(dbHeader, &dbCounter) || dbHeader.size() < 96)
        return;
    // Records follow the header's sector: page number, the page as it was, checksum.
    for (qint64 at = sectorSize; at + 4 + pageSize <= journal.size(); at += 8 + pageSize) {
        journal.seek(at);
        const QByteArray number = journal.read(4);
        if (number.size() < 4)
            return;
        if (bigEndian32(number.constData()) != 1)
            continue;
        quint32 journalCounter = 0;
        if (!changeCounter(journal.read(pageSize), &journalCounter))
            return;
        // The crash came before or after the new first page reached the file.
        if (dbCounter != journalCounter && dbCounter != journalCounter + 1)
            refuse(dbPath, journalPath);
        return;
    }
    // The first page was never touched, so the file still has the size the transaction began
    // with (header offset 28, valid while offset 92 matches the change counter).
    const quint32 startPages = bigEndian32(header.constData() + 16);
    const bool sizeValid = bigEndian32(dbHeader.constData() + 92) == dbCounter;
    if (sizeValid && bigEndian32(dbHeader.constData() + 28) != startPages)
        refuse(dbPath, journalPath);
}

} // namespace

void refuseForeignJournal(const QString &dbPath, const QByteArray &dbHeader, const std::function<bool()> &writerActive)
{
    // Header bytes 18 and 19 are 2 in a write-ahead-log file and 1 in a rollback-journal file; a
    // rollback-journal file has had no log since it was converted, so a log beside it is foreign.
    const QString walPath = dbPath + QStringLiteral("-wal");
    if (QFileInfo(walPath).size() > 0 && dbHeader.size() >= 20 && dbHeader.at(18) == 1 && dbHeader.at(19) == 1)
        refuse(dbPath, walPath);
    checkRollbackJournal(dbPath, dbHeader, writerActive);
}

} // namespace qen
