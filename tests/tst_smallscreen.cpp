// The window on a netbook's 1024 x 600 screen (this test's offscreen screen): it fits, the grid
// scrolls to every channel, and the status line and the transfer result never cut a text silently.
#include "framemodel.h"
#include "window/info/aboutbox.h"
#include "window/info/instructionswindow.h"
#include "window/ui/elidedlabel.h"
#include "window/ui/translations.h"
#include "windowonradio.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>

namespace {

/// Each row of `grid` lies wholly inside its viewport.
QList<int> rowsInView(const ChannelGrid &grid)
{
    // Keeps row numbers, not channels. A row only counts when both its top and its bottom edge
    // fall inside the viewport.
    QList<int> rows;
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        const int top = grid.rowViewportPosition(row);
        // For example, with a 590-high viewport, a 24-high row at top 560 ends at 584 and counts.
        // The same row at top 570 ends at 594 and does not. A row scrolled above the viewport has
        // a negative top and is also left out.
        if (top >= 0 && top + grid.rowHeight(row) <= grid.viewport()->height())
            rows << row;
    }
    return rows;
}

/// Whole, or shortened with "…" and whole in the tooltip.
bool shownWholeOrInTooltip(const ElidedLabel &label, const QString &whole)
{
    // The label must hold the whole string before anything else is checked. Otherwise the shown
    // text alone could match while the label lost the tail.
    if (label.text() != whole)
        return false;
    // When the label is not elided, any tooltip would be stray, so it must be empty.
    if (!label.isElided())
        return label.shownText() == whole && label.toolTip().isEmpty();
    // U+2026 is the single-character ellipsis. Three dots would not pass this check.
    return label.shownText().endsWith(QChar(0x2026)) && label.toolTip() == whole;
}

// Builds the sixteen frames a radio would answer with. The first frame carries `squelch` where the
// others carry their channel number minus one. Channel n uses `firstReceive10Hz + (n - 1) * 2500`
// for both frequencies; for example, channel 3 gets the first value plus 5000.
QStringList framesOf(int squelch, qint64 firstReceive10Hz)
{
    QStringList frames{FrameModel::frame({squelch, false, firstReceive10Hz, firstReceive10Hz})};
    for (int channel = 2; channel <= 16; ++channel) {
        const qint64 frequency = firstReceive10Hz + (channel - 1) * 2'500;
        frames << FrameModel::frame({channel - 1, false, frequency, frequency});
    }
    return frames;
}

} // namespace

// Each slot builds its own WindowOnRadio rig. Running a slot alone therefore needs no earlier
// slot's state, except the screen size that theScreenIsANetbook checks.
class tst_SmallScreen : public QObject
{
    Q_OBJECT

private slots:
    // Declared first, so QtTest runs it before the cases that depend on the 1024 x 600 screen.
    void theScreenIsANetbook();
    void windowFitsAndEveryChannelIsReachable();
    void startSizeOnEachScreen_data();
    void startSizeOnEachScreen();
    void statusLineShowsWholeOrTooltip_data();
    void statusLineShowsWholeOrTooltip();
    void verifyFailureOfSixteenChannels();
    void everyBoxAndWindowFits_data();
    void everyBoxAndWindowFits();
};

namespace {

// What a window manager's title bar and borders add around a window.
constexpr int FrameAllowance = 40;

/// Why `window` (and each of its buttons) is not wholly on `screen`, or empty.
QString offScreen(const QWidget &window, const QRect &screen)
{
    // Only the height gets the allowance. Only the size is compared with the screen's, never the
    // position. For example, a 1000 x 570 window counts as 1000 x 610, which is too high for a
    // 600-high screen.
    const QRect framed = window.geometry().adjusted(0, 0, 0, FrameAllowance);
    if (framed.width() > screen.width() || framed.height() > screen.height())
        return QStringLiteral("%1 x %2 (with its frame) on %3 x %4").arg(framed.width()).arg(framed.height()).arg(screen.width()).arg(screen.height());
    // Buttons are the parts a user cannot do without. A box can fit on screen while its Write or
    // Cancel button lies clipped outside its own rect.
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (!button->isVisible())
            continue;
        // Maps the button's top-left into window coordinates, so buttons inside nested layouts are
        // compared in the same frame as `window.rect()`.
        const QRect inWindow(button->mapTo(&window, QPoint(0, 0)), button->size());
        if (!window.rect().contains(inWindow))
            return QStringLiteral("button %1 outside the window").arg(button->text());
    }
    // An empty string is how callers tell that the window fits.
    return QString();
}

/// Sixteen lines as long as a changed channel's, each naming its channel.
QString sixteenChannels(const QString &line)
{
    QStringList lines;
    // Each `line` holds %1 for the channel and %2 for a frequency prefix. Channel n gets 430 + n,
    // so channel 16 reads 446.02500. The verify test looks for that string in the real box.
    for (int channel = 1; channel <= 16; ++channel)
        lines << line.arg(channel).arg(430 + channel);
    return lines.join(u'\n');
}

} // namespace

// Each row names a language, what to show (a question, a plain box, the instructions or the about
// window) and the text. The texts are the longest the program is expected to put in a box.
void tst_SmallScreen::everyBoxAndWindowFits_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("text");
    const QString changesZh = QStringLiteral("写入将改动对讲机中的以下内容（原有 → 写入）：\n\n静噪级别：3 → 7\n")
        + sixteenChannels(QStringLiteral("第 %1 信道：接收频率 %2.02500 → 145.55000，发送频率 %2.02500 → 145.55000，拍频 off → on"));
    const QString changesEn = QStringLiteral("Writing changes these in the radio (now → written):\n\nSquelch level: 3 → 7\n")
        + sixteenChannels(QStringLiteral("Channel %1: receive %2.02500 → 145.55000, transmit %2.02500 → 145.55000, beat shift off → on"));
    const QString verifyZh = QStringLiteral("校验失败：对讲机读回的信道与写入的不同（写入 / 读回）：\n\n静噪级别：写入 3，读回 7\n")
        + sixteenChannels(QStringLiteral("第 %1 信道：写入 %2.02500 / %2.02500 / off，读回 145.55000 / 145.55000 / on"))
        + QStringLiteral("\n\n请检查电缆和对讲机后再写一次。");
    const QString verifyEn = QStringLiteral("Verify failed: the radio read back other channels than were written (written / read back):\n\nSquelch level: written 3, read back 7\n")
        + sixteenChannels(QStringLiteral("Channel %1: written %2.02500 / %2.02500 / off, read back 145.55000 / 145.55000 / on"))
        + QStringLiteral("\n\nCheck the cable and the radio and write again.");
    QStringList warningsZh{QStringLiteral("文件 /home/user/频率表/club-channels-2024.csv 已导入，以下内容未导入：")};
    QStringList warningsEn{QStringLiteral("File /home/user/plans/club-channels-2024.csv was imported; the following was left out:")};
    for (int line = 2; line <= 21; ++line) {
        warningsZh << QStringLiteral("第 %1 信道，第 %2 行：未保留：名称“REPEATER%1”、亚音 88.5 Hz、调制方式 NFM、扫描跳过 S、备注“club”").arg(line - 1).arg(line);
        warningsEn << QStringLiteral("channel %1, line %2: not kept: name \"REPEATER%1\", tone 88.5 Hz, mode NFM, scan skip S, comment \"club\"").arg(line - 1).arg(line);
    }
    warningsZh << QStringLiteral("…还有 12 条");
    warningsEn << QStringLiteral("…12 more");
    QTest::newRow("changes of 16 channels, zh") << false << "question" << changesZh;
    QTest::newRow("changes of 16 channels, en") << true << "question" << changesEn;
    QTest::newRow("verify failure of 16 channels, zh") << false << "box" << verifyZh;
    QTest::newRow("verify failure of 16 channels, en") << true << "box" << verifyEn;
    QTest::newRow("longest import warnings, zh") << false << "box" << warningsZh.join(u'\n');
    QTest::newRow("longest import warnings, en") << true << "box" << warningsEn.join(u'\n');
    // These windows bring their own texts, so the text column stays empty.
    QTest::newRow("instructions, zh") << false << "instructions" << QString();
    QTest::newRow("instructions, en") << true << "instructions" << QString();
    QTest::newRow("about, zh") << false << "about" << QString();
    QTest::newRow("about, en") << true << "about" << QString();
}

void tst_SmallScreen::everyBoxAndWindowFits()
{
    QFETCH(bool, english);
    QFETCH(QString, what);
    QFETCH(QString, text);
    // Program texts are installed per row, so the same box is measured in each language.
    QVERIFY(Translations::installProgramTexts(english ? Translations::Language::English : Translations::Language::Chinese));
    WindowOnRadio rig;
    QVERIFY(rig.isUp());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Starts as a failure message. If no box ever comes up, the check at the end reports "never
    // shown" rather than passing.
    QString fault = QStringLiteral("never shown");

    if (what == QLatin1String("instructions") || what == QLatin1String("about")) {
        std::unique_ptr<QWidget> window;
        if (what == QLatin1String("instructions"))
            window = std::make_unique<InstructionsWindow>(rig.window.get());
        else
            window = std::make_unique<AboutBox>(rig.window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        fault = offScreen(*window, screen);
    } else {
        // The real box, measured while it is up and then closed.
        const auto previous = Messages::setHandler({});
        // With both handlers cleared, `Messages` shows the real box. The earlier handlers are put
        // back after the call.
        const auto previousQuestions = Messages::setQuestionHandler({});
        // The ask/show call below does not return while its box is up. A timer polling every 50 ms
        // is therefore what measures the box and closes it.
        QTimer look;
        look.setInterval(50);
        connect(&look, &QTimer::timeout, this, [&] {
            // Ticks before the box is modal and visible are skipped.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Stopped first, so the box is measured once even if closing it takes another tick.
            look.stop();
            fault = offScreen(*box, screen);
            // Ending the box lets the pending ask/show call return.
            box->done(0);
        });
        look.start();
        if (what == QLatin1String("question"))
            Messages::ask(rig.window.get(), {QStringLiteral("QZ300"), text, Messages::Icon::Information, {QStringLiteral("Write"), QStringLiteral("Cancel")}, 0, 1});
        else
            Messages::show(rig.window.get(), QStringLiteral("QZ300"), text, Messages::Icon::Warning);
        Messages::setHandler(previous);
        Messages::setQuestionHandler(previousQuestions);
    }
    // Chinese is put back because other tests compare Chinese program texts.
    Translations::installProgramTexts(Translations::Language::Chinese);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_SmallScreen::theScreenIsANetbook()
{
    // The cases below mean nothing on another screen: the test's environment names this one.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 600));
}

// Checks the window at its start size on the 1024 x 600 screen, then at the least size it allows.
void tst_SmallScreen::windowFitsAndEveryChannelIsReachable()
{
    WindowOnRadio rig;
    QVERIFY(rig.isUp());
    MainWindow &window = *rig.window;
    const QRect screen = window.screen()->availableGeometry();
    // `frameGeometry` includes the title bar and borders where the window system reports them.
    QVERIFY2(window.frameGeometry().height() <= screen.height(), qPrintable(QStringLiteral("%1 high").arg(window.frameGeometry().height())));
    QVERIFY2(window.frameGeometry().width() <= screen.width(), qPrintable(QStringLiteral("%1 wide").arg(window.frameGeometry().width())));
    QVERIFY(window.minimumSizeHint().height() <= screen.height());

    ChannelGrid &grid = *window.channelGrid();
    QVERIFY(grid.geometry().bottom() < grid.parentWidget()->height());
    // At least four rows but fewer than 16 in view. This means the grid has to scroll, and the
    // vertical scroll bar must have range. All columns must fit, with no horizontal scrolling.
    QVERIFY(rowsInView(grid).size() >= 4);
    QVERIFY(rowsInView(grid).size() < 16);
    QVERIFY(grid.verticalScrollBar()->maximum() > 0);
    QCOMPARE(grid.horizontalScrollBar()->maximum(), 0);

    // Down the grid with the keys, as a user would: channel 16 comes into view.
    grid.setFocus();
    // Starts at row 0, so fifteen Down presses land on row 15, which is channel 16.
    rig.table().moveFirst();
    for (int row = 1; row < 16; ++row)
        QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.currentIndex().row(), 15);
    QVERIFY(rowsInView(grid).contains(15));

    // The least size keeps four channels in view.
    window.resize(1, 1);
    QCoreApplication::processEvents();
    QVERIFY(rowsInView(grid).size() >= 4);
    QVERIFY(window.height() <= screen.height());
}

// `available` is the usable part of a screen. The netbook row leaves 570 of the 600 lines to the
// window, which is too little for all 16 rows. The second-screen row starts at x = 1024, so
// `startSize` gets a rect that is not at the origin.
void tst_SmallScreen::startSizeOnEachScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("allRowsInView");
    QTest::newRow("netbook, panel at the bottom") << QRect(0, 0, 1024, 570) << false;
    QTest::newRow("1280 x 1024") << QRect(0, 0, 1280, 1024) << true;
    QTest::newRow("1920 x 1080, second screen") << QRect(1024, 0, 1920, 1080) << true;
}

void tst_SmallScreen::startSizeOnEachScreen()
{
    QFETCH(QRect, available);
    QFETCH(bool, allRowsInView);
    WindowOnRadio rig;
    QVERIFY(rig.isUp());
    MainWindow &window = *rig.window;
    const QSize start = window.startSize(available);
    // Room is left for the title bar and the borders the window manager adds.
    QVERIFY(start.height() + 40 <= available.height());
    QVERIFY(start.width() + 8 <= available.width());
    window.resize(start);
    QCoreApplication::processEvents();
    ChannelGrid &grid = *window.channelGrid();
    // Compares equality with the flag. A large screen must show all 16 rows, and the netbook must
    // show fewer.
    QCOMPARE(rowsInView(grid).size() == 16, allRowsInView);
    if (allRowsInView)
        QCOMPARE(grid.verticalScrollBar()->maximum(), 0);
}

// `fitsAtStart` says whether the text fits the status line at the window's start width without
// eliding.
void tst_SmallScreen::statusLineShowsWholeOrTooltip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fitsAtStart");
    QTest::newRow("ready") << QStringLiteral("对讲机就绪...") << true;
    QTest::newRow("reading before a write") << QStringLiteral("正在读出对讲机中原有的信道,,,,,,,") << false;
    QTest::newRow("offline, English") << QStringLiteral("Edit offline: no serial port open") << false;
}

void tst_SmallScreen::statusLineShowsWholeOrTooltip()
{
    QFETCH(QString, text);
    QFETCH(bool, fitsAtStart);
    WindowOnRadio rig;
    QVERIFY(rig.isUp());
    MainWindow &window = *rig.window;
    // The status line must be an ElidedLabel, because the eliding checks below need `isElided` and
    // `shownText`.
    auto *status = qobject_cast<ElidedLabel *>(window.statusLabel());
    QVERIFY(status);
    window.setStatusText(text);
    QCOMPARE(window.statusText(), text);
    QVERIFY(shownWholeOrInTooltip(*status, text));
    QCOMPARE(status->isElided(), !fitsAtStart);

    // The line takes the width the window has: wider, the whole text shows.
    const int startWidth = status->width();
    // Widens the window to the available width minus the 8 kept for borders. Even the longest row
    // must then show whole.
    window.resize(window.screen()->availableGeometry().width() - 8, window.height());
    QCoreApplication::processEvents();
    QVERIFY(status->width() > startWidth);
    QVERIFY(status->geometry().right() < status->parentWidget()->width());
    QVERIFY(!status->isElided());
    QVERIFY(shownWholeOrInTooltip(*status, text));

    // The transfer's line under it follows.
    const QWidget *result = window.findChild<QWidget *>(QStringLiteral("transferResult"));
    QCOMPARE(result->width(), status->width());
    QCOMPARE(result->x(), status->x());
}

// Writes a known table, makes the fake radio read back something else, and checks both the
// one-line result and the box that reports it.
void tst_SmallScreen::verifyFailureOfSixteenChannels()
{
    WindowOnRadio rig;
    QVERIFY(rig.isUp());
    WindowOnRadio::setWriteOptions(false, false, true);
    QList<ChannelRecord> table;
    for (int channel = 1; channel <= 16; ++channel) {
        ChannelRecord record;
        // Channel n gets (430 + n).02500 for receive and transmit, so channel 16 is 446.02500. The
        // box text is checked for that value.
        record.rf = record.tf = QStringLiteral("%1.02500").arg(430 + channel);
        record.bt = QStringLiteral("off");
        table << record;
    }
    // The test treats an empty string from `replaceChannelSet` as success. The "3" is the squelch
    // level that the box later reports as written.
    QCOMPARE(rig.window->replaceChannelSet(QStringLiteral("test"), table, QStringLiteral("3")), QString());
    QTRY_VERIFY_WITH_TIMEOUT(rig.window->statusText() == QStringLiteral("对讲机就绪..."), 5000);
    // The radio keeps something else than it was sent: every channel and the level differ.
    connect(&rig.radio, &FakeRadio::framesStored, &rig.radio, [&rig] { rig.radio.setFrames(framesOf(7, 14'550'000)); });
    rig.action("写信道")->trigger();
    auto *result = rig.window->findChild<ElidedLabel *>(QStringLiteral("transferResult"));
    QVERIFY(result);
    // Waits up to 20 s for the result line to show and the activity to return to idle.
    QTRY_VERIFY_WITH_TIMEOUT(result->isVisible() && rig.window->activity() == CommandHost::Activity::Idle, 20000);

    const QString whole = result->text();
    // The result names the squelch level and all sixteen channels, then two spaces and an hh:mm:ss
    // time.
    const QRegularExpression expected(QStringLiteral("^校验失败 静噪级别，第 1、2、3、4、5、6、7、8、9、10、11、12、13、14、15、16 信道  \\d\\d:\\d\\d:\\d\\d$"));
    QVERIFY2(expected.match(whole).hasMatch(), qPrintable(whole));
    QVERIFY2(shownWholeOrInTooltip(*result, whole), qPrintable(result->shownText()));
    // The box that reported it names every channel.
    const QString box = rig.messages.all().value(0).text;
    QVERIFY2(box.contains(QStringLiteral("第 16 信道：写入 446.02500")), qPrintable(box));
    QVERIFY2(box.contains(QStringLiteral("静噪级别：写入 3，读回 7")), qPrintable(box));
}

QTEST_MAIN(tst_SmallScreen)
#include "tst_smallscreen.moc"
