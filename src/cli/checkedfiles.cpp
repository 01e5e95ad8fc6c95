/*
 * Keeps one entry per distinct file named so far and, for each new name, returns the earlier entry
 * it matches; the public adders turn a match into error text.
 */
#include "cli/checkedfiles.h"

#include "core/files/outputtarget.h"

#include <QFile>

#include <sys/stat.h>

const CheckedFiles::Named *CheckedFiles::add(const QString &path, bool input)
{
    if (path.isEmpty() || path == u"-")
        return nullptr;
    Named named;
    named.input = input;
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        // A terminal or /dev/null takes any number of writers and loses nothing.
        if (S_ISCHR(info.st_mode))
            return nullptr;
        named.onDisk = true;
        named.device = quint64(info.st_dev);
        named.inode = quint64(info.st_ino);
    }
    named.resolved = OutputTarget::identity(path);
    for (const Named &earlier : std::as_const(m_files)) {
        const bool sameInode = named.onDisk && earlier.onDisk && named.device == earlier.device && named.inode == earlier.inode;
        // The first earlier match is returned and the new name is not appended, so later names are
        // compared with one entry per file.
        if (sameInode || named.resolved == earlier.resolved)
            return &earlier;
    }
    m_files.append(named);
    return nullptr;
}

QString CheckedFiles::addInput(const QString &path)
{
    if (add(path, true))
        return QStringLiteral("%1 is named twice").arg(path);
    return QString();
}

QString CheckedFiles::addOutput(const QString &path)
{
    // The matched entry's input flag picks the text: the input file itself, or an output named
    // before.
    if (const Named *earlier = add(path, false)) {
        return earlier->input ? QStringLiteral("%1 is the input file").arg(path)
                              : QStringLiteral("%1 would be saved twice").arg(path);
    }
    return QString();
}
