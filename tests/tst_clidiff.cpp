/*
 * Checks the diff command, which reads the channels from a FakeRadio standing as COM1 and compares
 * them with a file. The fake radio always holds the sample set, and the file is either the same
 * set, the set with channels 2 and 5 changed, or those changes in a CSV with labels. Each
 * difference is a line of the form "old → new", and the exit code is 0 when nothing differs and 1
 * when something does. After every run the test confirms that diff only read: no write command
 * reached the radio, its frames are unchanged, no write log appeared and the file's bytes are as
 * they were. usage checks refused command lines and a missing file without the radio being
 * touched.
 */
#include "clirun.h"
#include "fakeradio.h"

#include "core/files/channelsheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Lets ChannelSet be a QTest data column.
Q_DECLARE_METATYPE(ChannelSet)

class tst_CliDiff : public QObject
{
    Q_OBJECT

private slots:
    void radioAgainstFile_data();
    void radioAgainstFile();
    void usage_data();
    void usage();
};

using namespace CliSample;

namespace {

ChannelSet twoChannelsChanged()
{
    ChannelSet changed = sampleSet();
    // channels[1] is channel 2; only its receive value changes.
    changed.channels[1].rf = "431.00000";
    // Channel 5 is empty in the sample and becomes a full channel with shift on.
    changed.channels[4] = ChannelRecord{QVariant(), "145.50000", "145.50000", "on"};
    return changed;
}

/// The same, in a CSV file whose labels name channels 2 and 3.
ChannelSet labelledTwoChannelsChanged()
{
    ChannelSet changed = twoChannelsChanged();
    // Sixteen empty labels. Only channel 2 both changes and has a label, so only its line gains
    // "(Repeater A)".
    changed.labels = QStringList(16);
    changed.labels[1] = "Repeater A";
    changed.labels[2] = "Simplex";
    return changed;
}

QString writeLogPath()
{
    // The write log lies under XDG_DATA_HOME. The test compares whether it exists before and
    // after, rather than assuming it is absent.
    return QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath("qz300/write-log.jsonl");
}

} // namespace

void tst_CliDiff::radioAgainstFile_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<ChannelSet>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("same") << false << sampleSet() << 0 << "Same\n" << "COM1: ok: read 16 channels";
    QTest::newRow("two channels differ") << false << twoChannelsChanged() << 1
                                         << "channel 2: 430.02500 / 438.01000 / off → 431.00000 / 438.01000 / off\n"
                                            "channel 5: - / - / off → 145.50000 / 145.50000 / on\n"
                                         << "COM1: ok: read 16 channels";
    QTest::newRow("two channels differ, labelled") << false << labelledTwoChannelsChanged() << 1
                                                   << "channel 2 (Repeater A): 430.02500 / 438.01000 / off → 431.00000 / 438.01000 / off\n"
                                                      "channel 5: - / - / off → 145.50000 / 145.50000 / on\n"
                                                   << "COM1: ok: read 16 channels";
    QTest::newRow("radio silent") << true << sampleSet() << 2 << QString()
                                  << "COM1: error: radio not ready: no answer to \"C\" within 1 s";
}

void tst_CliDiff::radioAgainstFile()
{
    QFETCH(bool, silent);
    QFETCH(ChannelSet, file);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, outcome);
    QTemporaryDir dir;
    FakeRadio radio;
    QVERIFY(radio.isOpen());
    radio.setFrames(framesOf(sampleSet()));
    radio.setSilent(silent);
    // Labels need a file that holds them.
    const QString csv = dir.filePath("plan.csv");
    // Only the CSV layout holds labels, so a labelled set is saved through ChannelSheet, whose
    // empty return counts as success; any other set is saved as the sample channel file.
    const QString plan = file.hasLabels() ? (ChannelSheet::save(csv, file, ChannelSheet::formatOfPath(csv)).isEmpty() ? csv : QString())
                                          : saveSample(dir, file);
    QVERIFY(!plan.isEmpty());
    const bool logBefore = QFile::exists(writeLogPath());
    const QByteArray planBefore = [&] {
        QFile f(plan);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    // The fake radio's device becomes COM1. A one-second readiness timeout keeps the silent case
    // short.
    const CliRun run = CliRun::run({"diff", "--ready-timeout", "1", "--port", "COM1", plan}, {radio.devicePath()});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(QString::fromUtf8(run.out), out);
    // Standard error carries exactly one line, the outcome for the port.
    QCOMPARE(run.errorLines(), QStringList{outcome});
    // A read and nothing else: no write command, nothing stored in the radio, no log line, the file as it was.
    QVERIFY(!radio.received().contains('A'));
    QCOMPARE(radio.writesStored(), 0);
    QCOMPARE(radio.frames(), framesOf(sampleSet()));
    QCOMPARE(QFile::exists(writeLogPath()), logBefore);
    QFile after(plan);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), planBefore);
}

void tst_CliDiff::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("firstError");

    // Exit code 2 for a refused command line; a file that cannot be read gives 3.
    QTest::newRow("no port") << QStringList{"diff", "plan.doc"} << 2 << "qz300-cli: diff needs --port";
    QTest::newRow("two ports") << QStringList{"diff", "--port", "COM1", "--port", "COM2", "plan.doc"} << 2
                               << "qz300-cli: diff takes one --port";
    QTest::newRow("no file") << QStringList{"diff", "--port", "COM1"} << 2 << "qz300-cli: diff takes one file";
    QTest::newRow("an output") << QStringList{"diff", "--port", "COM1", "-o", "x.doc", "plan.doc"} << 2
                               << "qz300-cli: diff takes no --o";
    QTest::newRow("missing file") << QStringList{"diff", "--port", "COM1", "missing.doc"} << 3 << QString();
}

void tst_CliDiff::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, firstError);
    QTemporaryDir dir;
    FakeRadio radio;
    // COM2 is a path the fake radio never opens; it is only there so that "two ports" names two
    // entries of the table.
    const CliRun run = CliRun::run(arguments, {radio.devicePath(), radio.devicePath() + "-second"}, dir.path());
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(run.out.isEmpty());
    if (!firstError.isEmpty())
        QCOMPARE(run.errorLines().value(0), firstError);
    // In every row, including the missing file, nothing is sent to the radio, so the arguments and
    // the file are checked before the port is used.
    QVERIFY(radio.received().isEmpty());
}

QTEST_GUILESS_MAIN(tst_CliDiff)
#include "tst_clidiff.moc"
