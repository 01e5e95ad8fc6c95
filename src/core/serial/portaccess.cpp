/*
 * Works out why a serial device will not open and turns the answer into advice. fromSystem reads
 * the node's group, its group mode bits and this user's access with stat and access, and asks
 * PortHolders for an odd lock and the lock's holder. of() answers through a replaceable inspector
 * kept in one static, so tests can supply facts without a device. permissionRemedy and holder then
 * word those facts in Chinese or English.
 */
#include "core/serial/portaccess.h"

#include "core/serial/portholders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace PortAccess {

namespace {

Inspector &installedInspector()
{
    // Created on first use and shared by of() and setInspector(); it stays empty until an
    // inspector is installed.
    static Inspector inspector;
    return inspector;
}

QString groupName(gid_t gid)
{
    if (const group *entry = getgrgid(gid))
        return QString::fromLocal8Bit(entry->gr_name);
    return QString::number(gid);
}

} // namespace

bool groupGrantsAccess(unsigned gid, unsigned mode)
{
    // Both group bits are needed: mode 0660 with gid 20 gives true, 0640 with gid 20 gives false,
    // and any mode with gid 0 gives false.
    return gid != 0 && (mode & S_IRGRP) && (mode & S_IWGRP);
}

Facts fromSystem(const QString &device, const QString &lockDir, const QString &procDir)
{
    Facts facts;
    const QString node = QFileInfo(device).canonicalFilePath();
    struct stat status{};
    // A missing node, or a link to nothing, leaves canonicalFilePath empty. The facts then come
    // back with exists false and the defaults, mayOpen and groupGrantsAccess both true.
    if (node.isEmpty() || ::stat(QFile::encodeName(node).constData(), &status) != 0)
        return facts;
    facts.exists = true;
    facts.group = groupName(status.st_gid);
    facts.groupGrantsAccess = groupGrantsAccess(status.st_gid, status.st_mode);
    facts.mayOpen = ::access(QFile::encodeName(node).constData(), R_OK | W_OK) == 0;
    const QStringList lockDirs = lockDir.isEmpty() ? PortHolders::systemLockDirs() : QStringList{lockDir};
    facts.oddLock = PortHolders::oddLock(node, lockDirs);
    // Included, so a lock this process holds is still named when telling the user who has the
    // port.
    if (const std::optional<PortHolders::Lock> lock = PortHolders::lockOf(node, lockDirs, procDir, PortHolders::ThisProcess::Included)) {
        facts.holderPid = lock->pid;
        facts.holderProgram = lock->program;
    }
    return facts;
}

Facts of(const QString &device)
{
    const Inspector &inspector = installedInspector();
    // An empty std::function tests false, so without an installed inspector the system is asked.
    return inspector ? inspector(device) : fromSystem(device);
}

Inspector setInspector(Inspector inspector)
{
    return std::exchange(installedInspector(), std::move(inspector));
}

QString permissionRemedy(const QString &device, const Facts &facts, Language language)
{
    // When no group is known, the advice names dialout.
    const QString group = facts.group.isEmpty() ? QStringLiteral("dialout") : facts.group;
    // Joining a group that may not open the node (root's above all) would not help, and is unsafe.
    if (!facts.groupGrantsAccess) {
        if (language == Language::English)
            return QStringLiteral("%1 is open to its owner only (group %2 may not use it): ask the administrator for a udev rule "
                                  "that gives it to a group such as dialout").arg(device, group);
        return QCoreApplication::translate("PortAccess", "%1 只允许其所有者使用（%2 组无权读写）：请管理员用 udev 规则把它交给 dialout 等组")
            .arg(device, group);
    }
    if (language == Language::English)
        return QStringLiteral("%1 belongs to group %2: sudo usermod -aG %2 $USER, then log in again").arg(device, group);
    return QCoreApplication::translate("PortAccess", "%1 属于 %2 组：sudo usermod -aG %2 $USER，然后重新登录").arg(device, group);
}

QString holder(const Facts &facts, Language language)
{
    if (!facts.holderPid)
        return QString();
    const QString pid = QString::number(*facts.holderPid);
    if (language == Language::English)
        return facts.holderProgram.isEmpty() ? QStringLiteral("process %1").arg(pid)
                                             : QStringLiteral("process %1 (%2)").arg(pid, facts.holderProgram);
    return facts.holderProgram.isEmpty() ? QCoreApplication::translate("PortAccess", "进程 %1").arg(pid) : QCoreApplication::translate("PortAccess", "进程 %1（%2）").arg(pid, facts.holderProgram);
}

} // namespace PortAccess
