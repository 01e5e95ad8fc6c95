/*
 * Drives the real main window over a fake radio through WindowOnRadio. init builds a fresh rig for
 * every test: it seeds every channel and every third label into the table, focuses the grid and
 * checks that the undo history starts empty; cleanup destroys the rig and puts back the previous
 * file-dialog handler. Tests act only as a user would, through key clicks, actions, the clipboard
 * and cell editors. They then read back the table model, the squelch box, the recorded messages
 * and, through separate SQLite connections, what the database file holds. File dialogs are
 * replaced by a handler that returns m_fileToOpen, so open and import tests set that member before
 * triggering their action.
 */
#include "realboxes.h"
#include "window/channels/edithistory.h"
#include "window/channels/grideditcommands.h"
#include "window/files/filedialogs.h"
#include "window/ui/commandhost.h"
#include "window/ui/translations.h"
#include "windowonradio.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

// Everyday editing in the real window: undo and redo of every kind of change, the clipboard as
// spreadsheets speak it, the keys, and what the window shows around it.
class tst_Editing : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after each test function, so every test gets its own
    // window and database.
    void init();
    void cleanup();
    void undoRedo_data();
    void undoRedo();
    void undoLockedDuringTransfer();
    void copyBlock();
    void pasteWithRefusedValue();
    void pasteRefusalOnRealBox();
    void pasteRefusedAsAWhole_data();
    void pasteRefusedAsAWhole();
    void pasteBeyondLastChannel();
    void refusedTypingUndone_data();
    void refusedTypingUndone();
    void clearSelection_data();
    void clearSelection();
    void keysMove_data();
    void keysMove();
    void transferResultStays();
    void disabledSquelchLooksDisabled();
    void gridFitsItsFrame();

private:
    // A snapshot of everything undo must restore; the defaulted == compares channels, squelch text
    // and labels together.
    struct State
    {
        ChannelList channels;
        QString squelch;
        QStringList labels;
        friend bool operator==(const State &, const State &) = default;
    };
    State state() const;
    // stored and storedLabels read the database file directly and not through the table model.
    ChannelList stored() const;
    QStringList storedLabels() const;
    void selectBlock(int top, int left, int bottom, int right);
    // Returns the line edit that has focus after editing starts, or null when no line edit opened.
    QLineEdit *openEditor(int row, int column);
    void pressOnGrid(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Recreated in each init, so no state carries over from one test to the next.
    std::unique_ptr<WindowOnRadio> m_rig;
    // The handler that was in place before init, restored by cleanup.
    FileDialogs::Handler m_previousDialogs;
    // The path that the dialog handler hands back; init empties it.
    QString m_fileToOpen;
};

namespace {

QVariant text(const char *value)
{
    // Cells hold QString variants, so expected values are built the same way for QCOMPARE.
    return QVariant(QString::fromUtf8(value));
}

// The seed: channel r at 145 MHz + r x 25 kHz, shift on in odd rows.
QString seedFrequency(int row)
{
    // Five decimals match the cell format: row 1 gives "145.02500".
    return QString::number(145.0 + 0.025 * row, 'f', 5);
}

ChannelList seedChannels()
{
    ChannelList channels;
    for (int row = 0; row < ChannelCount; ++row)
        channels.append({QVariant(), seedFrequency(row), seedFrequency(row), row % 2 ? text("on") : text("off")});
    return channels;
}

// Labels on every third channel.
QStringList seedLabels()
{
    QStringList labels;
    for (int row = 0; row < ChannelCount; ++row)
        labels.append(row % 3 ? QString() : QStringLiteral("seed %1").arg(row + 1));
    return labels;
}

} // namespace

void tst_Editing::init()
{
    m_fileToOpen.clear();
    // The handler ignores the parent and the request and returns whatever m_fileToOpen holds when
    // the dialog would open.
    m_previousDialogs = FileDialogs::setHandler([this](QWidget *, const FileDialogs::Request &) { return m_fileToOpen; });
    m_rig = std::make_unique<WindowOnRadio>();
    QVERIFY(m_rig->isUp());
    // The seed is stored as data, not as an edit: the undo check below proves it leaves no step.
    QVERIFY(m_rig->table().storeChannels(seedChannels(), seedLabels()));
    m_rig->table().moveFirst();
    m_rig->window->activateWindow();
    // Key clicks only reach the grid once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(m_rig->window.get()));
    m_rig->window->channelGrid()->setFocus();
    QVERIFY(!m_rig->window->editHistory().canUndo());
}

void tst_Editing::cleanup()
{
    // The window is destroyed while the test's handler is still installed, then the old handler
    // goes back.
    m_rig.reset();
    FileDialogs::setHandler(m_previousDialogs);
}

tst_Editing::State tst_Editing::state() const
{
    ChannelList channels = m_rig->table().channels();
    return {channels, m_rig->window->squelchBox()->currentText(), m_rig->table().labels()};
}

QStringList tst_Editing::storedLabels() const
{
    // Read as another program would: the label table beside Chane, by channel.
    QStringList labels(ChannelCount);
    const QString name = QStringLiteral("tst-editing-labels");
    {
        // The connection has its own name and lives in an inner scope, so the QSqlDatabase handle
        // is gone before removeDatabase, as Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_rig->table().path());
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT channel, label FROM ChannelLabel"), db);
            while (query.next())
                labels[query.value(0).toInt() - 1] = query.value(1).toString();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return labels;
}

ChannelList tst_Editing::stored() const
{
    ChannelList channels;
    const QString name = QStringLiteral("tst-editing-check");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_rig->table().path());
        if (db.open()) {
            // Rows in rowid order, at most 16. Null columns become null variants and all others
            // strings, matching how the table model hands out its cells.
            QSqlQuery query(QStringLiteral("SELECT no, rf, tf, bt FROM Chane ORDER BY rowid LIMIT 16"), db);
            while (query.next()) {
                const auto field = [&query](int i) {
                    return query.value(i).isNull() ? QVariant() : QVariant(query.value(i).toString());
                };
                channels.append({field(0), field(1), field(2), field(3)});
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return channels;
}

void tst_Editing::selectBlock(int top, int left, int bottom, int right)
{
    ChannelTable &table = m_rig->table();
    // The current index is set first, then the block selection replaces any earlier one.
    table.selectionModel()->setCurrentIndex(table.index(top, left), QItemSelectionModel::ClearAndSelect);
    table.selectionModel()->select(QItemSelection(table.index(top, left), table.index(bottom, right)),
                                   QItemSelectionModel::ClearAndSelect);
}

QLineEdit *tst_Editing::openEditor(int row, int column)
{
    ChannelGrid *grid = m_rig->window->channelGrid();
    const QModelIndex index = grid->model()->index(row, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    return qobject_cast<QLineEdit *>(QApplication::focusWidget());
}

void tst_Editing::pressOnGrid(int key, Qt::KeyboardModifiers modifiers)
{
    // The int key from data tables is cast back to Qt::Key for QTest.
    QTest::keyClick(m_rig->window->channelGrid(), Qt::Key(key), modifiers);
}

void tst_Editing::undoRedo_data()
{
    // Each row names one kind of change; undoRedo makes it and then checks that it forms a single
    // undoable step.
    QTest::addColumn<QString>("kind");
    QTest::newRow("typed cell") << "typed cell";
    QTest::newRow("typed label") << "typed label";
    QTest::newRow("out-of-range cell") << "out-of-range cell";
    QTest::newRow("beat choice") << "beat choice";
    QTest::newRow("squelch typed") << "squelch typed";
    QTest::newRow("paste") << "paste";
    QTest::newRow("clear") << "clear";
    QTest::newRow("open file") << "open file";
    QTest::newRow("import sheet") << "import sheet";
    QTest::newRow("import labelled sheet") << "import labelled sheet";
    QTest::newRow("read from radio") << "read from radio";
}

// Each kind of change is one step: Ctrl+Z brings back the state before it, Ctrl+Y the one after,
// and the database holds either once the current record has moved on.
void tst_Editing::undoRedo()
{
    QFETCH(QString, kind);
    ChannelTable &table = m_rig->table();
    MainWindow &window = *m_rig->window;
    // The snapshot from before the change, which undo must bring back exactly.
    const State before = state();

    if (kind == u"typed cell" || kind == u"out-of-range cell") {
        // Row 4, column 1 is channel 5's receive frequency.
        QLineEdit *editor = openEditor(4, 1);
        QVERIFY(editor);
        // Typing 145.3 into the receive cell also sets the transmit cell to 145.30000, while
        // channel 5's shift keeps its seed value "off". 600 is out of range: one message appears
        // and the receive cell ends up empty.
        editor->setText(kind == u"typed cell" ? QStringLiteral("145.3") : QStringLiteral("600"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Wait until the editor no longer has focus, that is, until editing has closed.
        QTRY_VERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()) || QApplication::focusWidget() != editor);
        if (kind == u"typed cell") {
            QCOMPARE(table.channel(4).tf, text("145.30000"));
            QCOMPARE(table.channel(4).bt, text("off"));
        } else {
            QCOMPARE(m_rig->messages.count(), 1);
            QCOMPARE(table.channel(4).rf, text(""));
        }
    } else if (kind == u"typed label") {
        QLineEdit *editor = openEditor(4, ChannelColumn::Label);
        QVERIFY(editor);
        // A non-ASCII label checks that text round-trips through the label table.
        editor->setText(QStringLiteral("中继 R5"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(table.label(4), QStringLiteral("中继 R5"));
        // Changing a label leaves the channel record as it was.
        QCOMPARE(table.channel(4), before.channels.at(4));
    } else if (kind == u"beat choice") {
        // Row 6 becomes current so that the shift box applies to channel 7.
        table.moveTo(6);
        window.shiftBox()->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt reserves for user choices, so the
        // signal is emitted by hand.
        emit window.shiftBox()->activated(1);
        QCOMPARE(table.channel(6).bt, text("on"));
    } else if (kind == u"squelch typed") {
        QLineEdit *line = window.squelchBox()->lineEdit();
        line->setFocus();
        line->selectAll();
        // Typing 7, erasing it, typing 8 and pressing Return must still make a single undo step,
        // as the stack count below checks.
        QTest::keyClicks(line, QStringLiteral("7"));
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, QStringLiteral("8"));
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(window.squelchBox()->currentText(), QStringLiteral("8"));
        window.channelGrid()->setFocus();
    } else if (kind == u"paste") {
        // A 2 x 2 block pasted at the single cell (2, 1) fills columns 1 and 2 of rows 2 and 3, so
        // 147.6 lands in channel 4's transmit cell.
        QGuiApplication::clipboard()->setText(QStringLiteral("146.5\t146.6\n147.5\t147.6\n"));
        selectBlock(2, 1, 2, 1);
        pressOnGrid(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(table.channel(3).tf, text("147.60000"));
    } else if (kind == u"clear") {
        // Rows 1 and 2, columns 1 to 3: every field except the channel numbers.
        selectBlock(1, 1, 2, 3);
        pressOnGrid(Qt::Key_Delete);
        QCOMPARE(table.channel(2).rf, text(""));
    } else if (kind == u"open file") {
        // The file starts with the squelch, then gives a receive, transmit and shift value for
        // each channel, all separated by commas.
        QString content = QStringLiteral("5,");
        for (int row = 0; row < ChannelCount; ++row)
            content += QStringLiteral("430.%1,431.00000,on,").arg(row + 10);
        m_fileToOpen = QDir(m_rig->dir.path()).filePath(QStringLiteral("plan.doc"));
        QFile file(m_fileToOpen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.toLatin1());
        file.close();
        m_rig->action("打开")->trigger();
        QCOMPARE(table.channel(15).rf, text("430.25000"));
        QCOMPARE(window.squelchBox()->currentText(), QStringLiteral("5"));
        QCOMPARE(table.labels(), before.labels); // a channel file holds none: the table keeps its own
    } else if (kind == u"import sheet") {
        m_fileToOpen = QDir(m_rig->dir.path()).filePath(QStringLiteral("plan.csv"));
        QFile file(m_fileToOpen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Semicolons and decimal commas. Channel 2 goes to row 1 and channel 16 to row 15 with no
        // transmit frequency. Channel 1, absent from the sheet, ends up with an empty receive
        // cell.
        file.write("squelch;4\nchannel;receive MHz;transmit MHz;shift\n2;438,5;430,9;on\n16;145,375;;off\n");
        file.close();
        m_rig->window->findChild<QAction *>(QStringLiteral("importCommand"))->trigger();
        QCOMPARE(table.channel(1).tf, text("430.90000"));
        QCOMPARE(table.channel(15).rf, text("145.37500"));
        QCOMPARE(table.channel(0).rf, text(""));
        QCOMPARE(window.squelchBox()->currentText(), QStringLiteral("4"));
    } else if (kind == u"import labelled sheet") {
        m_fileToOpen = QDir(m_rig->dir.path()).filePath(QStringLiteral("plan.csv"));
        QFile file(m_fileToOpen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Commas and a quoted label that holds a comma. The empty label of channel 16 clears its
        // seed label "seed 16".
        file.write("squelch,4\nchannel,receive MHz,transmit MHz,shift,label\n2,438.5,430.9,on,\"Club, north\"\n16,145.375,,off,\n");
        file.close();
        m_rig->window->findChild<QAction *>(QStringLiteral("importCommand"))->trigger();
        QCOMPARE(table.channel(1).tf, text("430.90000"));
        QCOMPARE(table.label(1), QStringLiteral("Club, north"));
        QCOMPARE(table.label(15), QString());
    } else if (kind == u"read from radio") {
        QStringList frames;
        for (int channel = 1; channel <= ChannelCount; ++channel)
            frames << FakeRadio::frame(channel == 1 ? 6 : channel - 1, false, 15'000'000 + 1'250 * channel, 15'000'000);
        m_rig->radio.setFrames(frames);
        QSignalSpy finished(m_rig->reader(), &ReadTransfer::finished);
        m_rig->action("读信道")->trigger();
        QVERIFY(finished.wait(20000));
        QCOMPARE(table.channel(0).rf, text("150.01250"));
        QCOMPARE(window.squelchBox()->currentText(), QStringLiteral("6"));
        QCOMPARE(table.labels(), before.labels);
    }
    // Only the out-of-range row may show a message; on failure the joined texts are printed.
    QVERIFY2(m_rig->messages.count() == (kind == u"out-of-range cell" ? 1 : 0), qPrintable(m_rig->messages.texts().join(u'|')));
    const State after = state();
    QVERIFY(after != before);
    // Whatever the kind of change, exactly one step is on the undo stack.
    QCOMPARE(window.editHistory().stack().count(), 1);

    // The radio's received bytes and its store count are recorded now, to show that undo and redo
    // send nothing to it.
    m_rig->radio.clearReceived();
    const int writes = m_rig->radio.writesStored();
    pressOnGrid(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(state(), before);
    // Moving to a row other than the current one makes the table store the pending record, so the
    // database can be compared.
    table.moveTo(table.currentRow() == 9 ? 10 : 9);
    QVERIFY(!table.hasPendingChanges());
    QCOMPARE(stored(), before.channels);
    QCOMPARE(storedLabels(), before.labels);

    pressOnGrid(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(state(), after);
    // Rows 11 or 12 are chosen for the same reason, so the redone state reaches the file.
    table.moveTo(table.currentRow() == 11 ? 12 : 11);
    QCOMPARE(stored(), after.channels);
    QCOMPARE(storedLabels(), after.labels);

    pressOnGrid(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); // the other redo key: nothing left to redo
    QCOMPARE(state(), after);
    pressOnGrid(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(state(), before);
    pressOnGrid(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(state(), after);
    // Undoing and redoing touched only the table: no write or read went to the radio.
    QTest::qWait(300);
    QCOMPARE(m_rig->radio.writesStored(), writes);
    QVERIFY(!m_rig->radio.received().contains('A'));
    QVERIFY(!m_rig->radio.received().contains('5'));
    QCOMPARE(m_rig->messages.count(), kind == u"out-of-range cell" ? 1 : 0);
}

void tst_Editing::undoLockedDuringTransfer()
{
    ChannelTable &table = m_rig->table();
    table.moveTo(4);
    m_rig->window->shiftBox()->setCurrentIndex(1);
    // The shift change on channel 5 gives undo something to do.
    emit m_rig->window->shiftBox()->activated(1);
    QAction *undo = m_rig->window->editCommands().undoAction();
    QVERIFY(undo->isEnabled());

    QSignalSpy finished(m_rig->writer(), &WriteTransfer::finished);
    m_rig->action("写信道")->trigger();
    // The write runs in the background and is still running right after the trigger, which is when
    // undo must be disabled.
    QVERIFY(m_rig->writer()->isRunning());
    QVERIFY(!undo->isEnabled());
    // Calling undo directly during the transfer has no effect either: the shift stays "on".
    m_rig->window->editHistory().undo();
    QCOMPARE(table.channel(4).bt, text("on"));
    QVERIFY(finished.wait(15000));
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QCOMPARE(table.channel(4).bt, text("off"));
}

void tst_Editing::copyBlock()
{
    // Cells are joined by tabs and rows by newlines, with a newline after the last row as well.
    selectBlock(1, 1, 2, 3);
    pressOnGrid(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("145.02500\t145.02500\ton\n145.05000\t145.05000\toff\n"));

    // Whole rows, channel number included, through the menu command.
    selectBlock(0, 0, 1, 3);
    m_rig->window->editCommands().copyAction()->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("1\t145.00000\t145.00000\toff\n2\t145.02500\t145.02500\ton\n"));
}

void tst_Editing::pasteWithRefusedValue()
{
    ChannelTable &table = m_rig->table();
    const ChannelRecord untouched = table.channel(8);
    // Pasted at channel 6: the second line's 600 is out of range for channel 7, and the third
    // line's "On" is accepted in capitals.
    QGuiApplication::clipboard()->setText(QStringLiteral("146.5\t146.5\r\n600\t147\r\n147.123\t147.5\tOn\r\n"));
    selectBlock(5, 1, 5, 1);
    m_rig->window->editCommands().pasteAction()->trigger();

    QCOMPARE(m_rig->messages.count(), 1);
    QCOMPARE(m_rig->messages.last().title, QStringLiteral("错误警告 "));
    QCOMPARE(m_rig->messages.last().text, QStringLiteral("数据超出范围 ！！（130 到 500 MHz）\n第 7 信道 接收频率：600"));
    // The paste also fills in the channel number of the row it writes.
    QCOMPARE(table.channel(5), (ChannelRecord{text("6"), text("146.50000"), text("146.50000"), text("off")}));
    // The refused receive frequency leaves its cell as it was; the valid one beside it is kept.
    QCOMPARE(table.channel(6), (ChannelRecord{text("7"), text("145.15000"), text("147.00000"), text("off")}));
    // 147.123 is stored as 147.12000.
    QCOMPARE(table.channel(7), (ChannelRecord{text("8"), text("147.12000"), text("147.50000"), text("on")}));
    QCOMPARE(table.channel(8), untouched);

    // Even a paste that is partly refused makes one undo step.
    QCOMPARE(m_rig->window->editHistory().stack().count(), 1);
    m_rig->window->editCommands().undoAction()->trigger();
    // After undo, the three pasted rows are back to their seed values, and the channel numbers
    // stay filled in.
    for (int row : {5, 6, 7}) {
        const ChannelRecord seed = seedChannels().at(row);
        QCOMPARE(table.channel(row), (ChannelRecord{text(QByteArray::number(row + 1).constData()), seed.rf, seed.tf, seed.bt}));
    }
}

// The paste's message is a real box once: Qt's Chinese texts give it the button 确定.
void tst_Editing::pasteRefusalOnRealBox()
{
    // The test is skipped rather than failed when Qt's Chinese translation file is absent.
    if (!QFile::exists(Translations::qtChineseFile()))
        QSKIP("Qt's Chinese translations (qt6-translations-l10n) are not installed");
    QVERIFY(Translations::installQtChinese());
    // While boxes exists, the texts and buttons of the boxes that are shown are collected for the
    // comparisons below.
    RealBoxes boxes;
    QGuiApplication::clipboard()->setText(QStringLiteral("700"));
    // Column 2 is channel 3's transmit frequency; 700 is refused and both frequencies keep their
    // seed values.
    selectBlock(2, 2, 2, 2);
    m_rig->window->editCommands().pasteAction()->trigger();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("数据超出范围 ！！（130 到 500 MHz）\n第 3 信道 发送频率：700")});
    QCOMPARE(boxes.buttons(), QStringList{QStringLiteral("确定")});
    QCOMPARE(m_rig->table().channel(2).tf, seedChannels().at(2).tf);
    QCOMPARE(m_rig->table().channel(2).rf, seedChannels().at(2).rf);
}

void tst_Editing::pasteRefusedAsAWhole_data()
{
    QTest::addColumn<QString>("clipboard");
    // x is the column and y the row.
    QTest::addColumn<QPoint>("at"); // column, row of the selection's first cell
    QTest::addColumn<QString>("message"); // the lines after the first; "*": not compared

    // The second line lands on row 6, so "abc" is reported for channel 7's receive frequency.
    QTest::newRow("word among numbers") << QStringLiteral("146.5\t146.5\nabc\t147\n") << QPoint(1, 5)
                                        << QStringLiteral("第 7 信道 接收频率：abc");
    // Every shift value other than on or off is listed; the third line's "off" passes.
    QTest::newRow("shift neither on nor off") << QStringLiteral("146.5\t146.5\tmaybe\n147\t147\tyes\n148\t148\toff\n")
                                              << QPoint(1, 0)
                                              << QStringLiteral("第 1 信道 拍频：maybe\n第 2 信道 拍频：yes");
    QTest::newRow("number and word in one cell") << QStringLiteral("146.5abc") << QPoint(2, 3)
                                                 << QStringLiteral("第 4 信道 发送频率：146.5abc");
    // A cell of five million characters is reported by its length, not its text.
    QTest::newRow("5 MB cell") << QString(5'000'000, u'1') << QPoint(2, 3) << QStringLiteral("第 4 信道 发送频率：5000000 个字符，过长");
    // A 30-character value is cut to 24 characters plus an ellipsis, with its length added.
    QTest::newRow("long word cut in the message") << QStringLiteral("abcdefghijklmnopqrstuvwxyz0123") << QPoint(3, 0)
                                                  << QStringLiteral("第 1 信道 拍频：abcdefghijklmnopqrstuvwx…（30 个字符）");
    QTest::newRow("word and lines beyond channel 16") << QStringLiteral("146.5\nx\n147\n148\n") << QPoint(1, 13)
                                                      << QStringLiteral("第 15 信道 接收频率：x\n粘贴内容的第 4 行超出第 16 信道，没有粘贴");
    // Random bytes, as text: tabs and line ends among them make a block over many cells.
    QString junk;
    // A linear congruential generator with fixed constants and seed makes the same junk on every
    // run; the characters run from 1 to 255, so none is NUL.
    quint32 seed = 12345;
    for (int i = 0; i < 4000; ++i) {
        seed = seed * 1103515245u + 12345u;
        junk += QChar(char16_t(1 + (seed >> 16) % 255));
    }
    QTest::newRow("4000 random bytes") << junk << QPoint(1, 0) << QStringLiteral("*");
    QString many;
    for (int row = 0; row < ChannelCount; ++row)
        many += QStringLiteral("a%1\tb%1\n").arg(row + 1);
    QString listed;
    for (int row = 1; row <= 10; ++row)
        listed += QStringLiteral("第 %1 信道 接收频率：a%1\n第 %1 信道 发送频率：b%1\n").arg(row);
    // 16 rows of two words make 32 refused values; only the first 20 (channels 1 to 10) are
    // listed, and the other 12 are counted.
    QTest::newRow("32 words, 20 listed") << many << QPoint(1, 0) << listed + QStringLiteral("……另有 12 个");
}

// A value no cell can take means the clipboard holds something else: nothing is stored, and one
// message lists every such value.
void tst_Editing::pasteRefusedAsAWhole()
{
    QFETCH(QString, clipboard);
    QFETCH(QPoint, at);
    QFETCH(QString, message);
    const State before = state();
    QGuiApplication::clipboard()->setText(clipboard);
    selectBlock(at.y(), at.x(), at.y(), at.x());
    m_rig->window->editCommands().pasteAction()->trigger();

    QCOMPARE(m_rig->messages.count(), 1);
    QCOMPARE(m_rig->messages.last().title, QStringLiteral("错误警告 "));
    const QString header = QStringLiteral("粘贴内容中有不是频率或不是 on、off 的数据，没有粘贴 ！！");
    // For "*" only the message's first line is checked.
    if (message == u"*")
        QVERIFY(m_rig->messages.last().text.startsWith(header + u'\n'));
    else
        QCOMPARE(m_rig->messages.last().text, header + u'\n' + message);
    // Nothing is stored and no undo step is made when the paste is refused as a whole.
    QCOMPARE(state(), before);
    QCOMPARE(m_rig->window->editHistory().stack().count(), 0);
}

// Lines that would land beyond the last channel are named, the others go in.
void tst_Editing::pasteBeyondLastChannel()
{
    ChannelTable &table = m_rig->table();
    QGuiApplication::clipboard()->setText(QStringLiteral("146.5\n147\n148\n149\n"));
    selectBlock(14, 1, 14, 1);
    m_rig->window->editCommands().pasteAction()->trigger();
    QCOMPARE(m_rig->messages.texts(), QStringList{QStringLiteral("粘贴内容的第 3 至 4 行超出第 16 信道，没有粘贴")});
    QCOMPARE(table.channel(14).rf, text("146.50000"));
    QCOMPARE(table.channel(15).rf, text("147.00000"));
}

void tst_Editing::refusedTypingUndone_data()
{
    QTest::addColumn<bool>("realBox");
    QTest::newRow("recorded box") << false;
    QTest::newRow("real box") << true;
}

// A refused value and its clearing are one step: undo brings the old value back, however often
// it is pressed. After a real box the keys must reach the grid, not the squelch box's own undo.
void tst_Editing::refusedTypingUndone()
{
    QFETCH(bool, realBox);
    std::unique_ptr<RealBoxes> boxes;
    // The real-box row shows actual message boxes, created only for that row.
    if (realBox)
        boxes = std::make_unique<RealBoxes>();
    ChannelTable &table = m_rig->table();
    ChannelGrid *grid = m_rig->window->channelGrid();
    grid->setCurrentIndex(table.index(2, 1));
    grid->setFocus();
    // Typing on the grid opens an editor in the current cell, which takes the focus.
    QTest::keyClicks(grid, QStringLiteral("600"));
    // Return goes to whichever widget has the focus, which is the editor opened by typing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(table.channel(2).rf, text(""));
    QCOMPARE(table.channel(2).tf, text("")); // no transmit frequency without a receive one
    if (realBox) {
        QTRY_COMPARE(boxes->texts().size(), 1);
        m_rig->window->activateWindow(); // offscreen, nothing hands the activation back
        QVERIFY(QTest::qWaitForWindowActive(m_rig->window.get()));
    }
    QCOMPARE(m_rig->window->editHistory().stack().count(), 1);
    // The keys go where the focus is after the box, as the user's would.
    QCOMPARE(QApplication::focusWidget(), grid);
    // Two presses: the second must neither undo further nor reach the squelch box's own undo.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);

    // Channel 3's seed values are back.
    QCOMPARE(table.channel(2).rf, text("145.05000"));
    QCOMPARE(table.channel(2).tf, text("145.05000"));
    QCOMPARE(table.channel(2).bt, text("off"));
}

void tst_Editing::clearSelection_data()
{
    // The rectangle is built from two corner points, so right and bottom are inclusive.
    QTest::addColumn<QRect>("cells"); // left, top, right, bottom as columns and rows
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<ChannelRecord>>("expected"); // rows 2 and 3
    const ChannelRecord row2{text("3"), text("145.05000"), text("145.05000"), text("off")};
    const ChannelRecord row3{text("4"), text("145.07500"), text("145.07500"), text("on")};
    const ChannelRecord empty2{text("3"), text(""), text(""), text("")};
    const ChannelRecord empty3{text("4"), text(""), text(""), text("")};
    // Whole rows: the channel numbers stay, they address the channels in the radio.
    QTest::newRow("whole rows, Delete") << QRect(QPoint(0, 2), QPoint(3, 3)) << int(Qt::Key_Delete) << QList{empty2, empty3};
    // Clearing only the receive column also empties transmit and shift in the same rows.
    QTest::newRow("receive column, Backspace") << QRect(QPoint(1, 2), QPoint(1, 3)) << int(Qt::Key_Backspace)
                                               << QList{empty2, empty3};
    // Clearing only the transmit cell leaves receive and shift alone.
    QTest::newRow("transmit only") << QRect(QPoint(2, 3), QPoint(2, 3)) << int(Qt::Key_Delete)
                                   << QList{row2, ChannelRecord{text("4"), text("145.07500"), text(""), text("on")}};
    QTest::newRow("shift only") << QRect(QPoint(3, 2), QPoint(3, 2)) << int(Qt::Key_Delete)
                                << QList{ChannelRecord{text("3"), text("145.05000"), text("145.05000"), text("")}, row3};
}

void tst_Editing::clearSelection()
{
    QFETCH(QRect, cells);
    QFETCH(int, key);
    QFETCH(QList<ChannelRecord>, expected);
    // Row 4, just outside every block, must stay as it was.
    const ChannelRecord neighbour = m_rig->table().channel(4);
    selectBlock(cells.top(), cells.left(), cells.bottom(), cells.right());
    pressOnGrid(key);
    QCOMPARE(m_rig->table().channel(2), expected.at(0));
    QCOMPARE(m_rig->table().channel(3), expected.at(1));
    QCOMPARE(m_rig->table().channel(4), neighbour);
    QVERIFY(m_rig->messages.isEmpty());
    // Each clearing is one undo step and raises no message.
    QCOMPARE(m_rig->window->editHistory().stack().count(), 1);
}

void tst_Editing::keysMove_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("from"); // column, row
    QTest::addColumn<QPoint>("to");
    // Return in an editor commits the value and moves one row down.
    QTest::newRow("Return while typing") << true << int(Qt::Key_Return) << QPoint(1, 3) << QPoint(1, 4);
    QTest::newRow("Enter on the keypad") << true << int(Qt::Key_Enter) << QPoint(2, 3) << QPoint(2, 4);
    QTest::newRow("Return on a cell") << false << int(Qt::Key_Return) << QPoint(3, 7) << QPoint(3, 8);
    // On the last row, Return stays put.
    QTest::newRow("Return on the last row") << false << int(Qt::Key_Return) << QPoint(1, 15) << QPoint(1, 15);
    QTest::newRow("Tab on a cell") << false << int(Qt::Key_Tab) << QPoint(1, 3) << QPoint(2, 3);
    QTest::newRow("Tab onto the label") << false << int(Qt::Key_Tab) << QPoint(3, 3) << QPoint(4, 3);
    // Tab from the label column, column 4, wraps to column 0 of the next row.
    QTest::newRow("Tab wraps") << false << int(Qt::Key_Tab) << QPoint(4, 3) << QPoint(0, 4);
    QTest::newRow("Tab while typing") << true << int(Qt::Key_Tab) << QPoint(2, 5) << QPoint(3, 5);
}

void tst_Editing::keysMove()
{
    QFETCH(bool, editing);
    QFETCH(int, key);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    ChannelGrid *grid = m_rig->window->channelGrid();
    if (editing) {
        QLineEdit *editor = openEditor(from.y(), from.x());
        QVERIFY(editor);
        editor->setText(QStringLiteral("146.5"));
        QTest::keyClick(editor, Qt::Key(key));
    } else {
        grid->setCurrentIndex(grid->model()->index(from.y(), from.x()));
        pressOnGrid(key);
    }
    // The move may follow the commit a little later, hence QTRY.
    QTRY_COMPARE(grid->currentIndex().row(), to.y());
    QCOMPARE(grid->currentIndex().column(), to.x());
    if (editing) {
        // The typed value was committed through the check.
        const QModelIndex cell = m_rig->table().index(from.y(), from.x());
        // The committed value comes back in the grid's five-decimal format.
        QTRY_COMPARE(cell.data(), text("146.50000"));
    }
}

void tst_Editing::transferResultStays()
{
    auto *result = m_rig->window->findChild<QLabel *>(QStringLiteral("transferResult"));
    QVERIFY(result);
    QVERIFY(!result->isVisible());
    // The outcome text ends in a time of day as hh:mm:ss.
    const QRegularExpression written(QStringLiteral("^写入完成 16/16  \\d\\d:\\d\\d:\\d\\d$"));
    QSignalSpy wrote(m_rig->writer(), &WriteTransfer::finished);
    m_rig->action("写信道")->trigger();
    QVERIFY(wrote.wait(15000));
    QVERIFY2(written.match(result->text()).hasMatch(), qPrintable(result->text()));
    QVERIFY(result->isVisible());
    // The status line goes its own way; the outcome stays.
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->window->statusText(), QStringLiteral("对讲机就绪..."), 5000);
    QVERIFY(written.match(result->text()).hasMatch());

    // The next transfer clears it as it starts; a silent radio's read then tells it failed.
    m_rig->radio.setSilent(true);
    QSignalSpy failed(m_rig->reader(), &ReadTransfer::failed);
    m_rig->action("读信道")->trigger();
    // The label is hidden as soon as the read starts, before it has failed.
    QVERIFY(!result->isVisible());
    QVERIFY(failed.wait(15000));
    QVERIFY2(QRegularExpression(QStringLiteral("^读出失败  \\d\\d:\\d\\d:\\d\\d$")).match(result->text()).hasMatch(),
             qPrintable(result->text()));
    QCOMPARE(m_rig->messages.last().text, QStringLiteral("读数错误！！\n对讲机没有应答：请检查电缆和对讲机电源"));
}

void tst_Editing::disabledSquelchLooksDisabled()
{
    QComboBox *box = m_rig->window->squelchBox();
    // Red text only while the box is enabled, in active and inactive windows alike.
    QCOMPARE(box->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
    QCOMPARE(box->palette().color(QPalette::Inactive, QPalette::Text), QColor(Qt::red));
    QVERIFY(box->palette().color(QPalette::Disabled, QPalette::Text) != QColor(Qt::red));
    QVERIFY(box->palette().color(QPalette::Disabled, QPalette::ButtonText) != QColor(Qt::red));
    // Drawn: no red pixel left once a transfer has disabled the box.
    const auto hasRed = [box] {
        const QImage image = box->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The thresholds count strong reds as red even at anti-aliased edges.
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(hasRed());
    // The Writing activity disables the box; the activity is set back to Idle afterwards.
    m_rig->window->setActivity(CommandHost::Activity::Writing);
    QVERIFY(!hasRed());
    m_rig->window->setActivity(CommandHost::Activity::Idle);
}

void tst_Editing::gridFitsItsFrame()
{
    ChannelGrid *grid = m_rig->window->channelGrid();
    QHeaderView *header = grid->horizontalHeader();
    // Waits until layout has removed any horizontal scroll bar.
    QTRY_VERIFY(!grid->horizontalScrollBar()->isVisible());
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    int total = 0;
    // Checks the first four columns, indexes 0 to 3.
    for (int column = 0; column < 4; ++column) {
        // No caption is cut.
        const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
        QVERIFY2(header->sectionSize(column) > header->fontMetrics().horizontalAdvance(caption), qPrintable(caption));
        total += header->sectionSize(column);
    }
    QVERIFY(total <= grid->viewport()->width());
    // The channel-number column is narrower than the receive column.
    QVERIFY(header->sectionSize(0) < header->sectionSize(1));
}

// A full QApplication is needed for the widgets and the clipboard.
QTEST_MAIN(tst_Editing)
#include "tst_editing.moc"
