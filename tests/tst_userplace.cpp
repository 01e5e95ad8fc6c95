// The window keeps the user's place and tells what happened: the keys stay in the grid across a
// transfer, a port lost while a write asks the user is told, the read's failure leads to the
// connection check.
#include "core/files/writelog.h"
#include "jsonlines.h"
#include "realboxes.h"
#include "window/radio/connectioncheckdialog.h"
#include "windowonradio.h"

#include "core/files/programsettings.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>

class tst_UserPlace : public QObject
{
    Q_OBJECT

private slots:
    void typingAfterTransferReachesTheGrid_data();
    void typingAfterTransferReachesTheGrid();
    void gridFirstInTabOrder();
    void portLostWhileTheChangesBoxIsUp();
    void readFailureOffersTheCheck();
    void readFailureBoxForReal();
    void noPortBoxOverTheWindow();
};

namespace {

// The status text each test waits for, for up to 5 s, before it triggers a command, so that the
// radio link is up before any transfer starts.
const QString Ready = QStringLiteral("对讲机就绪...");

/// Types `text` and Return where the keys go now, as a user at the keyboard does.
void typeWhereTheKeysGo(const QString &text)
{
    // toLatin1() turns any character outside Latin-1 into 0, so only plain ASCII text such as
    // "149" is typed faithfully. Each key goes to whatever widget has focus at that moment, so a
    // focus change partway through would send the rest of the keys elsewhere.
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// focusWidget() only reports the active window's focus, so the tests that check focus wait for
// activation first and fail if it never comes.
bool activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

void tst_UserPlace::typingAfterTransferReachesTheGrid_data()
{
    QTest::addColumn<QString>("command");
    // Each row names the action triggered through rig.action(). Both transfers must leave focus
    // and the current cell where the user put them.
    QTest::newRow("read") << "读信道";
    QTest::newRow("write") << "写信道";
}

void tst_UserPlace::typingAfterTransferReachesTheGrid()
{
    QFETCH(QString, command);
    WindowOnRadio rig;
    QVERIFY(rig.isUp());
    QVERIFY(activate(rig.window.get()));
    QTRY_COMPARE_WITH_TIMEOUT(rig.window->statusText(), Ready, 5000);
    ChannelGrid *grid = rig.window->channelGrid();
    // The user's place before the transfer: row 2, frequency column, keyboard focus in the grid.
    // The check on the next line makes sure the focus really landed there.
    grid->setCurrentIndex(rig.table().index(2, ChannelField::Rf));
    grid->setFocus();
    QCOMPARE(QApplication::focusWidget(), grid);
    // Kept so the test can later show that the typed keys did not land in the squelch box.
    const QString squelch = rig.window->squelchLevel();

    rig.action(command.toUtf8().constData())->trigger();
    // The activity is checked at once, so the transfer is known to have started before the wait of
    // up to 30 s for it to end.
    QVERIFY(rig.window->activity() != CommandHost::Activity::Idle);
    QTRY_VERIFY_WITH_TIMEOUT(rig.window->activity() == CommandHost::Activity::Idle, 30000);
    QVERIFY(rig.messages.isEmpty());
    QCOMPARE(QApplication::focusWidget(), grid);

    // Taken after the transfer, so it is the row the keys will actually edit.
    const int row = grid->currentIndex().row();
    QCOMPARE(grid->currentIndex().column(), ChannelField::Rf);
    typeWhereTheKeysGo(QStringLiteral("149"));
    // The edit reaches the table once the editor has closed.
    QTRY_VERIFY(rig.table().channel(row).rf.toString().startsWith(QStringLiteral("149")));
    QCOMPARE(rig.window->squelchLevel(), squelch);
    QVERIFY(rig.messages.isEmpty());
}

void tst_UserPlace::gridFirstInTabOrder()
{
    WindowOnRadio rig;
    QVERIFY(rig.isUp());
    QVERIFY(activate(rig.window.get()));
    QCOMPARE(QApplication::focusWidget(), rig.window->channelGrid());
    // Tab from the window's start reaches the grid first, then the squelch box.
    QList<QWidget *> tabbed;
    // Walks the focus chain from the window until it comes back round to the window or two widgets
    // are found. Only visible, enabled widgets that take Tab focus count. Widgets with a focus
    // proxy are skipped, since they hand their focus on.
    for (QWidget *widget = rig.window->nextInFocusChain(); widget != rig.window.get() && tabbed.size() < 2; widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled() && !widget->focusProxy())
            tabbed << widget;
    }
    // value() gives null when fewer than two widgets were found, so a short chain fails the
    // comparison instead of crashing.
    QCOMPARE(tabbed.value(0), rig.window->channelGrid());
    QCOMPARE(tabbed.value(1), rig.window->squelchBox());
}

void tst_UserPlace::portLostWhileTheChangesBoxIsUp()
{
    WindowOnRadio rig;
    QVERIFY(rig.isUp());
    WindowOnRadio::setWriteOptions(false, true, false);
    QTRY_COMPARE_WITH_TIMEOUT(rig.window->statusText(), Ready, 5000);
    // The log lines already there, so the cancelled write can be shown to add exactly one.
    const qsizetype logged = jsonLines(WriteLog::path()).size();

    QString statusWhileAsked;
    QString statusAfterLoss;
    bool portClosed = false;
    // Runs while the question is up: it reads the status, hangs up the fake radio, waits up to 5 s
    // for the serial link to close, then reads the status again. Returning 0 picks the answer
    // named in the comment.
    rig.messages.answerNext([&](const Messages::Question &) {
        statusWhileAsked = rig.window->statusText();
        rig.radio.hangUp();
        portClosed = QTest::qWaitFor([&] { return !rig.window->serialLink().isOpen(); }, 5000);
        statusAfterLoss = rig.window->statusText();
        return 0; // 写入
    });
    rig.action("写信道")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(rig.window->activity() == CommandHost::Activity::Idle, 20000);

    QCOMPARE(rig.messages.questions().size(), 1);
    QVERIFY(portClosed);
    QCOMPARE(statusWhileAsked, QStringLiteral("等待您的回答..."));
    QCOMPARE(statusAfterLoss, QStringLiteral("端口已断开..."));
    // Told once, when the box closed, and nothing was sent.
    QCOMPARE(rig.messages.count(), 1);
    QVERIFY2(rig.messages.last().text.contains(QStringLiteral("已断开，没有写入任何信道")), qPrintable(rig.messages.last().text));
    QCOMPARE(rig.window->statusText(), QStringLiteral("端口已断开..."));
    const QList<QJsonObject> lines = jsonLines(WriteLog::path());
    QCOMPARE(lines.size(), logged + 1);
    QCOMPARE(lines.last().value(QStringLiteral("outcome")).toString(), QStringLiteral("cancelled"));
    // After the lost port the read command is enabled again, so the window is not left stuck in
    // the write.
    QVERIFY(rig.action("读信道")->isEnabled());
}

void tst_UserPlace::readFailureOffersTheCheck()
{
    WindowOnRadio rig;
    QVERIFY(rig.isUp());
    QTRY_COMPARE_WITH_TIMEOUT(rig.window->statusText(), Ready, 5000);
    // With the radio set silent, the read is expected to fail and report exactly one message.
    rig.radio.setSilent(true);
    // Marks the message's action as chosen, as the user would by pressing its extra button. That
    // choice must leave a visible ConnectionCheckDialog as a child of the window.
    rig.messages.onNext([](const Messages::Message &message) { message.actionChosen = true; });
    rig.action("读信道")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(rig.window->activity() == CommandHost::Activity::Idle, 30000);

    QCOMPARE(rig.messages.count(), 1);
    QCOMPARE(rig.messages.last().action, QStringLiteral("连接检查…"));
    auto *check = rig.window->findChild<ConnectionCheckDialog *>();
    QVERIFY(check);
    QVERIFY(check->isVisible());
    check->close();
}

void tst_UserPlace::readFailureBoxForReal()
{
    WindowOnRadio rig;
    QVERIFY(rig.isUp());
    QTRY_COMPARE_WITH_TIMEOUT(rig.window->statusText(), Ready, 5000);
    rig.radio.setSilent(true);
    // Message boxes are really shown here. Each box's buttons come back as one '|'-joined string,
    // hence the split below.
    RealBoxes boxes;
    rig.action("读信道")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(rig.window->activity() == CommandHost::Activity::Idle, 30000);
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY2(boxes.buttons().value(0).split(u'|').contains(QStringLiteral("连接检查…")), qPrintable(boxes.buttons().value(0)));
    // Closed with OK: no check.
    QVERIFY(!rig.window->findChild<ConnectionCheckDialog *>());
}

// A first start opens in the middle of the screen; the box that says no port opened is over it.
void tst_UserPlace::noPortBoxOverTheWindow()
{
    ProgramSettings::open()->remove(QStringLiteral("window/geometry"));
    // Clearing the handler lets a real QMessageBox appear. The previous handler is put back once
    // Startup::run() returns.
    const auto previous = Messages::setQuestionHandler({});
    QRect box;
    QRect window;
    // Startup::run() does not return while the modal box is up, so a 50 ms timer, fired inside the
    // box's own event loop, finds it, records both geometries and closes it.
    QTimer look;
    look.setInterval(50);
    connect(&look, &QTimer::timeout, this, [&] {
        auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible())
            return;
        look.stop();
        box = shown->geometry();
        window = shown->parentWidget()->window()->geometry();
        shown->buttons().value(0)->click(); // 离线编辑
    });
    look.start();
    QTemporaryDir dir;
    // The only port listed is a path inside the empty temporary directory, so no port opens and
    // the start falls back to offline editing.
    auto main = Startup::run(dir.filePath(Startup::databaseFileName()), PortTable({dir.filePath(QStringLiteral("no-such-tty"))}));
    Messages::setQuestionHandler(previous);
    QVERIFY(main);
    QVERIFY(main->isOffline());
    // An invalid rectangle here means the timer never saw the box.
    QVERIFY(box.isValid());
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Within 8 px of the screen centre counts as centred, and the box's centre must lie within 60
    // px of the window's.
    QVERIFY2((window.center() - screenCentre).manhattanLength() < 8, qPrintable(QStringLiteral("window at %1,%2").arg(window.x()).arg(window.y())));
    QVERIFY2((box.center() - window.center()).manhattanLength() < 60, qPrintable(QStringLiteral("box at %1,%2").arg(box.x()).arg(box.y())));
}

QTEST_MAIN(tst_UserPlace)
#include "tst_userplace.moc"
