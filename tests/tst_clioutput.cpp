/*
 * Runs qz300-cli as a child process through CliRun, with FakeRadio devices, temporary folders,
 * links, FIFOs and full devices around it. It checks the exit code, the standard error lines, what
 * each radio received and what was left on disk. Each data function feeds rows into the test slot
 * of the same name, and each slot builds its own files in a QTemporaryDir before the run. In these
 * rows, exit code 2 marks a refused command line, 3 a refused plan file and 1 a failure while
 * running.
 */
#include "clirun.h"
#include "core/files/writelog.h"
#include "fakeradio.h"
#include "fulldisk.h"
#include "jsonlines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// What qz300-cli takes in and puts out: a command line it cannot honour, outputs that would
// overwrite the input or each other, outputs that are not regular files, and a full standard output.
class tst_CliOutput : public QObject
{
    Q_OBJECT

private slots:
    void commandLineErrors_data();
    void commandLineErrors();
    void outputsThatCollide_data();
    void outputsThatCollide();
    void writeRefusesWhatConvertRefuses_data();
    void writeRefusesWhatConvertRefuses();
    void fifoWithoutReader_data();
    void fifoWithoutReader();
    void outputOntoSpecialFiles_data();
    void outputOntoSpecialFiles();
    void fullStandardOutput_data();
    void fullStandardOutput();
    void inputFromAFifo();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
};

using namespace CliSample;

namespace {

// Uses lstat, so a symbolic link to a FIFO reports false. Callers pass the FIFO's own path to show
// that the program left it in place rather than putting a regular file there.
bool isFifo(const QString &path)
{
    struct stat info{};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Mode 0600 gives read and write to the owner only. mkfifo fails, and this returns false, when the
// path already exists.
bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

/// The sample plan with one text replaced (first occurrence).
QString planWith(const QTemporaryDir &dir, const QByteArray &from, const QByteArray &to)
{
    // Saves the sample plan, then rewrites it in place with the first match of from replaced. An
    // empty return means the file could not be read or written, or from was not found; callers
    // check this with isEmpty.
    const QString path = saveSample(dir);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.readAll();
    file.close();
    const qsizetype at = bytes.indexOf(from);
    if (at < 0)
        return QString();
    // from and to may differ in length, e.g. the 9-byte 430.01250 becomes 11 bytes once quoted.
    // The Truncate reopen below makes sure a shorter result leaves none of the old bytes behind.
    bytes.replace(at, from.size(), to);
    // A short write counts as failure, so a half-written plan never reaches a test.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() ? path : QString();
}

} // namespace

void tst_CliOutput::commandLineErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Every rejected --ready-timeout value gets this same message, whether it is not finite,
    // negative or far too large.
    const QString timeout = QStringLiteral("--ready-timeout takes seconds");
    QTest::newRow("timeout nan") << QStringList{"read", "--port", "COM1", "--ready-timeout", "nan"} << timeout;
    QTest::newRow("timeout inf") << QStringList{"read", "--port", "COM1", "--ready-timeout", "inf"} << timeout;
    QTest::newRow("timeout negative") << QStringList{"read", "--port", "COM1", "--ready-timeout", "-2"} << timeout;
    QTest::newRow("timeout huge") << QStringList{"read", "--port", "COM1", "--ready-timeout", "1e300"} << timeout;
    QTest::newRow("empty port") << QStringList{"read", "--port", ""} << "--port needs a port name";
    // A blank port name is refused even after a valid --port and with -o given.
    QTest::newRow("blank port beside a good one") << QStringList{"read", "--port", "COM1", "--port", " ", "-o", "x"}
                                                  << "--port needs a port name";
    // - is not accepted as a backup name, though -o - means standard output for convert.
    QTest::newRow("backup to standard output") << QStringList{"write", "--port", "COM1", "plan.doc", "--backup", "-"}
                                               << "--backup needs a file name";
}

void tst_CliOutput::commandLineErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    FakeRadio radio;
    QVERIFY(radio.isOpen());
    // Only a COM1 device exists for the run, and the command must fail before anything goes out on
    // it.
    const CliRun run = CliRun::run(arguments, {radio.devicePath()}, {}, {}, 20000);
    QVERIFY(run.finished);
    // Exit code 2 is the command-line refusal in every row, and the message must be on the first
    // line of standard error.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errorLines().value(0).contains(message), run.err.constData());
    // Nothing received proves the arguments were checked before the port was used.
    QVERIFY(radio.received().isEmpty());
}

void tst_CliOutput::outputsThatCollide_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // In the test's folder: plan.doc, link.doc -> plan.doc, out-COM1.doc -> out-COM2.doc.
    QTest::newRow("backup is the input") << QStringList{"write", "--port", "COM1", "plan.doc", "--backup", "plan.doc"}
                                         << "plan.doc is the input file";
    QTest::newRow("backup is the input by a link") << QStringList{"write", "--port", "COM1", "plan.doc", "--backup", "link.doc"}
                                                   << "link.doc is the input file";
    QTest::newRow("backup is the input by another path")
        << QStringList{"write", "--port", "COM1", "plan.doc", "--backup", "sub/../plan.doc"} << "is the input file";
    // {port} expands per port. COM1 gives out-COM1.doc, a symbolic link to out-COM2.doc, which is
    // COM2's own name, so both backups would land on one file.
    QTest::newRow("two ports' backups are one file by a link")
        << QStringList{"write", "--port", "COM1", "--port", "COM2", "plan.doc", "--backup", "out-{port}.doc"}
        << "out-COM2.doc would be saved twice";
    QTest::newRow("two ports' reads are one file by a link")
        << QStringList{"read", "--port", "COM1", "--port", "COM2", "-o", "out-{port}.doc"} << "out-COM2.doc would be saved twice";
    // The trace was saved last, over the file the command had just written or was given.
    QTest::newRow("trace is the input") << QStringList{"write", "--port", "COM1", "plan.doc", "--trace", "plan.doc"}
                                        << "plan.doc is the input file";
    // A hard link shares the input's file rather than its name, so the check must compare files,
    // not path strings.
    QTest::newRow("trace is the input by a hard link") << QStringList{"write", "--port", "COM1", "plan.doc", "--trace", "hard.doc"}
                                                       << "hard.doc is the input file";
    QTest::newRow("trace is the backup") << QStringList{"write", "--port", "COM1", "plan.doc", "--backup", "old.doc", "--trace", "old.doc"}
                                         << "old.doc would be saved twice";
    // ./x.doc and x.doc name the same file in the working folder.
    QTest::newRow("trace is the read's output") << QStringList{"read", "--port", "COM1", "-o", "x.doc", "--trace", "./x.doc"}
                                                << "./x.doc would be saved twice";
}

void tst_CliOutput::outputsThatCollide()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString plan = saveSample(dir);
    QVERIFY(!plan.isEmpty());
    // sub exists only so that sub/../plan.doc resolves to the input.
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    QVERIFY(QFile::link(plan, dir.filePath("link.doc")));
    // The target out-COM2.doc is never created, so the link dangles. The collision must be found
    // from the name it points to.
    QVERIFY(QFile::link(dir.filePath("out-COM2.doc"), dir.filePath("out-COM1.doc")));
    // Qt has no hard-link call, so POSIX link makes hard.doc a second name for plan.doc's file.
    QCOMPARE(::link(QFile::encodeName(plan).constData(), QFile::encodeName(dir.filePath("hard.doc")).constData()), 0);
    QFile old(plan);
    QVERIFY(old.open(QIODevice::ReadOnly));
    // before is compared after the run to prove the input was not overwritten.
    const QByteArray before = old.readAll();
    old.close();

    FakeRadio first;
    FakeRadio second;
    // Two radios back COM1 and COM2 for the rows with two ports, and neither may receive a byte.
    const CliRun run = CliRun::run(arguments, {first.devicePath(), second.devicePath()}, dir.path(), {}, 20000);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errorLines().value(0).contains(message), run.err.constData());
    QVERIFY(first.received().isEmpty());
    QVERIFY(second.received().isEmpty());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), before);
    // The folder holds exactly the four names set up. No backup, trace or read output was created,
    // and out-COM2.doc still does not exist.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System, QDir::Name),
             QStringList({"hard.doc", "link.doc", "out-COM1.doc", "plan.doc"}));
}

void tst_CliOutput::fifoWithoutReader_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<int>("writesStored");
    QTest::addColumn<QString>("logged"); ///< the write log's outcome; empty for no line
    const QString noReader = QStringLiteral("out.fifo: no program is reading this FIFO");
    // For -o, the channels are read and then saving fails. Nothing was written to the radio, so no
    // log line is expected.
    QTest::newRow("-o") << QStringList{"read", "--port", "COM1", "-o", "out.fifo"}
                        << "COM1: error: read 16 channels but cannot save them: " + noReader << 0 << QString();
    // For --backup, the backup is saved before writing, so its failure cancels the write, which is
    // logged as cancelled.
    QTest::newRow("--backup") << QStringList{"write", "--port", "COM1", "plan.doc", "--backup", "out.fifo"}
                              << "COM1: error: backup not saved, nothing written: " + noReader << 0 << "cancelled";
    // For --trace, the trace is saved after the write. The radio is written and logged as written,
    // yet the run still exits 1.
    QTest::newRow("--trace") << QStringList{"write", "--port", "COM1", "plan.doc", "--trace", "out.fifo"}
                             << "COM1: ok: wrote 16 channels" << 1 << "written";
}

void tst_CliOutput::fifoWithoutReader()
{
    // Each waited for a reader for good, after the radio was written.
    QFETCH(QStringList, arguments);
    QFETCH(QString, lastLine);
    QFETCH(int, writesStored);
    QFETCH(QString, logged);
    QTemporaryDir dir;
    QVERIFY(!saveSample(dir).isEmpty());
    QVERIFY(makeFifo(dir.filePath("out.fifo")));
    // Removing the log first makes the line count below reflect only this run.
    QFile::remove(WriteLog::path());
    FakeRadio radio;
    const CliRun run = CliRun::run(arguments, {radio.devicePath()}, dir.path(), {}, 30000);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    // The last status line differs per row. For --trace it is the ok line, and the FIFO error is
    // checked separately among the earlier lines.
    QCOMPARE(run.errorLines().last(), lastLine);
    if (arguments.contains("--trace"))
        QVERIFY2(run.errorLines().contains("qz300-cli: out.fifo: no program is reading this FIFO"), run.err.constData());
    QCOMPARE(radio.writesStored(), writesStored);
    const QList<QJsonObject> lines = jsonLines(WriteLog::path());
    QCOMPARE(lines.size(), logged.isEmpty() ? 0 : 1);
    if (!logged.isEmpty())
        QCOMPARE(lines.first().value("outcome").toString(), logged);
    // The FIFO must survive: the program may neither delete it nor put a regular file in its
    // place.
    QVERIFY(isFifo(dir.filePath("out.fifo")));
}

void tst_CliOutput::writeRefusesWhatConvertRefuses_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("reason");
    // The comma splits the quoted value in two: the first half is no number.
    QTest::newRow("quoted comma in a frequency") << QByteArray("430.01250") << QByteArray("\"430,01250\"")
                                                 << "item 2 (channel 1): \"\"430\" is not a frequency in MHz";
    // 600 MHz is above the 500 MHz upper end named in the message.
    QTest::newRow("frequency above the range") << QByteArray("430.01250") << QByteArray("600.00000")
                                               << "item 2 (channel 1): 600.00000 MHz is outside 130 to 500 MHz";
    // The first ,off, in the sample is channel 1's shift, which the message counts as item 4.
    QTest::newRow("shift that is not on or off") << QByteArray(",off,") << QByteArray(",yes,")
                                                 << "item 4 (channel 1): shift \"yes\" is not on or off";
}

void tst_CliOutput::writeRefusesWhatConvertRefuses()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // Only the first match changes, so each reason names channel 1.
    const QString plan = planWith(dir, from, to);
    QVERIFY(!plan.isEmpty());

    // convert sets the reference: exit 3 and a single line naming the file and the reason.
    const CliRun converted = CliRun::run({"convert", plan, "--to", "csv"});
    QCOMPARE(converted.exitCode, 3);
    QCOMPARE(converted.errorLines(), QStringList{"qz300-cli: " + plan + ": " + reason});

    FakeRadio radio;
    const CliRun written = CliRun::run({"write", "--port", "COM1", plan, "--verify"}, {radio.devicePath()});
    QVERIFY(written.finished);
    QCOMPARE(written.exitCode, 3);
    // write must report the same lines as convert, so the plan is checked the same way before any
    // port contact.
    QCOMPARE(written.errorLines(), converted.errorLines());
    // The pause gives any late bytes time to reach the fake radio before the empty check.
    QTest::qWait(200);
    QVERIFY(radio.received().isEmpty());
    QCOMPARE(radio.writesStored(), 0);
}

void tst_CliOutput::outputOntoSpecialFiles_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("- is standard output") << "-" << 0;
    QTest::newRow("a FIFO is written in place") << "out.fifo" << 0;
    QTest::newRow("a link to a FIFO") << "link.fifo" << 0;
    // A folder cannot be written as a file, so this row alone exits 1.
    QTest::newRow("a folder is refused") << "sub" << 1;
}

void tst_CliOutput::outputOntoSpecialFiles()
{
    QFETCH(QString, target);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    const QString plan = saveSample(dir);
    QVERIFY(makeFifo(dir.filePath("out.fifo")));
    QVERIFY(QFile::link(dir.filePath("out.fifo"), dir.filePath("link.fifo")));
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    // The text convert prints to standard output is the reference every target must receive.
    const QByteArray expected = CliRun::run({"convert", plan, "--to", "csv"}).out;
    QVERIFY(expected.startsWith("squelch,7\n"));

    // A reader on the FIFO, as a shell's process substitution would hold one.
    QProcess reader;
    reader.setWorkingDirectory(dir.path());
    // cat opens out.fifo for reading first, so the program's open for writing finds a reader and
    // does not block. In the - and sub rows cat stays blocked and is killed at the end.
    reader.start("cat", {"out.fifo"});
    QVERIFY(reader.waitForStarted());

    const CliRun run = CliRun::run({"convert", plan, "--to", "csv", "-o", target}, {}, dir.path(), {}, 20000);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    if (target == u"-") {
        QCOMPARE(run.out, expected);
        // - must mean standard output, never a file named -.
        QVERIFY(!QFileInfo::exists(dir.filePath("-")));
    } else if (target.endsWith(u".fifo")) {
        // cat ends once the program closes the FIFO, so its exit shows the writer finished.
        QTRY_COMPARE_WITH_TIMEOUT(reader.state(), QProcess::NotRunning, 5000);
        QCOMPARE(reader.readAllStandardOutput(), expected);
    } else {
        QVERIFY2(run.errorLines().value(0).contains("sub: is a folder"), run.err.constData());
        QVERIFY(QFileInfo(dir.filePath("sub")).isDir());
    }
    // This also covers the link.fifo row: writing through the link left the FIFO itself in place.
    QVERIFY(isFifo(dir.filePath("out.fifo")));
    if (reader.state() != QProcess::NotRunning) {
        reader.kill();
        reader.waitForFinished(2000);
    }
}

void tst_CliOutput::fullStandardOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("lastError");
    const QString full = QStringLiteral("standard output: No space left on device");
    QTest::newRow("convert") << QStringList{"convert", "PLAN", "--to", "json"} << "qz300-cli: " + full;
    QTest::newRow("ports") << QStringList{"ports"} << "qz300-cli: " + full;
    QTest::newRow("help") << QStringList{"--help"} << "qz300-cli: " + full;
    // read names the port in its error instead of the program.
    QTest::newRow("read") << QStringList{"read", "--port", "COM1"} << "COM1: error: read 16 channels, but cannot print them: " + full;
    // The check found a good radio, but its report reached no one.
    QTest::newRow("doctor") << QStringList{"doctor", "--port", "COM1"} << "qz300-cli: " + full;
    QTest::newRow("doctor --json") << QStringList{"doctor", "--port", "COM1", "--json"} << "qz300-cli: " + full;
}

void tst_CliOutput::fullStandardOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, lastError);
    // /dev/full can be opened, but every write to it fails for lack of space; without it the test
    // is skipped.
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        QSKIP("no /dev/full here");
    QTemporaryDir dir;
    // PLAN in a row's arguments becomes the sample plan's path.
    arguments.replaceInStrings(QStringLiteral("PLAN"), saveSample(dir));
    FakeRadio radio;
    // The last argument sends the child's standard output to /dev/full.
    const CliRun run = CliRun::run(arguments, {radio.devicePath()}, dir.path(), {}, 20000, QStringLiteral("/dev/full"));
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    // value on the last index returns an empty string when standard error is empty, so the
    // comparison fails instead of crashing.
    QCOMPARE(run.errorLines().value(run.errorLines().size() - 1), lastError);
}

void tst_CliOutput::inputFromAFifo()
{
    QTemporaryDir dir;
    const QString plan = saveSample(dir);
    const QByteArray expected = CliRun::run({"convert", plan, "--to", "csv"}).out;
    QVERIFY(makeFifo(dir.filePath("in.fifo")));
    // As `qz300-cli convert <(cat plan.doc)` would see it.
    QProcess writer;
    // The script gets the paths as $0 and $1 instead of pasting them into its text, so spaces or
    // quotes in them cannot break it. Its redirection blocks until the program opens the FIFO for
    // reading.
    writer.start("sh", {"-c", "cat \"$0\" > \"$1\"", plan, dir.filePath("in.fifo")});
    // The plan is read from a FIFO, whose data can be read through only once.
    const CliRun run = CliRun::run({"convert", dir.filePath("in.fifo"), "--to", "csv"}, {}, {}, {}, 20000);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, expected);
    // Waiting lets the writer end before the temporary folder holding the FIFO is removed.
    QTRY_COMPARE_WITH_TIMEOUT(writer.state(), QProcess::NotRunning, 5000);
}

void tst_CliOutput::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<QStringList>("arguments"); // FULL: a folder on the full disk
    QTest::addColumn<QString>("lastError");
    QTest::addColumn<int>("writesStored");
    // Each row targets old.csv, which already holds the user's text on the filled disk.
    QTest::newRow("convert -o") << QStringList{"convert", "PLAN", "--to", "csv", "-o", "FULL/old.csv"}
                                << "qz300-cli: FULL/old.csv: disk full (No space left on device)" << 0;
    QTest::newRow("read -o") << QStringList{"read", "--port", "COM1", "-o", "FULL/old.csv"}
                             << "COM1: error: read 16 channels but cannot save them: FULL/old.csv: disk full (No space left on device)" << 0;
    QTest::newRow("write --backup") << QStringList{"write", "--port", "COM1", "PLAN", "--backup", "FULL/old.csv"}
                                    << "COM1: error: backup not saved, nothing written: FULL/old.csv: disk full (No space left on device)" << 0;
}

// Every write is checked up to the last one before the old file is replaced.
void tst_CliOutput::fullDiskKeepsOldFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, lastError);
    QFETCH(int, writesStored);
    FullDisk full;
    // FullDisk gives a reason when it cannot set up a full disk here, and the test is then
    // skipped.
    if (!full.skipReason().isEmpty())
        QSKIP(qPrintable(full.skipReason()));
    const QByteArray old = "squelch,3\nthe user's old file\n";
    // old.csv is placed before the disk is filled, so it exists with its old contents while no
    // space is left for a new one.
    QVERIFY(full.put(QStringLiteral("old.csv"), old));
    QVERIFY(full.fill());
    QTemporaryDir dir;
    const QString folder = full.folder();
    arguments.replaceInStrings(QStringLiteral("PLAN"), saveSample(dir));
    // FULL becomes the full disk's folder, both in the arguments and in the expected message.
    arguments.replaceInStrings(QStringLiteral("FULL"), folder);
    FakeRadio radio;
    const CliRun run = CliRun::run(arguments, {radio.devicePath()}, dir.path());
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errorLines().value(run.errorLines().size() - 1), QString(lastError).replace(QStringLiteral("FULL"), folder));
    // No row writes to the radio. For write --backup, the failed backup stops the write.
    QCOMPARE(radio.writesStored(), writesStored);
    QFile kept(full.path(QStringLiteral("old.csv")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), old);
    // Hidden is needed to list .filler. Only it and old.csv may remain, so no half-written
    // temporary file was left beside them.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{".filler", "old.csv"}));
}

QTEST_GUILESS_MAIN(tst_CliOutput)
#include "tst_clioutput.moc"
