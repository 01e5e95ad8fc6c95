/*
 * Exercises the connection check's lower layers without a window. ReadAnswer::analyse sorts lists
 * of timed bursts into findings. DeviceFacts resolves a port name against fake /dev/serial/by-id
 * and /sys trees. PortHolders reads lock files against a fake /proc. LineTrace records and caps
 * line traffic. ConnectionCheck runs once end to end while the device disappears. Each slot builds
 * its own input, such as burst lists, temporary directories, a pseudo-terminal or a FakeRadio, so
 * no slot relies on another's state; each _data slot fills the rows that QtTest feeds to the slot
 * of the same name.
 */
#include "core/radio/checkwording.h"
#include "core/radio/connectioncheck.h"
#include "core/radio/readanswer.h"
#include "core/serial/devicefacts.h"
#include "core/serial/linetrace.h"
#include "core/serial/portholders.h"
#include "core/serial/seriallink.h"
#include "fakeradio.h"
#include "pseudoterminal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The parts of the connection check below the command line and the window: what a read answer
// tells, lock files in both forms, and the serial link's record of the line.
class tst_ConnectionCheck : public QObject
{
    Q_OBJECT

private slots:
    void readAnswer_data();
    void readAnswer();
    void answerTiming();
    void deviceFacts();
    void lockFiles_data();
    void lockFiles();
    void linkRecordsTheLine();
    void traceKeepsALimit();
    void deviceThatGoesAway_data();
    void deviceThatGoesAway();
};

namespace {

using Burst = LineTrace::Burst;

/// Twenty digits per frame, sixteen frames.
QByteArray wholeAnswer()
{
    QByteArray answer;
    // The frames come from FakeRadio, so this is also the exact text the fake radio sends back,
    // which linkRecordsTheLine relies on when it compares the received bytes.
    for (const QString &frame : FakeRadio::defaultFrames())
        answer += frame.toLatin1();
    return answer;
}

// Every burst built here carries the same device path, so the tests vary only the time, the
// direction and the bytes.
Burst received(double ms, const QByteArray &bytes)
{
    return Burst{ms, QStringLiteral("/dev/ttyQZ"), LineTrace::Direction::Received, bytes};
}

} // namespace

void tst_ConnectionCheck::readAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    // The finding is stored as an int so the enum fits in a table column. frame is the 1-based
    // number of the frame the finding points at, and 0 when it points at none.
    QTest::addColumn<int>("finding");
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("frame");
    const QByteArray whole = wholeAnswer();
    using F = ReadAnswer::Finding;
    QTest::newRow("complete") << whole << int(F::Complete) << 320 << 16 << 0;
    // A "C" that arrives after the command is skipped, not counted: the count stays at 320.
    QTest::newRow("a late C before it") << "C" + whole << int(F::Complete) << 320 << 16 << 0;
    QTest::newRow("nothing") << QByteArray() << int(F::Silent) << 0 << 0 << 0;
    QTest::newRow("only C") << QByteArray("C") << int(F::Silent) << 0 << 0 << 0;
    // The echoed "5" alone is its own finding; when the answer follows it, the echo is still left
    // out of the 320 characters.
    QTest::newRow("the echo alone") << QByteArray("5") << int(F::EchoOnly) << 0 << 0 << 0;
    QTest::newRow("the echo, then the answer") << "5" + whole << int(F::EchoThenAnswer) << 320 << 16 << 0;
    // 140 characters are exactly 7 frames of 20.
    QTest::newRow("stopped after 7") << whole.left(140) << int(F::Stopped) << 140 << 7 << 0;
    // 55 characters are 2 whole frames plus 15 characters of the third, so only 2 complete frames
    // are counted.
    QTest::newRow("stopped inside frame 3") << whole.left(55) << int(F::Stopped) << 55 << 2 << 0;
    QByteArray noisy = whole;
    // Offset 2 * 20 + 9 = 49 is the tenth character of frame 3, so frame is 3 and only the 2
    // frames before it count as complete.
    noisy[2 * 20 + 9] = '#';
    QTest::newRow("noise in frame 3") << noisy << int(F::Noise) << 320 << 2 << 3;
    // Two characters past 16 frames give 322 characters; the surplus is reported as noise in frame
    // 17, while all 16 frames still count as complete.
    QTest::newRow("more than 16 frames") << whole + "00" << int(F::Noise) << 322 << 16 << 17;
    QByteArray notAChannel = whole;
    // Offset 5 * 20 + 3 = 103 is the fourth character of frame 6. The bad flag leaves all 16
    // frames complete but names frame 6.
    notAChannel[5 * 20 + 3] = '7'; // the flag of frame 6: only 0 or 1
    QTest::newRow("frame 6 no channel") << notAChannel << int(F::NotAChannel) << 320 << 16 << 6;
}

void tst_ConnectionCheck::readAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, finding);
    QFETCH(int, characters);
    QFETCH(int, frames);
    QFETCH(int, frame);
    // A sent burst and one received before the command are not part of the answer.
    QList<Burst> bursts{received(5, "C"), Burst{10, QStringLiteral("/dev/ttyQZ"), LineTrace::Direction::Sent, "5"}};
    // The answer arrives in 7-byte bursts 1 ms apart per byte offset, so analyse must join the
    // bursts. The 320 characters make 46 bursts, the last holding 5 bytes; an empty answer adds
    // none.
    for (qsizetype k = 0; k < answer.size(); k += 7)
        bursts << received(20 + double(k), answer.mid(k, 7));
    // The command time is 10 ms, the same time as the sent "5" burst and later than the stray "C"
    // at 5 ms.
    const ReadAnswer::Analysis analysis = ReadAnswer::analyse(10, bursts);
    QCOMPARE(int(analysis.finding), finding);
    QCOMPARE(analysis.characters, characters);
    QCOMPARE(analysis.completeFrames, frames);
    QCOMPARE(analysis.frame, frame);
}

void tst_ConnectionCheck::answerTiming()
{
    // First character 25 ms after the command; then 319 characters in 2658 ms: 8.33 ms each.
    QList<Burst> bursts{received(125, wholeAnswer().left(1))};
    // The second burst holds characters 1 to 100, and the third holds the remaining 219 at 2783
    // ms.
    bursts << received(1000, wholeAnswer().mid(1, 100)) << received(2783, wholeAnswer().mid(101));
    const ReadAnswer::Analysis analysis = ReadAnswer::analyse(100, bursts);
    QCOMPARE(analysis.finding, ReadAnswer::Finding::Complete);
    // 125 - 100 = 25 ms from the command to the first character.
    QCOMPARE(analysis.answerDelayMs, 25.0);
    // The pace spans the first to the last burst: (2783 - 125) / 319. The result is compared with
    // a tolerance because the division is inexact.
    QVERIFY(qAbs(analysis.msPerCharacter - 2658.0 / 319) < 1e-9);
    // The gaps are 875 ms (125 to 1000) and 1783 ms (1000 to 2783); the larger one is reported.
    QCOMPARE(analysis.longestGapMs, 1783.0);
}

void tst_ConnectionCheck::deviceFacts()
{
    // The pseudo-terminal supplies a real character-device node for the checks below.
    PseudoTerminal pty;
    QVERIFY(pty.isOpen());
    const QString node = pty.devicePath();
    // A /dev/serial/by-id and a /sys/class/tty as the system has them for an FTDI adapter.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    QVERIFY(dir.mkpath(QStringLiteral("by-id")));
    const QString byId = root.filePath(QStringLiteral("by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"));
    QVERIFY(QFile::link(node, byId));
    // The link points at a "gone" path that is never created, a dangling by-id name like the one
    // an unplugged adapter leaves.
    QVERIFY(QFile::link(root.filePath(QStringLiteral("by-id/gone")), root.filePath(QStringLiteral("by-id/usb-Prolific-port0"))));
    // The fake sys tree holds one directory per node name, with a device directory inside it.
    const QString device = QStringLiteral("sys/%1/device").arg(QFileInfo(node).fileName());
    QVERIFY(dir.mkpath(device));
    QVERIFY(dir.mkpath(QStringLiteral("bus/usb-serial/drivers/ftdi_sio")));
    // The driver link's final name is what facts.driver is expected to report.
    QVERIFY(QFile::link(root.filePath(QStringLiteral("bus/usb-serial/drivers/ftdi_sio")), root.filePath(device + QStringLiteral("/driver"))));
    const QString sys = root.filePath(QStringLiteral("sys"));

    // Named by its node: the by-id name that leads to it is found.
    DeviceFacts facts = DeviceFacts::of(node, root.filePath(QStringLiteral("by-id")), sys);
    QCOMPARE(facts.presence, DeviceFacts::Presence::Present);
    QCOMPARE(facts.node, node);
    // The kind follows the node itself and not the fake FTDI driver link.
    QCOMPARE(facts.kind, DeviceFacts::Kind::PseudoTerminal);
    QCOMPARE(facts.driver, QStringLiteral("ftdi_sio"));
    QCOMPARE(facts.byIdName, byId);
    QVERIFY(facts.mayOpen);

    // Named by the by-id link: it leads to the node.
    facts = DeviceFacts::of(byId, root.filePath(QStringLiteral("by-id")), sys);
    QCOMPARE(facts.node, node);
    QCOMPARE(facts.byIdName, byId);

    // An unplugged adapter leaves its by-id name leading nowhere; a plain file is no device.
    facts = DeviceFacts::of(root.filePath(QStringLiteral("by-id/usb-Prolific-port0")), root.filePath(QStringLiteral("by-id")), sys);
    QCOMPARE(facts.presence, DeviceFacts::Presence::LinkToNowhere);
    // For a dangling link, node reports the path the link points at.
    QCOMPARE(facts.node, root.filePath(QStringLiteral("by-id/gone")));
    // The one-argument form uses the default directories.
    QCOMPARE(DeviceFacts::of(QStringLiteral("/nonexistent/ttyQZ1")).presence, DeviceFacts::Presence::Missing);
    // This path reaches the fake device directory through by-id/.., which exists but is no device
    // node.
    QCOMPARE(DeviceFacts::of(root.filePath(QStringLiteral("by-id")) + QStringLiteral("/../sys/") + QFileInfo(node).fileName() + QStringLiteral("/device")).presence,
             DeviceFacts::Presence::NotADevice);
    // An empty name is NoDevice, kept apart from a name that is Missing.
    QCOMPARE(DeviceFacts::of(QString()).presence, DeviceFacts::Presence::NoDevice);
}

void tst_ConnectionCheck::lockFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // %1: the pid
    QTest::addColumn<bool>("live");          // the pid is this test's parent, alive; else one that is gone
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("form");
    const int qt = int(PortHolders::Lock::Form::Qt);
    const int uucp = int(PortHolders::Lock::Form::Uucp);
    // Three lines of pid, program and host are Qt's form; a pid line alone is the UUCP text form.
    QTest::newRow("Qt's form, Qt's name") << "LCK..pts_7" << QByteArray("%1\nminicom\nhost\n") << true << true << qt;
    QTest::newRow("UUCP text, Qt's name") << "LCK..pts_7" << QByteArray("%1\n") << true << true << uucp;
    // Both "LCK..pts_7" and "LCK..7" must match /dev/pts/7, while "LCK..ttyUSB0" must not.
    QTest::newRow("UUCP text, the node's name") << "LCK..7" << QByteArray("%1\n") << true << true << uucp;
    // The "binary" marker makes lockFiles write the pid as a raw 4-byte integer.
    QTest::newRow("UUCP binary") << "LCK..pts_7" << QByteArray("binary") << true << true << uucp;
    QTest::newRow("a process that has ended") << "LCK..pts_7" << QByteArray("%1\n") << false << true << uucp;
    // A lock file whose text holds no pid is not reported at all.
    QTest::newRow("no pid") << "LCK..pts_7" << QByteArray("minicom\n") << true << false << uucp;
    QTest::newRow("another device") << "LCK..ttyUSB0" << QByteArray("%1\n") << true << false << uucp;
}

void tst_ConnectionCheck::lockFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, live);
    QFETCH(bool, found);
    QFETCH(int, form);
    QTemporaryDir lockDir;
    QTemporaryDir procDir;
    QVERIFY(lockDir.isValid() && procDir.isValid());
    // A /proc of one live process, pid 4321, named minicom.
    const qint64 pid = live ? 4321 : 4322;
    QVERIFY(QDir(procDir.path()).mkpath(QStringLiteral("4321")));
    // comm holds the program name that is expected back in result->program.
    QFile comm(procDir.filePath(QStringLiteral("4321/comm")));
    QVERIFY(comm.open(QIODevice::WriteOnly));
    comm.write("minicom\n");
    comm.close();

    QFile lock(lockDir.filePath(name));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    if (content == "binary") {
        const qint32 binary = qint32(pid);
        // The 4-byte pid is written in the machine's own byte order, as the binary UUCP form keeps
        // it.
        lock.write(reinterpret_cast<const char *>(&binary), sizeof binary);
    } else if (content.contains("%1")) {
        // arg(pid, 10) right-aligns the pid in ten characters padded with spaces, the usual layout
        // of UUCP text lock files.
        lock.write(QString::fromLatin1(content).arg(pid, 10).toLatin1());
    } else {
        lock.write(content);
    }
    lock.close();

    // The lock directories come as a list and procDir replaces /proc. The device /dev/pts/7 must
    // match both name forms used in the rows.
    const std::optional<PortHolders::Lock> result = PortHolders::lockOf(QStringLiteral("/dev/pts/7"), {lockDir.path()}, procDir.path());
    QCOMPARE(result.has_value(), found);
    // When no lock is expected, none of its fields are compared.
    if (!found)
        return;
    QCOMPARE(result->pid, pid);
    QCOMPARE(result->alive, live);
    QCOMPARE(result->program, live ? QStringLiteral("minicom") : QString());
    QCOMPARE(int(result->form), form);
    QCOMPARE(result->path, lockDir.filePath(name));
}

void tst_ConnectionCheck::linkRecordsTheLine()
{
    FakeRadio radio;
    SerialLink link(PortTable({radio.devicePath()}));
    auto trace = std::make_shared<LineTrace>();
    // The trace is attached before the port opens, so every byte on the line is recorded.
    link.setTrace(trace);
    QVERIFY(link.open());
    link.send("C");
    // The fake radio's "C" is given up to 3 s to arrive.
    QTRY_COMPARE_WITH_TIMEOUT(link.waitingCount(), 1, 3000);
    // Taking the character does not record it again, and what arrives later is recorded once.
    QCOMPARE(link.takeChar(), QStringLiteral("C"));
    link.send("5");
    // The whole answer comes at the radio's pace, so it gets up to 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(link.waitingCount() >= 320, 10000);
    QCOMPARE(link.takeInput().size(), 320);

    QByteArray sent;
    QByteArray received;
    double last = 0;
    for (const LineTrace::Burst &burst : trace->bursts()) {
        QCOMPARE(burst.device, radio.devicePath());
        // Bursts must be recorded in non-decreasing time order.
        QVERIFY(burst.ms >= last);
        last = burst.ms;
        (burst.direction == LineTrace::Direction::Sent ? sent : received) += burst.bytes;
    }
    QCOMPARE(sent, QByteArray("C5"));
    QCOMPARE(received, "C" + wholeAnswer());
    // The answer came at the radio's pace, so in many bursts: one line each.
    QVERIFY(trace->bursts().size() > 5);
    // The text has one line per burst plus one line more.
    QCOMPARE(trace->text().count(u'\n'), trace->bursts().size() + 1);
}

void tst_ConnectionCheck::traceKeepsALimit()
{
    LineTrace trace;
    // ByteLimit - 2 bytes leave room for exactly 2 more.
    trace.record(QStringLiteral("/dev/ttyQZ"), LineTrace::Direction::Received, QByteArray(LineTrace::ByteLimit - 2, 'C'));
    // Only "CC" of these 5 bytes is kept, so 3 are dropped.
    trace.record(QStringLiteral("/dev/ttyQZ"), LineTrace::Direction::Received, QByteArray(5, 'C'));
    // Once the limit is reached, this byte is dropped whole, making 4 dropped bytes and still 2
    // bursts.
    trace.record(QStringLiteral("/dev/ttyQZ"), LineTrace::Direction::Sent, QByteArray("5"));
    QCOMPARE(trace.bursts().size(), 2);
    QCOMPARE(trace.bursts().last().bytes, QByteArray("CC"));
    QCOMPARE(trace.droppedBytes(), 4);
    QVERIFY(trace.text().endsWith(QStringLiteral("# 4 bytes more were not kept\n")));
    // A line shows the time rounded to one decimal (12.26 becomes 12.3), the device, ">" for sent
    // bytes, the bytes in hex, and the printable text with "." for the carriage return.
    QCOMPARE(LineTrace::line(LineTrace::Burst{12.26, QStringLiteral("/dev/ttyUSB0"), LineTrace::Direction::Sent, QByteArray("5\r")}),
             QStringLiteral("      12.3  /dev/ttyUSB0  >  35 0d  |5.|"));
    // restart empties the bursts and resets the count of dropped bytes.
    trace.restart();
    QVERIFY(trace.isEmpty());
    QCOMPARE(trace.droppedBytes(), 0);

    // A poll that nobody answers: one byte a burst, far below the byte limit.
    for (int tick = 0; tick < 100000; ++tick)
        trace.record(QStringLiteral("/dev/ttyQZ"), LineTrace::Direction::Sent, QByteArray("C"));
    // The number of bursts has its own cap apart from the byte limit: 100000 one-byte bursts keep
    // 16384, and the other 83616 bytes count as dropped.
    QCOMPARE(trace.bursts().size(), 16384);
    QCOMPARE(trace.droppedBytes(), 100000 - 16384);
}

void tst_ConnectionCheck::deviceThatGoesAway_data()
{
    QTest::addColumn<bool>("answersC"); ///< the radio answers "C" and goes when the read begins
    QTest::addColumn<QStringList>("findings");
    // It was called "not a QZ300", or "nothing back within 3 s" after 0.4 s.
    QTest::newRow("while asked for \"C\"") << false << QStringList{"deviceFound", "mayOpen", "noOtherProgram", "opened", "deviceGone", "notRun"};
    // The radio answers "C" and is pulled when its answer goes out, so the device is found gone at
    // step 6, the read.
    QTest::newRow("after answering \"C\"") << true << QStringList{"deviceFound", "mayOpen", "noOtherProgram", "opened", "radioReady", "deviceGone"};
}

void tst_ConnectionCheck::deviceThatGoesAway()
{
    // The port's name is a link to the device, as /dev/serial/by-id names are: an adapter pulled
    // takes both away.
    QFETCH(bool, answersC);
    QFETCH(QStringList, findings);
    QTemporaryDir dir;
    FakeRadio radio;
    // Only in the second row does the radio answer "C" at all.
    radio.setSilent(!answersC);
    const QString name = dir.filePath(QStringLiteral("usb-QZ300-cable"));
    QVERIFY(QFile::link(radio.devicePath(), name));
    // Pulling removes the by-id style link and then hangs up the pseudo-terminal, as an unplugged
    // adapter takes both away at once.
    const auto pull = [&] {
        QFile::remove(name);
        radio.hangUp();
    };
    ConnectionCheck check;
    QElapsedTimer clock;
    clock.start();
    if (answersC) {
        // The radio is the context object, so the pull runs in its thread when answerSent fires.
        connect(&radio, &FakeRadio::answerSent, &radio, pull);
        // The fake radio's answer is limited to three frames.
        radio.setStopAfterFrames(3);
    } else {
        // Without an answer, the pull happens 400 ms into the check.
        QTimer::singleShot(400, &radio, pull);
    }
    QSignalSpy finished(&check, &ConnectionCheck::finished);
    // "COM1" is the name the target is given, and name is the path that is actually opened.
    check.start({ConnectionCheck::Target{QStringLiteral("COM1"), name}});
    QVERIFY(finished.wait(15000));
    QStringList found;
    for (const CheckStep &step : check.results().constFirst().steps)
        found << CheckWording::findingKey(step.finding);
    QCOMPARE(found, findings);
    // Index 5 or 4 is the position of deviceGone in each row's list of findings.
    const CheckStep &gone = check.results().constFirst().steps.at(answersC ? 5 : 4);
    QCOMPARE(CheckWording::line(gone, PortAccess::Language::English),
             QStringLiteral("%1 %2: the device %3 went away during the check").arg(answersC ? 6 : 5).arg(answersC ? "read" : "radio ready", name));
    if (!answersC)
        QVERIFY2(clock.elapsed() < ConnectionCheck::DefaultReadyTimeoutMs, qPrintable(QString::number(clock.elapsed())));
}

// No GUI is needed, so the test runs under a QCoreApplication.
QTEST_GUILESS_MAIN(tst_ConnectionCheck)
#include "tst_connectioncheck.moc"
