/*
 * Finds who else has a serial device node, from lock files and from open file descriptors under a
 * proc folder. Lock files pass through smallFile, which reads plain files of at most 1024 bytes,
 * and are parsed by readLock. lockOf tries every folder and both lock names and prefers a live
 * holder to a stale one; lockedElsewhere joins it with oddLock. openBy scans each numeric proc
 * entry's fd folder for the node's device number. The proc and lock folders are parameters, so
 * another tree can be inspected.
 */
#include "core/serial/portholders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PortHolders {

namespace {

// Lock files are a few dozen bytes; anything larger, or not a plain file (a FIFO would block the
// read), is no lock of ours to trust.
constexpr qint64 LockSizeLimit = 1024;

QByteArray smallFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > LockSizeLimit)
        return {};
    // O_NONBLOCK keeps open from waiting if the path has become a FIFO since the isFile check.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray bytes(int(LockSizeLimit), Qt::Uninitialized);
    // This is a single read of at most 1024 bytes. A failed read (n of -1) or an empty file gives
    // an empty array, which readLock takes as no lock.
    const ssize_t n = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    bytes.resize(n > 0 ? qsizetype(n) : 0);
    return bytes;
}


bool isAlive(qint64 pid, const QString &procDir)
{
    return QFileInfo::exists(QStringLiteral("%1/%2").arg(procDir).arg(pid));
}

/// The index of the pseudo-terminal whose master `fd` of process `pid` is, or -1.
int ptyMasterIndex(const QString &procDir, const QString &pid, const QString &fd)
{
    const QByteArray info = smallFile(QStringLiteral("%1/%2/fdinfo/%3").arg(procDir, pid, fd));
    for (const QByteArray &line : info.split('\n')) {
        if (line.startsWith("tty-index:")) {
            bool ok = false;
            // "tty-index:" is 10 characters, so the number starts at index 10; a value that does
            // not parse gives -1.
            const int index = line.mid(10).trimmed().toInt(&ok);
            return ok ? index : -1;
        }
    }
    return -1;
}

/// Qt's name for the node's lock ("LCK..pts_3") and the node's own ("LCK..3").
QStringList lockNames(const QString &node)
{
    QStringList names{lockFileName(node)};
    const QString plain = QStringLiteral("LCK..") + QFileInfo(node).fileName();
    // For /dev/ttyUSB0 both names are "LCK..ttyUSB0", so only one is kept; /dev/pts/3 gives two
    // names.
    if (!names.contains(plain))
        names << plain;
    return names;
}

} // namespace

QString lockFileName(const QString &node)
{
    const QString devicePrefix = QStringLiteral("/dev/");
    QString name = node.startsWith(devicePrefix) ? node.mid(devicePrefix.size()) : node;
    name.replace(u'/', u'_');
    return QStringLiteral("LCK..") + name;
}

std::optional<Lock> readLock(const QString &path)
{
    const QByteArray bytes = smallFile(path);
    if (bytes.isEmpty())
        return std::nullopt;
    Lock lock;
    lock.path = path;
    const QList<QByteArray> lines = bytes.split('\n');
    const QByteArray first = lines.value(0).trimmed();
    qsizetype digits = 0;
    // At most 18 digits are taken. The largest such number, 999999999999999999, is below 2^63, so
    // toLongLong cannot overflow.
    while (digits < first.size() && digits < 18 && first.at(digits) >= '0' && first.at(digits) <= '9')
        ++digits;
    bool ok = digits > 0;
    if (ok)
        lock.pid = first.left(digits).toLongLong(&ok);
    if (ok) {
        // Qt's lock file: pid, application name, host name (and more lines in newer versions).
        lock.form = lines.size() >= 3 && !lines.at(1).trimmed().isEmpty() ? Lock::Form::Qt : Lock::Form::Uucp;
    } else if (bytes.size() == 4) {
        // The oldest UUCP form: the pid as a binary int.
        qint32 pid = 0;
        std::memcpy(&pid, bytes.constData(), sizeof pid);
        lock.pid = pid;
        lock.form = Lock::Form::Uucp;
    }
    // Text that starts with no digit and is not four bytes long leaves pid at 0 and is rejected. A
    // binary pid of zero or less is rejected too.
    if (lock.pid <= 0)
        return std::nullopt;
    return lock;
}

QStringList systemLockDirs()
{
    QStringList dirs;
    QSet<QString> seen;
    for (const QString &dir : {QStringLiteral("/run/lock"), QStringLiteral("/var/lock")}) {
        // A missing folder has an empty canonical path and is skipped. Where /var/lock links to
        // /run/lock, only /run/lock is kept, so no lock is read twice.
        const QString canonical = QFileInfo(dir).canonicalFilePath();
        if (canonical.isEmpty() || seen.contains(canonical))
            continue;
        seen.insert(canonical);
        dirs << dir;
    }
    return dirs;
}

QString programOf(qint64 pid, const QString &procDir)
{
    return QString::fromLocal8Bit(smallFile(QStringLiteral("%1/%2/comm").arg(procDir).arg(pid)).trimmed());
}

std::optional<Lock> lockOf(const QString &node, const QStringList &lockDirs, const QString &procDir, ThisProcess thisProcess)
{
    const QStringList names = lockNames(node);
    // With Included, self is 0, which no lock can match because readLock rejects pids of 0 or
    // less.
    const qint64 self = thisProcess == ThisProcess::LeftOut ? QCoreApplication::applicationPid() : 0;
    std::optional<Lock> stale;
    for (const QString &dir : lockDirs) {
        for (const QString &name : std::as_const(names)) {
            std::optional<Lock> lock = readLock(QDir(dir).filePath(name));
            if (!lock || lock->pid == self)
                continue;
            lock->alive = isAlive(lock->pid, procDir);
            if (lock->alive) {
                lock->program = programOf(lock->pid, procDir);
                // The first live lock wins at once, searching folder by folder and, within each
                // folder, name by name.
                return lock;
            }
            // Only the first dead lock is kept, and it is returned when no live one turns up.
            if (!stale)
                stale = lock;
        }
    }
    return stale;
}

QString oddLock(const QString &node, const QStringList &lockDirs)
{
    for (const QString &dir : lockDirs) {
        for (const QString &name : lockNames(node)) {
            const QString path = QDir(dir).filePath(name);
            struct stat status{};
            // stat follows links, so a link to a regular file counts as regular. Only a path that
            // exists and is not a regular file is returned.
            if (::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode))
                return path;
        }
    }
    return QString();
}

bool lockedElsewhere(const QString &node, const QStringList &lockDirs, const QString &procDir)
{
    if (!oddLock(node, lockDirs).isEmpty())
        return true;
    const std::optional<Lock> lock = lockOf(node, lockDirs, procDir);
    return lock && lock->alive;
}

QList<Holder> openBy(const QString &node, const QString &procDir)
{
    QList<Holder> holders;
    struct stat wanted{};
    if (::stat(QFile::encodeName(node).constData(), &wanted) != 0)
        return holders;
    // The far end of a pseudo-terminal holds /dev/ptmx with the terminal's index.
    int ptyIndex = -1;
    struct stat multiplexer{};
    // Only a /dev/pts node gets an index: "/dev/pts/" is 9 characters, so /dev/pts/3 gives 3.
    // multiplexer then holds /dev/ptmx's device number for the comparison below.
    if (node.startsWith(QStringLiteral("/dev/pts/")) && ::stat("/dev/ptmx", &multiplexer) == 0) {
        bool ok = false;
        ptyIndex = node.mid(9).toInt(&ok);
        if (!ok)
            ptyIndex = -1;
    }
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QStringList pids = QDir(procDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        bool numeric = false;
        pid.toLongLong(&numeric);
        if (!numeric || pid == self)
            continue;
        const QString fdDir = QStringLiteral("%1/%2/fd").arg(procDir, pid);
        bool holds = false;
        bool farEnd = false;
        const QStringList fds = QDir(fdDir).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &fd : fds) {
            struct stat opened{};
            // stat follows the fd link to the open file; only character devices can be the node or
            // /dev/ptmx.
            if (::stat(QFile::encodeName(fdDir + u'/' + fd).constData(), &opened) != 0 || !S_ISCHR(opened.st_mode))
                continue;
            if (opened.st_rdev == wanted.st_rdev)
                holds = true;
            else if (ptyIndex >= 0 && opened.st_rdev == multiplexer.st_rdev && ptyMasterIndex(procDir, pid, fd) == ptyIndex)
                farEnd = true;
        }
        // A process that holds both the node and its master, the pseudo-terminal's far end, is not
        // counted as a holder.
        if (holds && !farEnd)
            holders.append(Holder{pid.toLongLong(), programOf(pid.toLongLong(), procDir)});
    }
    return holders;
}

Found inspect(const QString &node)
{
    Found found;
    found.lock = lockOf(node, systemLockDirs());
    found.openBy = openBy(node);
    return found;
}

} // namespace PortHolders
