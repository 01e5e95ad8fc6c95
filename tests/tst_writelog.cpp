/*
 * Checks WriteLog's append, line format and parsing, and SystemError's wording of system errors.
 * Several tests append to the real WriteLog::path() and inspect its bytes. Each of these first
 * removes the file or overwrites it, so it sees only its own lines. The failure tests put a
 * folder, a FIFO or a device link where the file should be, or lower the process's file size
 * limit. Each one undoes that change before checking the returned warning. The labels tests
 * round-trip entries through lineOf and entryOf without touching the disk.
 */
#include "core/channels/channeltext.h"
#include "core/files/systemerror.h"
#include "core/files/writelog.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>

class tst_WriteLog : public QObject
{
    Q_OBJECT

private slots:
    void appendsOneLinePerWrite();
    void unwritableLogIsAWarning();
    void lineAfterAFragmentStartsOnItsOwn();
    void failedLineIsTakenBack();
    void logThatIsNoFileIsRefusedAtOnce_data();
    void logThatIsNoFileIsRefusedAtOnce();
    void systemCauseInTheUsersWords_data();
    void systemCauseInTheUsersWords();
    void labelsOfTheSetWritten_data();
    void labelsOfTheSetWritten();
    void labelsReadBack_data();
    void labelsReadBack();
};

namespace {

// Returns the whole log, or an empty array if it cannot be opened.
QByteArray logBytes()
{
    QFile file(WriteLog::path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the log's contents. A failed QVERIFY or QCOMPARE here returns only from this helper;
// the calling test keeps running.
void writeLogBytes(const QByteArray &bytes)
{
    QFile file(WriteLog::path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A minimal entry with program, port and a Written outcome; the other fields keep their defaults.
WriteLogEntry someEntry()
{
    WriteLogEntry entry;
    entry.program = QStringLiteral("qz300-cli");
    entry.port = QStringLiteral("COM2");
    entry.outcome = WriteLogEntry::Outcome::Written;
    return entry;
}

} // namespace

void tst_WriteLog::appendsOneLinePerWrite()
{
    // The log is removed first so that the file holds only the two lines appended here.
    QFile::remove(WriteLog::path());
    ChannelSet before;
    before.squelch = QStringLiteral("5");
    // Every channel gets receive "145.5" and transmit "145.50000". The JSON checked below shows
    // both as "145.50000", so the conversion pads to five decimals.
    for (int k = 0; k < ChannelCount; ++k)
        before.channels << ChannelRecord{{}, QStringLiteral("145.5"), QStringLiteral("145.50000"), QStringLiteral("on")};
    // Channel 2 is empty, and both its frequencies come out as JSON null.
    before.channels[1] = {{}, {}, QStringLiteral(""), QStringLiteral("off")};

    WriteLogEntry entry;
    // An offset of 3600 s must be written as "+01:00" in the time text.
    entry.time = QDateTime(QDate(2026, 12, 11), QTime(0, 30, 5), Qt::OffsetFromUTC, 3600);
    entry.program = QStringLiteral("qz300-cli");
    entry.port = QStringLiteral("/dev/ttyUSB0");
    entry.device = QStringLiteral("/dev/ttyUSB0");
    entry.before = ChannelText::toRadio(before).set;
    entry.outcome = WriteLogEntry::Outcome::VerifyFailed;
    QCOMPARE(WriteLog::append(entry), QString());
    entry.outcome = WriteLogEntry::Outcome::Cancelled;
    // The second append has no before set, which must be written as null.
    entry.before.reset();
    QCOMPARE(WriteLog::append(entry), QString());

    QFile file(WriteLog::path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Two appends split into three parts, the last one empty, because each appended line ends in a
    // newline.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.last(), QByteArray());
    const QJsonObject first = QJsonDocument::fromJson(lines.at(0)).object();
    QStringList keys = first.keys();
    keys.sort();
    // Exactly eight keys are written. With no labels set, the labels key is left out.
    QCOMPARE(keys, (QStringList{"after", "before", "device", "outcome", "port", "program", "time", "usb"}));
    QCOMPARE(first.value("time").toString(), QStringLiteral("2026-12-11T00:30:05+01:00"));
    QCOMPARE(first.value("program").toString(), QStringLiteral("qz300-cli"));
    QCOMPARE(first.value("port").toString(), QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(first.value("usb").isNull());
    QVERIFY(first.value("after").isNull());
    QCOMPARE(first.value("outcome").toString(), QStringLiteral("verify-failed"));
    const QJsonObject held = first.value("before").toObject();
    QCOMPARE(held.value("squelch").toString(), QStringLiteral("5"));
    const QJsonArray channels = held.value("channels").toArray();
    QCOMPARE(channels.size(), 16);
    QCOMPARE(channels.at(0).toObject(), (QJsonObject{{"channel", 1}, {"receive_mhz", "145.50000"}, {"transmit_mhz", "145.50000"}, {"shift", "on"}}));
    QCOMPARE(channels.at(1).toObject(), (QJsonObject{{"channel", 2}, {"receive_mhz", QJsonValue::Null}, {"transmit_mhz", QJsonValue::Null}, {"shift", "off"}}));
    const QJsonObject second = QJsonDocument::fromJson(lines.at(1)).object();
    QCOMPARE(second.value("outcome").toString(), QStringLiteral("cancelled"));
    QVERIFY(second.value("before").isNull());
}

void tst_WriteLog::unwritableLogIsAWarning()
{
    // A folder where the log file should be: the append fails and says so.
    QFile::remove(WriteLog::path());
    // The log path becomes a folder, so opening it as a file must fail.
    QVERIFY(QDir().mkpath(WriteLog::path()));
    WriteLogEntry entry;
    entry.program = QStringLiteral("qz300");
    const QString warning = WriteLog::append(entry);
    // The folder is removed before the warning is checked, so a failed check does not leave it
    // behind.
    QVERIFY(QDir(WriteLog::path()).removeRecursively());
    QVERIFY2(warning.startsWith(QStringLiteral("写入记录无法保存")), qPrintable(warning));
}

void tst_WriteLog::lineAfterAFragmentStartsOnItsOwn()
{
    // What a full disk or an editor left: a line without its end.
    QVERIFY(QDir().mkpath(QFileInfo(WriteLog::path()).absolutePath()));
    // The fragment has no closing newline. The next append must put its own line after it rather
    // than join onto it.
    writeLogBytes("{\"time\":\"2026-");
    QCOMPARE(WriteLog::append(someEntry()), QString());
    const QList<QByteArray> lines = logBytes().split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QByteArray("{\"time\":\"2026-"));
    QCOMPARE(QJsonDocument::fromJson(lines.at(1)).object().value("outcome").toString(), QStringLiteral("written"));
    QCOMPARE(lines.at(2), QByteArray());
}

void tst_WriteLog::failedLineIsTakenBack()
{
    // A file size limit cuts the line as a full disk would: the part written is taken back.
    QVERIFY(QDir().mkpath(QFileInfo(WriteLog::path()).absolutePath()));
    const QByteArray old = "{\"outcome\":\"verified\"}\n";
    writeLogBytes(old);
    struct rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, going past the limit makes the write fail instead of killing the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // The limit allows only 20 bytes past the old contents, which is less than the appended line,
    // so the line is cut.
    small.rlim_cur = rlim_t(old.size() + 20);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString warning = WriteLog::append(someEntry());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    // The log must hold exactly its old bytes: the part of the line that was written is removed.
    QCOMPARE(logBytes(), old);
    QVERIFY2(warning.startsWith(QStringLiteral("写入记录无法保存：")), qPrintable(warning));
    QVERIFY2(warning.contains(QStringLiteral("文件超过允许的大小")), qPrintable(warning));
}

void tst_WriteLog::logThatIsNoFileIsRefusedAtOnce_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("FIFO") << true;
    QTest::newRow("link to a device") << false;
}

void tst_WriteLog::logThatIsNoFileIsRefusedAtOnce()
{
    // A FIFO with no reader held the write's end for ever; a device took the line.
    QFETCH(bool, fifo);
    QFile::remove(WriteLog::path());
    QVERIFY(QDir().mkpath(QFileInfo(WriteLog::path()).absolutePath()));
    // mkfifo takes the path in the file system's encoding.
    const QByteArray name = QFile::encodeName(WriteLog::path());
    if (fifo)
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), WriteLog::path()));
    const QString warning = WriteLog::append(someEntry());
    // The FIFO or link is removed before the comparison, so a failure leaves nothing behind.
    QFile::remove(WriteLog::path());
    QCOMPARE(warning, QStringLiteral("写入记录无法保存：%1 不是普通文件").arg(WriteLog::path()));
}

void tst_WriteLog::systemCauseInTheUsersWords_data()
{
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<QString>("cause");
    // The disk-full and quota errors share one cause text.
    QTest::newRow("disk full") << int(ENOSPC) << "磁盘已满";
    QTest::newRow("quota") << int(EDQUOT) << "磁盘已满";
    QTest::newRow("permission") << int(EACCES) << "没有权限";
    QTest::newRow("read-only") << int(EROFS) << "文件系统只读";
    QTest::newRow("missing folder") << int(ENOENT) << "文件夹不存在";
    // An error with no cause of its own is described by the system's text alone.
    QTest::newRow("other: the system's words alone") << int(EIO) << "";
}

void tst_WriteLog::systemCauseInTheUsersWords()
{
    QFETCH(int, errorNumber);
    QFETCH(QString, cause);
    const QString system = QString::fromLocal8Bit(std::strerror(errorNumber));
    // A known cause comes first, with the system's text after it in full-width parentheses.
    QCOMPARE(SystemError::describe(errorNumber), cause.isEmpty() ? system : QStringLiteral("%1（%2）").arg(cause, system));
}

void tst_WriteLog::labelsOfTheSetWritten_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QByteArray>("written"); // the line's labels, or none
    QTest::addColumn<QStringList>("readBack");

    // Sixteen empty strings, with labels on channels 2 and 16. The quotes in the second label must
    // be escaped in JSON.
    QStringList two(16);
    two[1] = QStringLiteral("中继 A");
    two[15] = QStringLiteral("Simplex \"16\"");
    QTest::newRow("two labels") << two << QByteArray(R"(,"labels":["","中继 A","","","","","","","","","","","","","","Simplex \"16\""],)") << two;
    // An empty list and a list of sixteen empty strings both leave out the labels key and read
    // back as an empty list.
    QTest::newRow("none known") << QStringList() << QByteArray() << QStringList();
    QTest::newRow("all empty") << QStringList(16) << QByteArray() << QStringList();
}

void tst_WriteLog::labelsOfTheSetWritten()
{
    QFETCH(QStringList, labels);
    QFETCH(QByteArray, written);
    QFETCH(QStringList, readBack);
    WriteLogEntry entry = someEntry();
    entry.labels = labels;
    const QByteArray line = WriteLog::lineOf(entry);
    if (written.isEmpty())
        QVERIFY2(!line.contains("labels"), line.constData());
    else
        QVERIFY2(line.contains(written), line.constData());
    // Every row must read back: lineOf's output always parses with entryOf.
    const std::optional<WriteLogEntry> read = WriteLog::entryOf(line);
    QVERIFY(read);
    QCOMPARE(read->labels, readBack);
}

void tst_WriteLog::labelsReadBack_data()
{
    QTest::addColumn<QByteArray>("labelsField");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QStringList>("labels");

    QStringList fifth(16);
    fifth[4] = QStringLiteral("Repeater A");
    // A missing or null labels key reads as an empty list. Sixteen strings are taken as given.
    QTest::newRow("a line from before labels") << QByteArray() << true << QStringList();
    QTest::newRow("null") << QByteArray(R"(,"labels":null)") << true << QStringList();
    QTest::newRow("sixteen") << QByteArray(R"(,"labels":["","","","","Repeater A","","","","","","","","","","",""])") << true << fifth;
    // Fewer than sixteen entries, non-string entries, or a text in place of an array make the
    // whole line unreadable, not just its labels.
    QTest::newRow("too few") << QByteArray(R"(,"labels":["Repeater A"])") << false << QStringList();
    QTest::newRow("numbers") << QByteArray(R"(,"labels":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16])") << false << QStringList();
    QTest::newRow("a text") << QByteArray(R"(,"labels":"Repeater A")") << false << QStringList();
}

void tst_WriteLog::labelsReadBack()
{
    QFETCH(QByteArray, labelsField);
    QFETCH(bool, readable);
    QFETCH(QStringList, labels);
    // A complete verified line, with the row's labels field spliced in before the closing brace.
    const QByteArray line = R"({"time":"2024-05-01T10:00:00+08:00","program":"qz300","port":"COM1","device":"/dev/ttyUSB0","usb":null,)"
                            R"("before":null,"after":null,"outcome":"verified")"
        + labelsField + '}';
    const std::optional<WriteLogEntry> entry = WriteLog::entryOf(line);
    QCOMPARE(entry.has_value(), readable);
    if (entry) {
        QCOMPARE(entry->labels, labels);
        QCOMPARE(entry->port, QStringLiteral("COM1"));
    }
}

QTEST_MAIN(tst_WriteLog)
#include "tst_writelog.moc"
