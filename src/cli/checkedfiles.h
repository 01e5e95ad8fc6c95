// The files one command names, its input and its outputs (-o, --backup, --trace): each new one is
// compared with those named before, so that no output replaces the input or another output. Two
// names are one file when they lead to the same device and inode, or resolve to the same path (a
// file not made yet). Standard output ("-") and devices such as /dev/null are written in place and
// never compared.
#pragma once

#include <QList>
#include <QString>

class CheckedFiles
{
public:
    /// The input; an error text when it is a file named before, else empty.
    QString addInput(const QString &path);
    /// An output; an error text when it is the input or an output named before, else empty.
    QString addOutput(const QString &path);

private:
    struct Named
    {
        QString resolved;
        bool onDisk = false;
        quint64 device = 0;
        quint64 inode = 0;
        bool input = false;
    };

    const Named *add(const QString &path, bool input);

    QList<Named> m_files;
};
