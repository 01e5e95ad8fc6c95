// What the window reads from a radio, kept in each file format and opened again, goes back into the
// radio unchanged, frame for frame, with verify; and qz300-cli sends the same frames from that file.
#include "clirun.h"
#include "core/files/writelog.h"
#include "core/radio/writesession.h"
#include "fakeradio.h"
#include "jsonlines.h"
#include "window/files/filedialogs.h"
#include "windowonradio.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

class tst_WindowRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void whatIsReadGoesBack_data();
    void whatIsReadGoesBack();
};

namespace {

/// The frames sent after the write command: the 16 frames of a write, or what came of them.
QString framesWritten(const QByteArray &received)
{
    const qsizetype write = received.indexOf('A');
    return write < 0 ? QString() : QString::fromLatin1(received.mid(write + 1, ChannelCount * FakeRadio::FrameLength));
}

} // namespace

void tst_WindowRoundTrip::whatIsReadGoesBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keep");   ///< the command that writes the file
    QTest::addColumn<QString>("load");   ///< the command that opens it again
    QTest::addColumn<QString>("filter"); ///< the dialog's entry chosen for both; empty: the one it starts with
    QTest::newRow("channel file") << "held.doc" << "saveAsCommand" << "打开" << "";
    QTest::newRow("our CSV") << "held.csv" << "exportCommand" << "importCommand" << "CSV (*.csv)";
    QTest::newRow("JSON") << "held.json" << "exportCommand" << "importCommand" << "JSON (*.json)";
}

void tst_WindowRoundTrip::whatIsReadGoesBack()
{
    QFETCH(QString, name);
    QFETCH(QString, keep);
    QFETCH(QString, load);
    QFETCH(QString, filter);
    // A radio holding a frequency off the raster (channel 4, 145.12345 both ways), a transmit-only
    // channel (3) and a shift flag on an empty channel (5).
    QStringList held = FakeRadio::defaultFrames();
    held[2] = QStringLiteral("02000000000000004614"); // transmit 146.00000, no receive
    held[3] = QStringLiteral("03004523371245235114"); // 145.12345 both ways
    held[4] = QStringLiteral("04010000000000000000"); // shift on, nothing else
    const QString heldFrames = held.join(QString());

    QTemporaryDir dir;
    const QString kept = dir.filePath(name);
    const QString startDir = QDir::currentPath();
    const FileDialogs::Handler previousDialogs = FileDialogs::setHandler([&](QWidget *, const FileDialogs::Request &) {
        return FileDialogs::Answer(kept, filter);
    });
    const auto restore = qScopeGuard([&] {
        FileDialogs::setHandler(previousDialogs);
        // The file commands change the working directory.
        QDir::setCurrent(startDir);
    });
    QFile::remove(WriteLog::path());

    QString sentByWindow;
    {
        WindowOnRadio rig;
        QVERIFY(rig.isUp());
        rig.radio.setFrames(held);

        // 读信道, then the table kept in the file.
        QSignalSpy readDone(rig.reader(), &ReadTransfer::finished);
        rig.action("读信道")->trigger();
        QVERIFY(readDone.wait(20000));
        QCOMPARE(rig.window->statusText(), QStringLiteral("读出信道数据完毕！"));
        rig.action(keep.toUtf8().constData())->trigger();
        QVERIFY(QFile::exists(kept));

        // Something else in the table and in the radio; then the file opened again and written
        // with verify.
        ChannelList other;
        for (int k = 1; k <= ChannelCount; ++k)
            other << ChannelRecord{QString::number(k), QStringLiteral("150.00000"), QStringLiteral("150.00000"), QStringLiteral("on")};
        QVERIFY(rig.table().storeChannels(other));
        rig.window->setSquelchLevel(QStringLiteral("1"));
        rig.action(load.toUtf8().constData())->trigger();
        QCOMPARE(rig.window->squelchLevel(), QStringLiteral("3"));
        rig.radio.setFrames(FakeRadio::defaultFrames());
        rig.radio.clearReceived();
        WindowOnRadio::setWriteOptions(false, false, true);
        rig.action("写信道")->trigger();
        WriteSession *session = rig.window->findChild<WriteSession *>();
        QVERIFY(session);
        QTRY_VERIFY_WITH_TIMEOUT(session->step() == WriteSession::Step::Done, 30000);
        QCOMPARE(session->outcome(), WriteSession::Outcome::Verified);
        QVERIFY2(rig.messages.isEmpty(), qPrintable(rig.messages.texts().join(u'\n')));
        QCOMPARE(rig.radio.frames(), held);
        sentByWindow = framesWritten(rig.radio.received());
        QCOMPARE(sentByWindow, heldFrames);
    }

    // qz300-cli, from the same file, sends the same frames.
    FakeRadio radio;
    const CliRun run = CliRun::run({"write", "--port", "COM1", kept, "--verify"}, {radio.devicePath()});
    QVERIFY(run.finished);
    QCOMPARE(run.errorLines(), QStringList{"COM1: ok: wrote 16 channels, verified"});
    QCOMPARE(framesWritten(radio.received()), sentByWindow);
    const QList<QJsonObject> lines = jsonLines(WriteLog::path());
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).value("outcome").toString(), "verified");
    QCOMPARE(lines.at(1).value("outcome").toString(), "verified");
}

QTEST_MAIN(tst_WindowRoundTrip)
#include "tst_windowroundtrip.moc"
