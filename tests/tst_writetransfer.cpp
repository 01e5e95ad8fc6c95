/*
 * Drives a full channel write from the window to a simulated radio and checks both the window
 * state and what the radio ends up holding. fullWrite stores sixteen sample channels, triggers the
 * write and compares the radio's stored frames against the table. It also captures the window
 * state at the exact moment the writer emits finished. refusesUnformableChannel puts one bad value
 * into a channel or the squelch level and expects one warning, no bytes on the line and an
 * unchanged window. portHungUpMidWrite pulls the cable during the write and checks that the writer
 * fails, the link closes and the next write is refused.
 */
#include "core/channels/frequencytext.h"
#include "core/channels/textvalue.h"
#include "framemodel.h"
#include "windowonradio.h"

#include <QRegularExpression>

#include <QSignalSpy>
#include <QTest>

// Each slot builds its own WindowOnRadio, so no radio, table or message state carries over from
// one test to the next.
class tst_WriteTransfer : public QObject
{
    Q_OBJECT

private slots:
    void fullWrite();
    void refusesUnformableChannel_data();
    void refusesUnformableChannel();
    void portHungUpMidWrite();
};

namespace {

/// Sixteen different channels: every raster step, an empty one, a transmit-only one, both flags.
ChannelList sampleChannels()
{
    ChannelList channels;
    // Channel k gets receive 43000000 + 1250·k and transmit 14500000 + 2500·k in
    // Frequency::fromUnits units. For k = 3 that is 43003750 and 14507500, the values the
    // fullWrite check against FakeRadio::frame expects.
    for (int k = 1; k <= ChannelCount; ++k) {
        ChannelRecord channel;
        channel.rf = FrequencyText::format(Frequency::fromUnits(43000000 + 1250 * k));
        channel.tf = FrequencyText::format(Frequency::fromUnits(14500000 + 2500 * k));
        // Every third channel is marked "on", which is the shift flag FakeRadio::frame sets for
        // channel 3.
        channel.bt = k % 3 == 0 ? QStringLiteral("on") : QStringLiteral("off");
        channels << channel;
    }
    // Indexes are zero-based, so slot 6 is channel 7 and is cleared completely, and slot 9 is
    // channel 10 and keeps only a transmit frequency.
    channels[6] = ChannelRecord{QVariant(), emptyText(), emptyText(), emptyText()};
    channels[9] = ChannelRecord{QVariant(), emptyText(), QStringLiteral("146.52000"), emptyText()};
    return channels;
}

/// What the table sends: rf, tf and bt, in the form a read brings them back.
ChannelList asSent(const ChannelList &channels)
{
    ChannelList sent;
    for (const ChannelRecord &channel : channels) {
        ChannelRecord record{QVariant(), channel.rf, channel.tf, channel.bt};
        // A record marked "off" whose receive text reads as zero comes back from a read with an
        // empty bt, so the expected list blanks bt the same way before comparing.
        if (record.bt == QVariant(QStringLiteral("off")) && TextValue::numericValue(record.rf.toString()) == 0.0)
            record.bt = emptyText();
        sent << record;
    }
    return sent;
}

} // namespace

void tst_WriteTransfer::fullWrite()
{
    WindowOnRadio rig;
    QVERIFY(rig.isUp());
    ChannelTable &table = rig.table();
    QVERIFY(table.storeChannels(sampleChannels()));
    table.moveFirst();
    // Row 0's No is set to a wrong number so the test can see that starting the write rewrites it.
    table.setField(ChannelField::No, QStringLiteral("9")); // the write puts "1" back
    // The current row is moved away from 0 so the checks can show that the write moves it back to
    // row 0 and leaves it there.
    table.moveTo(5);
    rig.window->setSquelchLevel(QStringLiteral("7"));
    // The test waits up to five seconds for the ready status, so the write starts from an idle
    // window rather than one still talking to the radio.
    QTRY_COMPARE_WITH_TIMEOUT(rig.window->statusText(), QStringLiteral("对讲机就绪..."), 5000);

    int ticks = 0;
    // This counts every firing of the window's pacing timer; sixteen channels must take exactly 17
    // ticks.
    connect(&rig.window->writePacingTimer(), &QTimer::timeout, this, [&] { ++ticks; });
    // Each field starts at the opposite of the value expected at the end, so if finished is never
    // emitted, every check on atEnd fails.
    struct AtEnd
    {
        QString status;
        QStringList enabled;
        bool controls = false;
        bool pacing = true;
        bool polling = false;
        bool progressShown = true;
        int row = -1;
        int step = -1;
    } atEnd;
    // The state is sampled inside the handler, at the moment finished is emitted, before any later
    // event such as a resumed poll can change the window.
    connect(rig.writer(), &WriteTransfer::finished, this, [&] {
        atEnd = {rig.window->statusText(), rig.enabledCommands(), rig.controlsEnabled(), rig.window->writePacingTimer().isActive(),
                 rig.window->poll().isRunning(), rig.progress()->isVisible(), table.currentRow(), rig.writer()->stepCounter()};
    });
    QSignalSpy finished(rig.writer(), &WriteTransfer::finished);
    QSignalSpy progress(rig.writer(), &WriteTransfer::progress);
    // Earlier traffic such as polls is dropped, so received() holds only what the write sends.
    rig.radio.clearReceived();

    rig.action("写信道")->trigger();
    // These checks run straight after the trigger, without waiting: the write has already disabled
    // commands and controls, stopped polling, shown progress and moved to row 0 with its No
    // rewritten to 1.
    QCOMPARE(rig.window->statusText(), QStringLiteral("正在传送数据,,,,,,,"));
    QCOMPARE(rig.enabledCommands(), QStringList());
    QVERIFY(!rig.controlsEnabled());
    QVERIFY(rig.window->writePacingTimer().isActive());
    QVERIFY(!rig.window->poll().isRunning());
    QVERIFY(rig.progress()->isVisible());
    QCOMPARE(table.currentRow(), 0);
    QCOMPARE(table.field(ChannelField::No), QVariant(QStringLiteral("1")));

    QVERIFY(finished.wait(30000));
    QCOMPARE(ticks, 17);
    QCOMPARE(progress.size(), ChannelCount);
    QCOMPARE(progress.last().at(0).toInt(), ChannelCount);
    QCOMPARE(atEnd.status, QStringLiteral("数据传送完毕..."));
    QCOMPARE(atEnd.enabled, WindowOnRadio::allCommands());
    QVERIFY(atEnd.controls);
    QVERIFY(!atEnd.pacing);
    QVERIFY(atEnd.polling);
    QVERIFY(!atEnd.progressShown);
    QCOMPARE(atEnd.row, 0);
    QCOMPARE(atEnd.step, 0);
    QVERIFY(rig.messages.isEmpty());

    // The radio holds exactly the table and the squelch level.
    QTRY_COMPARE_WITH_TIMEOUT(rig.radio.writesStored(), 1, 5000);
    const QByteArray sent = rig.radio.received();
    QCOMPARE(sent.count('A'), 1);
    // The transfer is 'A' followed by 16 frames of 20 characters, 321 bytes in all; no readiness
    // 'C' may appear among the frame bytes.
    const QByteArray transfer = sent.mid(sent.indexOf('A'), 1 + 16 * 20);
    QVERIFY2(transfer.mid(1).count('C') == 0, transfer.constData());
    const QStringList frames = rig.radio.frames();
    QCOMPARE(rig.radio.squelch(), QStringLiteral("7"));
    ChannelList held;
    for (int k = 1; k <= ChannelCount; ++k) {
        // Every frame must be exactly 20 digits. From frame 2 on, its first two digits are k − 1
        // zero-padded, so frame 11 starts "10"; frame 1 is skipped because it carries the squelch
        // level there.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]{20}$")).match(frames.at(k - 1)).hasMatch(), qPrintable(frames.at(k - 1)));
        if (k > 1)
            QCOMPARE(frames.at(k - 1).left(2), QStringLiteral("%1").arg(k - 1, 2, 10, QLatin1Char('0')));
        held << FrameModel::recordOf(FrameModel::parse(frames.at(k - 1)));
    }
    // Comparing with both the table and the original samples shows that the write neither altered
    // the table's channels nor sent anything other than what was stored.
    QCOMPARE(held, asSent(table.channels()));
    QCOMPARE(held, asSent(sampleChannels()));
    // Independent of the program's encoder: channel 3 as the radio's own format has it.
    QCOMPARE(frames.at(2), FakeRadio::frame(2, true, 43003750, 14507500));
    QCOMPARE(table.channel(0).no.toString(), QStringLiteral("1"));
}

void tst_WriteTransfer::refusesUnformableChannel_data()
{
    // Each row gives a zero-based table row, the field to spoil, its bad value, the squelch level,
    // and a text the warning must contain.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("squelch");
    QTest::addColumn<QString>("mentions");

    // In this row the receive value is well formed and only the squelch level is bad.
    QTest::newRow("squelch not a digit") << 0 << int(ChannelField::Rf) << "145.50000" << "a" << "静噪级别“a”";
    // The expected text names channels one-based, so row 4 appears as channel 5.
    QTest::newRow("negative receive frequency") << 4 << int(ChannelField::Rf) << "-3" << "3" << "第 5 信道";
    QTest::newRow("transmit too high") << 15 << int(ChannelField::Tf) << "1000" << "3" << "第 16 信道";
    QTest::newRow("a word for a frequency") << 8 << int(ChannelField::Tf) << "abc" << "3" << "第 9 信道的发送频率“abc”";
}

void tst_WriteTransfer::refusesUnformableChannel()
{
    QFETCH(int, row);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, squelch);
    QFETCH(QString, mentions);

    WindowOnRadio rig;
    QVERIFY(rig.isUp());
    // A silent radio answers nothing, yet FakeRadio::handle still records every byte, so any
    // attempt to write would show up in received().
    rig.radio.setSilent(true);
    ChannelTable &table = rig.table();
    table.moveTo(row);
    QVERIFY(table.setField(field, value));
    // Leaving row 3 current lets the test confirm that a refused write does not move the table.
    table.moveTo(3);
    rig.window->setSquelchLevel(squelch);
    QVERIFY(rig.messages.isEmpty());
    const QString status = rig.window->statusText();
    // Pending poll traffic is given time to pass before polling is stopped and the log cleared, so
    // any later byte can only come from the write attempt.
    QTest::qWait(150);
    rig.window->poll().stop();
    rig.radio.clearReceived();

    rig.action("写信道")->trigger();
    QCOMPARE(rig.messages.count(), 1);
    QVERIFY2(rig.messages.last().text.contains(mentions), qPrintable(rig.messages.last().text));
    QCOMPARE(rig.messages.last().icon, Messages::Icon::Warning);
    QVERIFY(!rig.writer()->isRunning());
    QVERIFY(!rig.window->writePacingTimer().isActive());
    QCOMPARE(rig.window->statusText(), status);
    QCOMPARE(rig.enabledCommands(), WindowOnRadio::allCommands());
    QCOMPARE(table.currentRow(), 3);
    // The extra wait catches bytes that a paced write would send only after the refusal.
    QTest::qWait(700);
    QCOMPARE(rig.radio.received(), QByteArray());
}

void tst_WriteTransfer::portHungUpMidWrite()
{
    WindowOnRadio rig;
    QVERIFY(rig.isUp());
    QVERIFY(rig.table().storeChannels(sampleChannels()));
    QSignalSpy failed(rig.writer(), &WriteTransfer::failed);
    // The cable is pulled once the writer reports frame 3, so the failure happens partway through
    // the write.
    connect(rig.writer(), &WriteTransfer::progress, this, [&](int frame) {
        if (frame == 3)
            rig.radio.hangUp();
    });

    rig.action("写信道")->trigger();
    QVERIFY(failed.wait(20000));
    QCOMPARE(rig.messages.count(), 1);
    QCOMPARE(rig.messages.last().icon, Messages::Icon::Warning);
    QVERIFY(!rig.writer()->isRunning());
    QVERIFY(!rig.window->writePacingTimer().isActive());
    // The step counter is back to 0 after the failure, just as it is after a completed write.
    QCOMPARE(rig.writer()->stepCounter(), qint16(0));
    QCOMPARE(rig.table().currentRow(), 0);
    QVERIFY(!rig.window->serialLink().isOpen());
    QCOMPARE(rig.window->statusText(), QStringLiteral("端口已断开..."));
    QCOMPARE(rig.enabledCommands(), WindowOnRadio::allCommands());
    QVERIFY(rig.controlsEnabled());
    QVERIFY(!rig.progress()->isVisible());
    // The aborted write leaves no unsaved edits in the table.
    QVERIFY(!rig.table().hasPendingChanges());

    // With the cable gone, the next write is refused instead of pretending to succeed.
    rig.action("写信道")->trigger();
    QCOMPARE(rig.messages.count(), 2);
    // The second refusal names the serial port, because the link is now closed.
    QVERIFY2(rig.messages.last().text.contains(QStringLiteral("串行端口")), qPrintable(rig.messages.last().text));
    QVERIFY(!rig.writer()->isRunning());
    QCOMPARE(rig.enabledCommands(), WindowOnRadio::allCommands());
}

QTEST_MAIN(tst_WriteTransfer)
#include "tst_writetransfer.moc"
