// What the window paints and lays out while a transfer runs: each step of the bar once, when the
// event loop is free, and the menu bar once for all the actions a transfer greys.
#include "windowonradio.h"

#include "window/radio/transferprogressbar.h"
#include "window/channels/channelgrid.h"
#include "window/ui/menubarchanges.h"

#include <QActionEvent>
#include <QHeaderView>
#include <QPaintEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

class tst_WindowPaints : public QObject
{
    Q_OBJECT

private slots:
    void barLooksAsQtDrawsIt_data();
    void barLooksAsQtDrawsIt();
    void barPaintsWhenLoopIsFree();
    void menuBarLaidOutOnce_data();
    void menuBarLaidOutOnce();
    void readLaysOutMenuBarTwice();
    void readRepaintsOnlyChangedCells();
    void columnsFitAsQtFitsThem();
};

namespace {

/// Counts the events of one type a widget gets.
class EventCounter : public QObject
{
public:
    EventCounter(QObject *watched, QEvent::Type type)
        : m_type(type)
    {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    QEvent::Type m_type;
};

void setUpLikeTheTransferBar(QProgressBar &bar)
{
    bar.setRange(0, 16);
    bar.setFormat(QStringLiteral("%v/%m"));
    bar.setTextVisible(true);
    bar.setAutoFillBackground(true);
    bar.resize(300, 18);
}

enum class Change { None, Palette, Size, Disabled, Font };

/// Gathers the paint events of a widget and the region they cover.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget *watched) { watched->installEventFilter(this); }
    int count = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            painted += static_cast<QPaintEvent *>(event)->region();
        }
        return false;
    }
};

/// Sixteen simplex channels at 25 kHz steps from 145.025 MHz, squelch 5.
QStringList simplexFrames()
{
    QStringList frames;
    for (int k = 1; k <= 16; ++k)
        frames << FakeRadio::frame(k == 1 ? 5 : k - 1, false, 14'500'000 + 2'500LL * k, 14'500'000 + 2'500LL * k);
    return frames;
}

} // namespace

void tst_WindowPaints::barLooksAsQtDrawsIt_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("change");
    QTest::newRow("empty") << 0 << int(Change::None);
    QTest::newRow("one step") << 1 << int(Change::None);
    QTest::newRow("half") << 8 << int(Change::None);
    QTest::newRow("full") << 16 << int(Change::None);
    QTest::newRow("new colours") << 5 << int(Change::Palette);
    QTest::newRow("new width") << 5 << int(Change::Size);
    QTest::newRow("greyed") << 5 << int(Change::Disabled);
    QTest::newRow("new font") << 5 << int(Change::Font);
}

void tst_WindowPaints::barLooksAsQtDrawsIt()
{
    QFETCH(int, value);
    QFETCH(int, change);
    QProgressBar plain;
    TransferProgressBar bar;
    setUpLikeTheTransferBar(plain);
    setUpLikeTheTransferBar(bar);
    plain.setValue(value);
    bar.showStep(value, 16);
    // Shown, as on the window: a hidden widget gets its size anew at each grab.
    plain.show();
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Drawn once before the change: a step drawn for the old look must not come back.
    QCOMPARE(bar.grab().toImage(), plain.grab().toImage());
    for (QProgressBar *each : {static_cast<QProgressBar *>(&plain), static_cast<QProgressBar *>(&bar)}) {
        switch (Change(change)) {
        case Change::None:
            break;
        case Change::Palette: {
            QPalette palette = each->palette();
            palette.setColor(QPalette::Highlight, Qt::darkGreen);
            palette.setColor(QPalette::Window, Qt::yellow);
            each->setPalette(palette);
            break;
        }
        case Change::Size:
            each->resize(180, 24);
            break;
        case Change::Disabled:
            each->setEnabled(false);
            break;
        case Change::Font: {
            QFont font = each->font();
            font.setPointSize(font.pointSize() + 4);
            each->setFont(font);
            break;
        }
        }
    }
    const QImage expected = plain.grab().toImage();
    QCOMPARE(bar.grab().toImage(), expected);
    QCOMPARE(bar.grab().toImage(), expected); // from the drawn step
}

void tst_WindowPaints::barPaintsWhenLoopIsFree()
{
    QWidget window;
    window.resize(320, 40);
    auto *bar = new TransferProgressBar(&window);
    setUpLikeTheTransferBar(*bar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EventCounter paints(bar, QEvent::Paint);

    bar->showStep(1, 16);
    QCOMPARE(bar->value(), 1);
    QCOMPARE(bar->text(), QStringLiteral("1/16"));
    QCOMPARE(paints.count, 0); // not at once, as QProgressBar::setValue() paints
    QTRY_COMPARE(paints.count, 1);

    // Two steps before the loop is free: one paint, of the last.
    bar->showStep(2, 16);
    bar->showStep(3, 16);
    QTRY_COMPARE(paints.count, 2);
    // The same step again paints nothing.
    bar->showStep(3, 16);
    QTest::qWait(50);
    QCOMPARE(paints.count, 2);
    QCOMPARE(bar->text(), QStringLiteral("3/16"));

    // The last step comes before work that holds the loop: it is on the screen before that.
    bar->showStep(16, 16);
    QCOMPARE(paints.count, 3);
    QCOMPARE(bar->text(), QStringLiteral("16/16"));
}

void tst_WindowPaints::menuBarLaidOutOnce_data()
{
    QTest::addColumn<bool>("together");
    QTest::newRow("one by one") << false;
    QTest::newRow("together") << true;
}

void tst_WindowPaints::menuBarLaidOutOnce()
{
    QFETCH(bool, together);
    // Two windows with the same menu bar: one greyed action by action, one through MenuBarChanges.
    auto build = [](QMainWindow &window) {
        QList<QAction *> actions;
        window.menuBar()->addMenu(QStringLiteral("文件(&F)"));
        for (const QString &caption : {QStringLiteral("读信道数据(&R)"), QStringLiteral("写信道数据(&W)"), QStringLiteral("退出系统(&E)")})
            actions << window.menuBar()->addAction(caption);
        actions << window.menuBar()->actions().first();
        window.resize(500, 200);
        window.show();
        return actions;
    };
    QMainWindow byOne;
    QMainWindow batched;
    const QList<QAction *> oneByOne = build(byOne);
    const QList<QAction *> asOne = build(batched);
    QVERIFY(QTest::qWaitForWindowExposed(&byOne));
    QVERIFY(QTest::qWaitForWindowExposed(&batched));

    EventCounter layouts(batched.menuBar(), QEvent::ActionChanged);
    for (QAction *action : oneByOne)
        action->setEnabled(false);
    if (together) {
        const MenuBarChanges changes(batched.menuBar());
        for (QAction *action : asOne)
            action->setEnabled(false);
        QCOMPARE(layouts.count, 0);
    } else {
        for (QAction *action : asOne)
            action->setEnabled(false);
    }
    QCOMPARE(layouts.count, together ? 1 : int(asOne.size()));
    QCoreApplication::processEvents();
    QCOMPARE(batched.menuBar()->grab().toImage(), byOne.menuBar()->grab().toImage());

    // Back on: the bar shows them enabled again.
    {
        const MenuBarChanges changes(batched.menuBar());
        for (QAction *action : asOne)
            action->setEnabled(true);
    }
    for (QAction *action : oneByOne)
        action->setEnabled(true);
    QCoreApplication::processEvents();
    QCOMPARE(batched.menuBar()->grab().toImage(), byOne.menuBar()->grab().toImage());
}

void tst_WindowPaints::readLaysOutMenuBarTwice()
{
    WindowOnRadio rig;
    QVERIFY(rig.isUp());
    QSignalSpy finished(rig.reader(), &ReadTransfer::finished);
    EventCounter menuBarLayouts(rig.window->menuBar(), QEvent::ActionChanged);
    EventCounter barPaints(rig.progress(), QEvent::Paint);

    rig.action("读信道")->trigger();
    QCOMPARE(rig.enabledCommands(), QStringList());
    QCOMPARE(menuBarLayouts.count, 1);
    QVERIFY(finished.wait(20000));
    QCOMPARE(rig.enabledCommands(), WindowOnRadio::allCommands());
    QCOMPARE(menuBarLayouts.count, 2);
    // One paint a step at most (0/16 to 16/16), and the last one among them.
    QVERIFY2(barPaints.count >= 2 && barPaints.count <= 17, qPrintable(QString::number(barPaints.count)));
}

void tst_WindowPaints::readRepaintsOnlyChangedCells()
{
    WindowOnRadio rig;
    QVERIFY(rig.isUp());
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    ChannelGrid *grid = rig.window->channelGrid();
    QAbstractItemModel *cells = grid->model();
    grid->setFocus();
    grid->setCurrentIndex(cells->index(0, 1));
    QStringList frames = simplexFrames();
    rig.radio.setFrames(frames);
    QSignalSpy finished(rig.reader(), &ReadTransfer::finished);
    const auto read = [&] {
        rig.action("读信道")->trigger();
        // A key typed during the read opens no editor and changes nothing.
        QTest::keyClick(grid, Qt::Key_7);
        const auto editors = grid->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        if (std::any_of(editors.cbegin(), editors.cend(), [](const QWidget *editor) { return editor->isVisible(); }))
            return false;
        const bool ended = finished.wait(20000);
        QTest::qWait(50); // the paints the read left behind
        return ended;
    };
    QVERIFY(read());
    QCOMPARE(cells->index(3, 1).data().toString(), QStringLiteral("145.10000"));

    PaintRecorder gridPaints(grid->viewport());
    QVERIFY(read());
    QCOMPARE(gridPaints.count, 0);
    QVERIFY(grid->hasFocus());

    // Channel 4's receive frequency changes on the radio: its cell alone is painted again.
    frames[3] = FakeRadio::frame(3, false, 14'600'000, 14'510'000);
    rig.radio.setFrames(frames);
    QVERIFY(read());
    QCOMPARE(cells->index(3, 1).data().toString(), QStringLiteral("146.00000"));
    QVERIFY(gridPaints.count >= 1);
    QVERIFY2(gridPaints.painted.subtracted(grid->visualRect(cells->index(3, 1))).isEmpty(),
             qPrintable(QStringLiteral("painted %1").arg(gridPaints.painted.boundingRect().height())));
    QCOMPARE(cells->index(0, 1).data().toString(), QStringLiteral("145.02500")); // the key typed was refused
}

void tst_WindowPaints::columnsFitAsQtFitsThem()
{
    QTemporaryDir dir;
    auto opened = ChannelTable::open(dir.filePath(QStringLiteral("qz3300E.mdb")));
    QVERIFY(opened.table);
    ChannelTable &table = *opened.table;
    ChannelGrid grid;
    grid.bind(&table);
    QTableView plain;
    plain.setFont(grid.font());
    plain.horizontalHeader()->setFont(grid.horizontalHeader()->font());
    plain.setModel(&table);
    // The four value columns fit their contents; the label column takes what is left.
    for (int column = 0; column < 4; ++column)
        plain.horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    plain.horizontalHeader()->setMinimumSectionSize(0);
    grid.resize(500, 600);
    plain.resize(500, 600);
    grid.show();
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    const auto sameWidths = [&] {
        QCoreApplication::processEvents();
        int fitted = 0;
        for (int column = 0; column < 4; ++column) {
            if (grid.columnWidth(column) != plain.columnWidth(column)) {
                qWarning("column %d: %d, Qt fits it to %d", column, grid.columnWidth(column), plain.columnWidth(column));
                return false;
            }
            fitted += grid.columnWidth(column);
        }
        // Values wider than the grid leave the label column nothing to take.
        const int rest = grid.viewport()->width() - fitted;
        if (rest > 0 && grid.columnWidth(4) != rest) {
            qWarning("label column: %d, the rest is %d", grid.columnWidth(4), rest);
            return false;
        }
        return true;
    };
    QVERIFY(sameWidths());
    // Wider than the caption, then narrower again.
    QVERIFY(table.setData(table.index(6, 1), QStringLiteral("145.1234567890123456789")));
    QVERIFY(sameWidths());
    QVERIFY(table.setData(table.index(6, 2), QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWW")));
    QVERIFY(sameWidths());
    QVERIFY(table.setData(table.index(6, 3), QStringLiteral("WWWWWWWWWWWW")));
    QVERIFY(sameWidths());
    // A long label widens no value column.
    QVERIFY(table.setData(table.index(6, 4), QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW")));
    QVERIFY(sameWidths());
    QVERIFY(table.setData(table.index(6, 1), QStringLiteral("1")));
    QVERIFY(table.setData(table.index(6, 2), QString()));
    QVERIFY(table.setData(table.index(6, 3), QString()));
    QVERIFY(sameWidths());
    QFont larger = grid.font();
    larger.setPointSize(larger.pointSize() + 6);
    grid.setFont(larger);
    plain.setFont(larger);
    QVERIFY(sameWidths());
}

QTEST_MAIN(tst_WindowPaints)
#include "tst_windowpaints.moc"
