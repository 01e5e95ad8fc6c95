/*
 * Runs the qz300 command-line tool against several fake radios at once and checks what it reports
 * per port. Most tests go through CliRun, which starts the tool with a list of device paths
 * standing behind the COM names. The others start the binary directly with QProcess so they can
 * send a signal or point standard error at a terminal. The exit codes each test expects are 0 for
 * success, 1 when some port failed, 2 for a usage error and 130 after SIGINT.
 */
#include "clirun.h"
#include "core/files/writelog.h"
#include "fakeradio.h"
#include "jsonlines.h"
#include "pseudoterminal.h"

#include <QProcess>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include <csignal>

class tst_CliFleet : public QObject
{
    Q_OBJECT

private slots:
    void fourRadiosOneSilent();
    void severalPortsNameTheirFiles();
    void progressOnlyOnATerminal();
    void usageErrors_data();
    void usageErrors();
    void sameDeviceUnderTwoNames_data();
    void sameDeviceUnderTwoNames();
    void oneLogLinePerPort_data();
    void oneLogLinePerPort();
};

using namespace CliSample;

// Each row gives the fleet size, an optional unopenable port and an optional interrupt, and
// expects one logged outcome per port.
void tst_CliFleet::oneLogLinePerPort_data()
{
    QTest::addColumn<int>("radios");
    QTest::addColumn<bool>("missingPort"); ///< a port whose device is not there comes last
    QTest::addColumn<int>("signalAfterMs"); ///< SIGINT this long after the start; 0 for none
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("outcomes"); ///< of the log's lines, sorted
    QTest::newRow("a port that cannot be opened") << 1 << true << 0 << 1 << QStringList{"failed", "written"};
    // 130 is the shell convention of 128 plus SIGINT's number 2; 32 silent radios make all 32 jobs
    // be waiting when the signal lands.
    QTest::newRow("SIGINT while 32 ports open") << 32 << false << 200 << 130 << QStringList(32, "cancelled");
}

void tst_CliFleet::oneLogLinePerPort()
{
    // Every port the command was to write leaves one line, whether its job began or not.
    QFETCH(int, radios);
    QFETCH(bool, missingPort);
    QFETCH(int, signalAfterMs);
    QFETCH(int, exitCode);
    QFETCH(QStringList, outcomes);
    QTemporaryDir dir;
    const QString plan = saveSample(dir);
    // The write log lives at a fixed path shared by all runs, so it is cleared first; otherwise
    // lines from earlier runs would be counted.
    QFile::remove(WriteLog::path());
    std::vector<std::unique_ptr<FakeRadio>> fakes;
    QStringList arguments{"write", plan};
    for (int i = 0; i < radios; ++i) {
        fakes.push_back(std::make_unique<FakeRadio>());
        QVERIFY(fakes.back()->isOpen());
        // Silent radios keep every job waiting when the signal comes.
        fakes.back()->setSilent(signalAfterMs > 0);
        arguments << "--port" << fakes.back()->devicePath();
    }
    if (missingPort)
        arguments << "--port" << dir.filePath("ttyGone0");

    QProcess process;
    process.start(QStringLiteral(QZ300_CLI), arguments);
    QVERIFY(process.waitForStarted(10000));
    if (signalAfterMs > 0) {
        QTest::qWait(signalAfterMs);
        ::kill(pid_t(process.processId()), SIGINT);
    }
    // qWaitFor keeps the event loop running while polling, for at most 30 seconds.
    QVERIFY(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000));
    // A child killed by the signal would show as CrashExit, so this proves the tool caught SIGINT
    // and exited by itself.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    QStringList logged;
    for (const QJsonObject &line : jsonLines(WriteLog::path()))
        logged << line.value("outcome").toString();
    logged.sort();
    QCOMPARE(logged, outcomes);
    for (const auto &fake : fakes)
        QVERIFY(!fake->received().contains('A') || !signalAfterMs);
}

void tst_CliFleet::fourRadiosOneSilent()
{
    QTemporaryDir dir;
    std::vector<std::unique_ptr<FakeRadio>> radios;
    QStringList ports;
    for (int i = 0; i < 4; ++i) {
        radios.push_back(std::make_unique<FakeRadio>());
        QVERIFY(radios.back()->isOpen());
        ports << radios.back()->devicePath();
    }
    radios[2]->setSilent(true);
    const QString plan = saveSample(dir);
    // The ports list is matched to COM1 to COM4 in order, so radios[2] stands behind COM3.
    const CliRun run = CliRun::run({"write", "--port", "COM1", "--port", "COM2", "--port", "COM3", "--port", "COM4", plan}, ports);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(radios[i]->writesStored(), i == 2 ? 0 : 1);
    QCOMPARE(radios[0]->frames(), framesOf(sampleSet()));
    const QStringList lines = run.errorLines();
    // One status line per port, in the order the ports were given, even though COM3 failed between
    // two successes.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), "COM1: ok: wrote 16 channels");
    QCOMPARE(lines.at(1), "COM2: ok: wrote 16 channels");
    QVERIFY2(lines.at(2).startsWith("COM3: error: radio not ready"), qPrintable(lines.at(2)));
    QCOMPARE(lines.at(3), "COM4: ok: wrote 16 channels");
}

void tst_CliFleet::severalPortsNameTheirFiles()
{
    QTemporaryDir dir;
    FakeRadio first;
    FakeRadio second;
    // With several ports, "-o held.csv" becomes one file per port, named with the port before the
    // extension; "com2" comes out upper-cased as COM2.
    const CliRun run = CliRun::run({"read", "--port", "COM1", "--port", "com2", "-o", "held.csv"},
                                   {first.devicePath(), second.devicePath()}, dir.path());
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFile::exists(dir.filePath("held-COM1.csv")));
    QVERIFY(QFile::exists(dir.filePath("held-COM2.csv")));

    // Only COM1 is mapped here; the second port is named by its raw device path, which {port}
    // turns into a folder label.
    const CliRun placeholder = CliRun::run({"read", "--port", "COM1", "--port", second.devicePath(), "-o", "{port}/held.doc"},
                                           {first.devicePath()}, dir.path());
    QVERIFY(placeholder.finished);
    // Folders are not made: the port whose folder is missing fails, the other does not.
    QCOMPARE(placeholder.exitCode, 1);
    QVERIFY(QDir(dir.path()).mkdir("COM1"));
    // Drops the path's first five characters and turns the remaining slashes into dashes, e.g.
    // "/dev/pts/3" would give "pts-3".
    const QString label = second.devicePath().mid(5).replace(u'/', u'-');
    QVERIFY(QDir(dir.path()).mkdir(label));
    const CliRun again = CliRun::run({"read", "--port", "COM1", "--port", second.devicePath(), "-o", "{port}/held.doc"},
                                     {first.devicePath()}, dir.path());
    QCOMPARE(again.exitCode, 0);
    QVERIFY(QFile::exists(dir.filePath("COM1/held.doc")));
    QVERIFY(QFile::exists(dir.filePath(label + "/held.doc")));
}

void tst_CliFleet::progressOnlyOnATerminal()
{
    FakeRadio radio;
    const CliRun piped = CliRun::run({"read", "--port", "COM1"}, {radio.devicePath()});
    QCOMPARE(piped.exitCode, 0);
    // With standard error piped, no per-frame progress may appear.
    QVERIFY(!piped.err.contains("frame"));

    PseudoTerminal terminal;
    QVERIFY(terminal.isOpen());
    QByteArray shown;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QZ300_PORTS", radio.devicePath());
    process.setProcessEnvironment(env);
    // Standard error goes to the pseudo-terminal's device, so the tool sees a terminal and prints
    // progress there.
    process.setStandardErrorFile(terminal.devicePath());
    process.start(QStringLiteral(QZ300_CLI), {"read", "--port", "COM1"});
    QVERIFY(process.waitForStarted(10000));
    QVERIFY(QTest::qWaitFor(
        [&] {
            shown += terminal.readAvailable();
            return process.state() == QProcess::NotRunning;
        },
        60000));
    // Output written just before exit may still be in the terminal, so it is drained for another
    // 500 ms.
    shown += terminal.readFor(500);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY2(shown.contains("COM1: read frame 1 of 16"), shown.constData());
    QVERIFY(shown.contains("COM1: read frame 16 of 16"));
    QVERIFY(shown.contains("COM1: ok: read 16 channels"));
}

void tst_CliFleet::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no command") << QStringList{} << "no command given";
    QTest::newRow("unknown command") << QStringList{"erase"} << "unknown command";
    QTest::newRow("read without port") << QStringList{"read"} << "read needs --port";
    QTest::newRow("read with verify") << QStringList{"read", "--port", "COM1", "--verify"} << "read takes no --verify";
    QTest::newRow("write without file") << QStringList{"write", "--port", "COM1"} << "write takes one file";
    QTest::newRow("convert without --to") << QStringList{"convert", "a.doc"} << "convert needs --to";
    QTest::newRow("unknown format") << QStringList{"convert", "a.doc", "--to", "xls"} << "--to takes";
    QTest::newRow("port without device") << QStringList{"read", "--port", "COM5"} << "COM5: no device";
    QTest::newRow("COM9") << QStringList{"read", "--port", "COM9"} << "COM9: no device";
    // COM1 is mapped to /dev/pts/999999, so both --port values name one device.
    QTest::newRow("same port twice") << QStringList{"read", "--port", "COM1", "--port", "/dev/pts/999999", "-o", "x"}
                                     << "the same device is named twice";
    QTest::newRow("several ports to standard output") << QStringList{"read", "--port", "COM1", "--port", "COM2"}
                                                      << "needs -o";
    QTest::newRow("unknown option") << QStringList{"read", "--port", "COM1", "--fast"} << "Unknown option";
}

void tst_CliFleet::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Nothing behind these ports: a usage error must stop before any of them is opened.
    const CliRun run = CliRun::run(arguments, {"/dev/pts/999999", "/dev/pts/999998"});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    // value(0) yields an empty string when nothing was printed, so a silent run fails the check
    // instead of crashing.
    QVERIFY2(run.errorLines().value(0).contains(message), run.err.constData());
}

void tst_CliFleet::sameDeviceUnderTwoNames_data()
{
    // PTS: the fake radio's node; NODE: its file name; the folder link "dirlink" leads to its folder.
    QTest::addColumn<QStringList>("ports");
    QTest::newRow("through a link to the folder") << QStringList{"PTS", "./dirlink/NODE"};
    QTest::newRow("through a link to the folder, COM name first") << QStringList{"COM1", "dirlink/NODE"};
    QTest::newRow("through a link to the node") << QStringList{"PTS", "nodelink"};
}

void tst_CliFleet::sameDeviceUnderTwoNames()
{
    QFETCH(QStringList, ports);
    QTemporaryDir dir;
    FakeRadio radio;
    QVERIFY(radio.isOpen());
    const QFileInfo node(radio.devicePath());
    // dirlink points at the folder holding the radio's node, and nodelink at the node itself.
    QVERIFY(QFile::link(node.absolutePath(), dir.filePath("dirlink")));
    QVERIFY(QFile::link(node.absoluteFilePath(), dir.filePath("nodelink")));
    QStringList arguments{"read"};
    for (QString port : std::as_const(ports))
        arguments << "--port" << port.replace("PTS", node.absoluteFilePath()).replace("NODE", node.fileName());
    arguments << "-o" << "held-{port}.doc";
    const CliRun run = CliRun::run(arguments, {radio.devicePath()}, dir.path());
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errorLines().value(0).contains("the same device is named twice"), run.err.constData());
    // The duplicate is refused before the radio is opened, so it received no bytes.
    QVERIFY(radio.received().isEmpty());
}

QTEST_GUILESS_MAIN(tst_CliFleet)
#include "tst_clifleet.moc"
