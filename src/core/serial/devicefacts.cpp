/*
 * Gathers DeviceFacts for one path from the file system and the user and group databases. of()
 * follows the path to its canonical node and returns early with a Presence when that node is
 * missing, dangling or not a character device. Otherwise it reads the tty's sysfs entry for the
 * kind and driver, looks for a by-id link, and judges access. The group helpers work together to
 * pick out a user who is listed in the node's group while this process does not yet carry it.
 */
#include "core/serial/devicefacts.h"

#include "core/serial/portaccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// Falls back to the number when getgrgid finds no entry, so a present device always gets a
// non-empty group.
QString groupName(gid_t gid)
{
    if (const group *entry = getgrgid(gid))
        return QString::fromLocal8Bit(entry->gr_name);
    return QString::number(gid);
}

/// Whether the group database counts this user in `gid`, as the next login will.
bool userListedIn(gid_t gid)
{
    // Counts the passwd primary group as well as the null-terminated gr_mem list. With no passwd
    // or group entry, the user counts as not listed.
    const passwd *user = getpwuid(getuid());
    if (!user)
        return false;
    if (user->pw_gid == gid)
        return true;
    const group *entry = getgrgid(gid);
    if (!entry)
        return false;
    for (char **member = entry->gr_mem; member && *member; ++member) {
        if (std::strcmp(*member, user->pw_name) == 0)
            return true;
    }
    return false;
}

/// Whether this process already has `gid` among its groups.
bool sessionHas(gid_t gid)
{
    if (getegid() == gid)
        return true;
    // The first call only counts the groups. The loop runs to got, the number actually filled,
    // rather than count.
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[size_t(i)] == gid)
            return true;
    }
    return false;
}

DeviceFacts::Kind kindOf(const QString &node, const QString &sysDevice)
{
    // Pseudo-terminals are told by path alone, before sysfs is consulted.
    if (node.startsWith(QStringLiteral("/dev/pts/")))
        return DeviceFacts::Kind::PseudoTerminal;
    const QString subsystem = QFileInfo(sysDevice + QStringLiteral("/subsystem")).canonicalFilePath();
    const QString name = QFileInfo(node).fileName();
    // For example, /dev/ttyUSB0 counts as a USB adapter from its name even when its sysfs
    // subsystem link cannot be resolved.
    if (subsystem.contains(QStringLiteral("/usb")) || name.startsWith(QStringLiteral("ttyUSB")) || name.startsWith(QStringLiteral("ttyACM")))
        return DeviceFacts::Kind::UsbAdapter;
    if (name.startsWith(QStringLiteral("ttyS")))
        return DeviceFacts::Kind::OnBoard;
    return DeviceFacts::Kind::Other;
}

} // namespace

DeviceFacts DeviceFacts::of(const QString &path, const QString &byIdDir, const QString &sysTtyDir)
{
    DeviceFacts facts;
    facts.path = path;
    if (path.isEmpty())
        return facts;
    const QFileInfo info(path);
    facts.node = info.canonicalFilePath();
    // An empty canonical path means the target does not exist. A symlink then keeps its target as
    // the node, so the check can show where it pointed.
    if (facts.node.isEmpty()) {
        facts.presence = info.isSymLink() ? Presence::LinkToNowhere : Presence::Missing;
        facts.node = info.isSymLink() ? info.symLinkTarget() : path;
        return facts;
    }
    struct stat status{};
    // The node can still fail stat, giving Missing. A regular file or directory gives NotADevice.
    if (::stat(QFile::encodeName(facts.node).constData(), &status) != 0) {
        facts.presence = Presence::Missing;
        return facts;
    }
    if (!S_ISCHR(status.st_mode)) {
        facts.presence = Presence::NotADevice;
        return facts;
    }
    facts.presence = Presence::Present;

    // For node /dev/ttyUSB0 this is /sys/class/tty/ttyUSB0/device. Its driver link's last part
    // becomes the driver; with no link, driver stays empty.
    const QString sysDevice = QStringLiteral("%1/%2/device").arg(sysTtyDir, QFileInfo(facts.node).fileName());
    facts.kind = kindOf(facts.node, sysDevice);
    const QString driver = QFileInfo(sysDevice + QStringLiteral("/driver")).canonicalFilePath();
    if (!driver.isEmpty())
        facts.driver = QFileInfo(driver).fileName();
    if (facts.kind != Kind::PseudoTerminal)
        facts.usb = PortDetails::of(facts.node);

    if (QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() == QFileInfo(byIdDir).canonicalFilePath() && !byIdDir.isEmpty()) {
        facts.byIdName = path;
    } else {
        // Entries are scanned in name order, and the first whose canonical target is the node
        // wins.
        const QFileInfoList links = QDir(byIdDir).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &link : links) {
            if (link.canonicalFilePath() == facts.node) {
                facts.byIdName = link.absoluteFilePath();
                break;
            }
        }
    }

    facts.group = groupName(status.st_gid);
    facts.groupGrantsAccess = PortAccess::groupGrantsAccess(status.st_gid, status.st_mode);
    facts.mayOpen = ::access(QFile::encodeName(facts.node).constData(), R_OK | W_OK) == 0;
    // Set only when opening is denied, the node's group bits would allow it, and the database
    // lists the user while this process lacks the group, as in a session started before joining.
    facts.groupNotActiveYet = !facts.mayOpen && facts.groupGrantsAccess
        && userListedIn(status.st_gid) && !sessionHas(status.st_gid);
    return facts;
}
