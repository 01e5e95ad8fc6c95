/*
 * Tests the channel file reader and writer against fixed byte layouts. ChannelFile::parse turns
 * bytes into a squelch and ChannelCount channel records, or a ReadError, and loadedValue
 * normalizes a single item; compose and save work the other way and report a WriteError, while
 * load checks the file system before it parses. The helpers build one sample in two forms, the raw
 * items as written and the records that parsing should yield, so most tests compare a parse
 * against sampleChannels. The last two tests cover WorkingDirectory, and workDir moves the
 * process's working directory and then puts it back.
 */
#include "core/files/channelfile.h"
#include "core/files/workingdirectory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// The channel file format on its own: items, layouts, loaded values, the written bytes, and the
// working-directory helpers of the file commands.
class tst_ChannelFile : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data();
    void layouts();
    void loadedValue_data();
    void loadedValue();
    void tooFewItems_data();
    void tooFewItems();
    void textOnly_data();
    void textOnly();
    void compose();
    void composeRefusesSeparators_data();
    void composeRefusesSeparators();
    void roundTrip();
    void failedSaveLeavesFiles();
    void loadFaults();
    void loadRefusesWhatIsNoFile_data();
    void loadRefusesWhatIsNoFile();
    void textBeforeNul_data();
    void textBeforeNul();
    void workDir();
};

namespace {

/// 49 items: squelch "5", then channel k with rf 1k0.0, tf 1k1.0, bt "on"/"off".
QStringList sampleItems()
{
    QStringList list{QStringLiteral("5")};
    // Channel k gives the items 140+k.0, 150+k.5 and "on" for odd k, so channel 0 is "140.0",
    // "150.5", "off".
    for (int k = 0; k < ChannelCount; ++k)
        list << QStringLiteral("%1.0").arg(140 + k) << QStringLiteral("%1.5").arg(150 + k)
             << (k % 2 ? QStringLiteral("on") : QStringLiteral("off"));
    return list;
}

// Follows every item, the last one too, with a comma and then afterComma, so {"5","140.0"} with
// "\r\n" becomes "5,\r\n140.0,\r\n".
QByteArray joined(const QStringList &items, const QByteArray &afterComma)
{
    QByteArray bytes;
    for (const QString &item : items)
        bytes += item.toLatin1() + ',' + afterComma;
    return bytes;
}

// The same values as sampleItems in the form loading stores them, padded to five decimals ("140.0"
// read back is "140.00000").
ChannelList sampleChannels()
{
    ChannelList list;
    for (int k = 0; k < ChannelCount; ++k) {
        ChannelRecord record;
        record.rf = QStringLiteral("%1.00000").arg(140 + k);
        record.tf = QStringLiteral("%1.50000").arg(150 + k);
        record.bt = k % 2 ? QStringLiteral("on") : QStringLiteral("off");
        list.append(record);
    }
    return list;
}

// The marker text on failure makes a missing file differ from an empty one in a comparison.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

void tst_ChannelFile::layouts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QStringList items = sampleItems();
    QTest::newRow("one line") << joined(items, "");
    QTest::newRow("one line, line end at the close") << joined(items, "") + "\r\n";
    QTest::newRow("CR LF after each comma") << joined(items, "\r\n");
    QTest::newRow("LF after each comma") << joined(items, "\n");
    QTest::newRow("blanks and CR LF after each comma") << joined(items, "  \r\n");
    QTest::newRow("blanks before items") << joined(items, "   ");
    // The extra items, an empty one among them, follow a complete set and must be ignored.
    QTest::newRow("items past the 49th") << joined(items, "") + "junk,146.0,,more";
    // Here afterComma is empty, so chopping one byte removes only the comma after the 49th item.
    QTest::newRow("last comma missing") << joined(items, "").chopped(1);
    // Items joined by '\n' with no comma anywhere: line ends alone must also separate items.
    QByteArray noCommas = items.join(u'\n').toLatin1();
    QTest::newRow("line ends instead of commas") << noCommas;
}

void tst_ChannelFile::layouts()
{
    QFETCH(QByteArray, bytes);
    const ChannelFile::ReadResult result = ChannelFile::parse(bytes);
    QCOMPARE(result.error, ChannelFile::ReadError::None);
    QCOMPARE(result.set.squelch, QStringLiteral("5"));
    QCOMPARE(result.set.channels, sampleChannels());
}

void tst_ChannelFile::loadedValue_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("stored");
    QTest::newRow("as saved") << "146.02500" << "146.02500";
    QTest::newRow("short") << "146.025" << "146.02500";
    // As the rows show, a number is padded or rounded to five decimals and a zero before the point
    // is dropped; text that is not a plain decimal, and a number that would round to zero, is kept
    // exactly as given.
    QTest::newRow("below one") << "0.5" << ".50000";
    QTest::newRow("leading point") << ".5" << ".50000";
    QTest::newRow("negative") << "-3.2" << "-3.20000";
    QTest::newRow("four digits") << "1234.5" << "1234.50000";
    QTest::newRow("leading zero") << "0146.0250" << "146.02500";
    QTest::newRow("whole") << "5" << "5.00000";
    QTest::newRow("zero") << "0" << ".00000";
    QTest::newRow("rounded") << "145.123456" << "145.12346";
    QTest::newRow("rounds to zero, kept") << "0.000001" << "0.000001";
    QTest::newRow("trailing blanks") << "146.025  " << "146.02500";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("on") << "on" << "on";
    QTest::newRow("Null") << "Null" << "Null";
    QTest::newRow("unit after number") << "145.3MHz" << "145.3MHz";
    QTest::newRow("exponent") << "1e3" << "1e3";
    QTest::newRow("lone point") << "." << ".";
    QTest::newRow("huge") << QString(400, u'9') << QString(400, u'9');
}

void tst_ChannelFile::loadedValue()
{
    QFETCH(QString, item);
    QFETCH(QString, stored);
    QCOMPARE(ChannelFile::loadedValue(item), stored);
}

void tst_ChannelFile::tooFewItems_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("only blanks and line ends") << QByteArray("  \r\n \n");
    // One item short of squelch plus sixteen channels of three items; the set must come back empty
    // rather than partly filled.
    QTest::newRow("48 items") << joined(sampleItems().mid(0, 48), "");
    QTest::newRow("48 items, CR LF") << joined(sampleItems().mid(0, 48), "\r\n");
}

void tst_ChannelFile::tooFewItems()
{
    QFETCH(QByteArray, bytes);
    const ChannelFile::ReadResult result = ChannelFile::parse(bytes);
    QCOMPARE(result.error, ChannelFile::ReadError::TooFewItems);
    QVERIFY(result.set.channels.isEmpty());
}

void tst_ChannelFile::textOnly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");

    const QStringList items = sampleItems();
    const auto withItem = [&items](int index, const QByteArray &item) {
        QByteArray bytes;
        for (int i = 0; i < items.size(); ++i)
            bytes += (i == index ? item : items[i].toLatin1()) + ',';
        return bytes;
    };
    QByteArray noise;
    // Each byte is the top eight bits of a fixed linear congruential sequence, so the noise is the
    // same on every run; every fifth byte is a comma, giving 80 commas in 400 bytes, enough items
    // to get past the item count.
    quint32 state = 12345; // a fixed sequence of "random" bytes, a comma every few
    for (int i = 0; i < 400; ++i) {
        state = state * 1103515245u + 12345u;
        noise += i % 5 == 4 ? ',' : char(state >> 24);
    }

    QTest::newRow("plain") << joined(items, "") << true;
    QTest::newRow("CR LF and tabs") << joined(items, "\r\n\t") << true;
    QTest::newRow("UTF-8 text in an item") << withItem(0, "开") << true;
    // Bytes after the 49th item are not checked, so even a NUL and an invalid UTF-8 byte there are
    // accepted.
    QTest::newRow("anything after the 49th item") << joined(items, "") + QByteArray("\0\xff\x01", 3) << true;
    // The length 6 keeps the trailing NUL, which a plain string literal would end at.
    QTest::newRow("NUL in an item") << withItem(2, QByteArray("150.5\0", 6)) << false;
    QTest::newRow("control byte") << withItem(0, "\x01" "5") << false;
    QTest::newRow("escape") << withItem(4, "\x1b[0m") << false;
    QTest::newRow("DEL") << withItem(4, "on\x7f") << false;
    QTest::newRow("not UTF-8") << withItem(4, "\xff\xfe") << false;
    QTest::newRow("cut UTF-8 sequence") << withItem(4, "\xe5\xbc") << false;
    QTest::newRow("random bytes with commas") << noise << false;
}

void tst_ChannelFile::textOnly()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    const ChannelFile::ReadResult result = ChannelFile::parse(bytes);
    QCOMPARE(result.error, accepted ? ChannelFile::ReadError::None : ChannelFile::ReadError::NotText);
    QCOMPARE(result.set.channels.size(), accepted ? ChannelCount : 0);
}

void tst_ChannelFile::compose()
{
    ChannelList channels = sampleChannels();
    // A record with null number and shift: the null shift is written as "Null" and the squelch's
    // leading blanks are written unchanged.
    channels[0] = {QVariant(), QStringLiteral("145.30000"), QStringLiteral("145.30000"), QVariant()};
    channels[1].rf = QStringLiteral("");
    channels[1].bt = QStringLiteral("  ");
    const ChannelFile::WriteResult result = ChannelFile::compose(QStringLiteral("  5"), channels);
    QCOMPARE(result.error, ChannelFile::WriteError::None);
    // Each item is followed by a comma and nothing else, so the count of commas equals ItemCount
    // and no line end appears.
    QVERIFY(result.bytes.startsWith("  5,145.30000,145.30000,Null,,151.50000,  ,142.00000,152.50000,off,"));
    QVERIFY(result.bytes.endsWith(",155.00000,165.50000,on,"));
    QCOMPARE(result.bytes.count(','), ChannelFile::ItemCount);
    QVERIFY(!result.bytes.contains('\n'));

    // Read back: the blanks before items go, "Null" in the shift reads as off, empty stays empty.
    const ChannelFile::ReadResult back = ChannelFile::parse(result.bytes);
    QCOMPARE(back.error, ChannelFile::ReadError::None);
    QCOMPARE(back.set.squelch, QStringLiteral("5"));
    QCOMPARE(back.set.channels[0].bt, QVariant(QStringLiteral("off")));
    QCOMPARE(back.set.channels[1].rf, QVariant(QStringLiteral("")));
    QCOMPARE(back.set.channels[1].bt, QVariant(QStringLiteral("")));
    // From the third channel on, the written and reread records must match exactly.
    QCOMPARE(back.set.channels.mid(2), channels.mid(2));

    // Fifteen channels are refused before anything is composed.
    QCOMPARE(ChannelFile::compose(QStringLiteral("3"), channels.mid(0, 15)).error, ChannelFile::WriteError::NotSixteenChannels);
}

void tst_ChannelFile::composeRefusesSeparators_data()
{
    QTest::addColumn<QString>("squelch");
    QTest::addColumn<QString>("bt");
    QTest::newRow("comma in squelch") << "1,2" << "on";
    QTest::newRow("line end in squelch") << "1\n" << "on";
    QTest::newRow("comma in bt") << "3" << "o,n";
    QTest::newRow("carriage return in bt") << "3" << "on\r";
}

// Such a value would split on loading and shift every later item into the wrong field.
void tst_ChannelFile::composeRefusesSeparators()
{
    QFETCH(QString, squelch);
    QFETCH(QString, bt);
    ChannelList channels = sampleChannels();
    channels[7].bt = bt;
    const ChannelFile::WriteResult result = ChannelFile::compose(squelch, channels);
    QCOMPARE(result.error, ChannelFile::WriteError::SeparatorInValue);
    QVERIFY(result.bytes.isEmpty());
}

void tst_ChannelFile::roundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chan"));
    QCOMPARE(ChannelFile::save(path, QStringLiteral("7"), sampleChannels()).error, ChannelFile::WriteError::None);
    const ChannelFile::ReadResult result = ChannelFile::load(path);
    QCOMPARE(result.error, ChannelFile::ReadError::None);
    QCOMPARE(result.set.squelch, QStringLiteral("7"));
    QCOMPARE(result.set.channels, sampleChannels());
    // Only the saved file may be in the folder: no temporary or backup copy left over from the
    // save.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("chan")});
}

void tst_ChannelFile::failedSaveLeavesFiles()
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("old.doc"));
    // A first save that works, so that the refused saves below have an existing file they must not
    // touch.
    QCOMPARE(ChannelFile::save(existing, QStringLiteral("7"), sampleChannels()).error, ChannelFile::WriteError::None);
    const QByteArray before = readAll(existing);

    ChannelList bad = sampleChannels();
    bad[3].bt = QStringLiteral("a,b");
    QCOMPARE(ChannelFile::save(existing, QStringLiteral("1"), bad).error, ChannelFile::WriteError::SeparatorInValue);
    QCOMPARE(readAll(existing), before);

    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/x.doc"));
    const ChannelFile::WriteResult missing = ChannelFile::save(missingFolder, QStringLiteral("1"), sampleChannels());
    QCOMPARE(missing.error, ChannelFile::WriteError::CannotCreate);
    QVERIFY(!missing.detail.isEmpty());
    // A folder named like a file is a target that cannot be created either.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.doc")));
    QCOMPARE(ChannelFile::save(dir.filePath(QStringLiteral("folder.doc")), QStringLiteral("1"), sampleChannels()).error,
             ChannelFile::WriteError::CannotCreate);
    // Hidden entries are listed as well, so no temporary file of the failed saves may remain next
    // to old.doc.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{QStringLiteral("folder.doc"), QStringLiteral("old.doc")}));
    QVERIFY(QDir(dir.filePath(QStringLiteral("folder.doc"))).isEmpty());
}

void tst_ChannelFile::loadFaults()
{
    QTemporaryDir dir;
    QCOMPARE(ChannelFile::load(dir.filePath(QStringLiteral("missing.doc"))).error, ChannelFile::ReadError::CannotOpen);
    // A directory is refused as CannotOpen, like a missing file.
    QCOMPARE(ChannelFile::load(dir.path()).error, ChannelFile::ReadError::CannotOpen);
    const QString big = dir.filePath(QStringLiteral("big.doc"));
    {
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Megabytes without a single comma: no channel file, and it is not read to its end.
        const QByteArray line(64 * 1024, 'x');
        for (int i = 0; i < 40; ++i)
            QVERIFY(file.write(line) == line.size());
    }
    QCOMPARE(ChannelFile::load(big).error, ChannelFile::ReadError::TooFewItems);
}

// Pipes and devices are never opened for reading: a pipe would wait for a writer forever.
void tst_ChannelFile::loadRefusesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<ChannelFile::ReadError>("error");
    QTest::newRow("pipe") << "fifo" << ChannelFile::ReadError::NotRegularFile;
    QTest::newRow("device") << "/dev/null" << ChannelFile::ReadError::NotRegularFile;
    // A link to a pipe is refused too, so the check looks at what the link points to; a link to an
    // ordinary file loads normally.
    QTest::newRow("link to a pipe") << "link to fifo" << ChannelFile::ReadError::NotRegularFile;
    QTest::newRow("link to a file") << "link to file" << ChannelFile::ReadError::None;
}

void tst_ChannelFile::loadRefusesWhatIsNoFile()
{
    QFETCH(QString, kind);
    QFETCH(ChannelFile::ReadError, error);
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.doc"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString file = dir.filePath(QStringLiteral("file.doc"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(joined(sampleItems(), ""));
    }
    // Kinds other than the pipe and the links, such as "/dev/null", are used as the path itself.
    QString path = kind;
    if (kind == u"fifo") {
        path = fifo;
    } else if (kind.startsWith(u"link")) {
        path = dir.filePath(QStringLiteral("link.doc"));
        QVERIFY(QFile::link(kind.endsWith(u"fifo") ? fifo : file, path));
    }
    QCOMPARE(ChannelFile::load(path).error, error);
}

void tst_ChannelFile::textBeforeNul_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("no NUL") << "/home/user" << "/home/user";
    // Everything from the first NUL on is cut, so NUL padding, text after a NUL and a NUL at the
    // start all shorten the string.
    QTest::newRow("NUL padding") << QStringLiteral("/tmp") + QString(5, QChar(0)) << "/tmp";
    QTest::newRow("text after NUL") << QStringLiteral("/a") + QChar(0) + QStringLiteral("b") << "/a";
    QTest::newRow("NUL first") << QString(QChar(0)) + QStringLiteral("x") << "";
    QTest::newRow("empty") << "" << "";
}

void tst_ChannelFile::textBeforeNul()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QCOMPARE(WorkingDirectory::textBeforeNul(text), stripped);
}

void tst_ChannelFile::workDir()
{
    const QString start = QDir::currentPath();
    QTemporaryDir dir;
    bool ok = false;
    QCOMPARE(WorkingDirectory::current(&ok), start);
    QVERIFY(ok);
    QVERIFY(WorkingDirectory::change(dir.path()));
    // Compared with the canonical path, because the current path names the folder with its links
    // resolved.
    QCOMPARE(QDir::currentPath(), QDir(dir.path()).canonicalPath());
    QVERIFY(!WorkingDirectory::change(QString()));
    // A refused change leaves the working directory where it was, as the next comparison checks.
    QVERIFY(!WorkingDirectory::change(dir.filePath(QStringLiteral("missing"))));
    QCOMPARE(QDir::currentPath(), QDir(dir.path()).canonicalPath());

    // A working directory that was removed has no name any more.
    const QString gone = dir.filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkpath(gone));
    QVERIFY(WorkingDirectory::change(gone));
    QVERIFY(QDir(gone).removeRecursively());
    QCOMPARE(WorkingDirectory::current(&ok), QString());
    QVERIFY(!ok);
    // Returns to the starting directory so the process does not stay inside a folder that no
    // longer exists.
    QVERIFY(WorkingDirectory::change(start));
}

// A test runner without a GUI; the moc include below is needed because the test class with
// Q_OBJECT is declared in this file.
QTEST_GUILESS_MAIN(tst_ChannelFile)
#include "tst_channelfile.moc"
