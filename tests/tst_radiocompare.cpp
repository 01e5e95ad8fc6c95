/*
 * Checks the window's compare-with-radio command against a fake radio. The data-driven test loads
 * the fake radio with radioMemory and the window with a table, then triggers the command. It
 * checks the one message the command shows, either recorded or as a real box, and the start of the
 * result label. It also checks that comparing changes nothing: no undo step, no change to the
 * table, no write command or stored write on the radio, and no new write log. A second test starts
 * offline and expects the command to be disabled.
 */
#include "framemodel.h"
#include "realboxes.h"
#include "windowonradio.h"

#include "window/channels/edithistory.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QUndoStack>

#include <optional>

namespace {

// The radio: squelch level 5, a repeater on channel 1, a simplex channel 2, the rest empty.
QStringList radioMemory()
{
    // The frequencies agree with radioChannels() in 10 Hz steps: 43'850'000 × 10 Hz is 438.50000
    // MHz and 43'130'000 is 431.30000 MHz. The "same" row relies on this agreement to report 相同.
    QStringList frames{FrameModel::frame({5, true, 43'850'000, 43'130'000}),
                       FrameModel::frame({1, false, 14'550'000, 14'550'000})};
    // Channels 3 to 16 get zero frequencies, which are the empty channels, so the list always ends
    // with 16 frames.
    for (int channel = 3; channel <= 16; ++channel)
        frames << FrameModel::frame({channel - 1, false, 0, 0});
    return frames;
}

// Builds a ChannelRecord with only its three named fields set from Latin-1 text. Every other field
// keeps its default.
ChannelRecord record(const char *rf, const char *tf, const char *bt)
{
    ChannelRecord r;
    r.rf = QString::fromLatin1(rf);
    r.tf = QString::fromLatin1(tf);
    r.bt = QString::fromLatin1(bt);
    return r;
}

QList<ChannelRecord> radioChannels()
{
    // Pads to 16 rows with empty records so the table covers every channel the radio memory holds.
    QList<ChannelRecord> channels{record("438.50000", "431.30000", "on"), record("145.50000", "145.50000", "off")};
    while (channels.size() < 16)
        channels << record("", "", "");
    return channels;
}

// The write log the command must not create or change; only whether the file exists is compared,
// before and after.
QString writeLogPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("qz300/write-log.jsonl"));
}

} // namespace

// Needed so QList<ChannelRecord> can be a QTest data column and be fetched.
Q_DECLARE_METATYPE(QList<ChannelRecord>)

class tst_RadioCompare : public QObject
{
    Q_OBJECT

private slots:
    void comparison_data();
    void comparison();
    void offlineHasNoComparison();
};

void tst_RadioCompare::comparison_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QList<ChannelRecord>>("table");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("realBox");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    // Columns: whether the radio stops answering, the table to load, the labels, whether a real
    // box is shown, then the expected title, text, and the start of the result label.
    QTest::newRow("same") << false << radioChannels() << QStringList() << false << "与对讲机比较" << "相同" << "相同";
    QList<ChannelRecord> two = radioChannels();
    // Index 1 is channel 2 and index 6 is channel 7. Channel 7 is empty in the radio, so its old
    // side reads "- / - / off", and the result names channels 2 and 7.
    two[1] = record("145.52500", "145.52500", "off");
    two[6] = record("438.50000", "438.50000", "on");
    const QString twoText = "对讲机中的信道与信道表不同（对讲机 → 信道表）：\n\n"
                            "第 2 信道：145.50000 / 145.50000 / off → 145.52500 / 145.52500 / off\n"
                            "第 7 信道：- / - / off → 438.50000 / 438.50000 / on";
    QTest::newRow("two channels differ") << false << two << QStringList() << false << "与对讲机比较" << twoText << "不同 第 2、7 信道";
    QTest::newRow("two channels differ, real box") << false << two << QStringList() << true << "与对讲机比较" << twoText << "不同 第 2、7 信道";
    // The read fails, so only the title is checked. The empty expected text makes comparison()
    // skip the text check.
    QTest::newRow("silent radio") << true << radioChannels() << QStringList() << false << "错误警告 " << QString() << "读出失败";
    // A label names its channel; one on a channel that is the same is not listed.
    QStringList labels(16);
    labels[0] = QStringLiteral("Repeater");
    labels[6] = QStringLiteral("中继 A");
    QTest::newRow("two channels differ, one labelled")
        << false << two << labels << false << "与对讲机比较"
        << "对讲机中的信道与信道表不同（对讲机 → 信道表）：\n\n"
           "第 2 信道：145.50000 / 145.50000 / off → 145.52500 / 145.52500 / off\n"
           "第 7 信道（中继 A）：- / - / off → 438.50000 / 438.50000 / on"
        << "不同 第 2、7 信道";
}

void tst_RadioCompare::comparison()
{
    QFETCH(bool, silent);
    QFETCH(QList<ChannelRecord>, table);
    QFETCH(QStringList, labels);
    QFETCH(bool, realBox);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, result);
    WindowOnRadio rig;
    QVERIFY(rig.isUp());
    rig.radio.setFrames(radioMemory());
    // Squelch "5" matches the radio's memory, so the squelch never shows as a difference.
    QCOMPARE(rig.window->replaceChannelSet(QStringLiteral("test"), table, QStringLiteral("5")), QString());
    // Each label goes in through the table model. With an empty labels list nothing is set.
    for (int row = 0; row < labels.size(); ++row)
        QVERIFY(rig.table().setFieldAt(row, ChannelColumn::Label, labels.at(row)));
    // The undo count is taken after the labels are set, so those edits do not count against the
    // comparison.
    const int steps = rig.window->editHistory().stack().count();
    const bool logBefore = QFile::exists(writeLogPath());
    // The test waits for the poll to report the radio ready before the silent row silences it.
    // Only then is the command triggered.
    QTRY_VERIFY_WITH_TIMEOUT(rig.window->statusText() == QStringLiteral("对讲机就绪..."), 5000);
    rig.radio.setSilent(silent);
    std::optional<RealBoxes> real;
    // With realBox the message appears as a real box, which RealBoxes captures; otherwise the
    // recorded messages receive it.
    if (realBox)
        real.emplace(300);

    rig.action("compareWithRadioCommand")->trigger();
    // Straight after trigger the window is reading and the controls are disabled, before any
    // answer is heard.
    QVERIFY(rig.window->activity() == CommandHost::Activity::Reading);
    QVERIFY(!rig.controlsEnabled());
    if (real) {
        // The whole read of 16 channels has up to 15 s to finish before the box must have
        // appeared.
        QTRY_COMPARE_WITH_TIMEOUT(real->texts().size(), 1, 15000);
        QCOMPARE(real->texts().first(), text);
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->activity() == CommandHost::Activity::Idle, 5000);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(rig.messages.count(), 1, 15000);
        QCOMPARE(rig.messages.last().title, title);
        if (!text.isEmpty())
            QCOMPARE(rig.messages.last().text, text);
    }
    QTRY_VERIFY_WITH_TIMEOUT(rig.window->activity() == CommandHost::Activity::Idle, 5000);
    auto *label = rig.window->findChild<QLabel *>(QStringLiteral("transferResult"));
    // The result label starts with the expected result and two spaces; whatever follows is not
    // checked.
    QVERIFY2(label->text().startsWith(result + QStringLiteral("  ")), qPrintable(label->text()));
    // Nothing stored, nothing sent, nothing logged.
    QCOMPARE(rig.window->editHistory().stack().count(), steps);
    // Channel 2's value in the table is still the one loaded, which the "differ" rows changed from
    // the radio's value.
    QCOMPARE(rig.table().channels().at(1).rf.toString(), table.at(1).rf.toString());
    // 'A' is the write command; the comparison's traffic must never contain it.
    QVERIFY(!rig.radio.received().contains('A'));
    QCOMPARE(rig.radio.writesStored(), 0);
    QCOMPARE(QFile::exists(writeLogPath()), logBefore);
    QVERIFY(rig.controlsEnabled());
}

void tst_RadioCompare::offlineHasNoComparison()
{
    RecordedMessages messages;
    QTemporaryDir dir;
    // Starts the window with no ports and an Offline link, so there is no radio to compare with.
    auto window = Startup::run(dir.filePath(Startup::databaseFileName()), PortTable(QStringList{}), MainWindow::LinkStart::Offline);
    QVERIFY(window);
    auto *compare = window->findChild<QAction *>(QStringLiteral("compareWithRadioCommand"));
    QVERIFY(compare);
    QVERIFY(!compare->isEnabled());
}

QTEST_MAIN(tst_RadioCompare)
#include "tst_radiocompare.moc"
