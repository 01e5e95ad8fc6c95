/*
 * Checks how the write log's lines are read back, shown and used. A five-line log is built in
 * memory and written to a temporary file: a verified write, a cancelled write, a torn fragment, an
 * empty line and a line with an unknown outcome. WriteLog::readNewestFirst is checked for batch
 * order and for which lines parse. WriteHistoryDialog is checked for its rows, its per-line detail
 * table and its load button, and for its state text on empty or missing logs. The last test opens
 * the dialog from an offline main window and checks that loading a line's before set is one
 * undoable edit.
 */
#include "recordedmessages.h"

#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/channels/channeltable.h"
#include "core/files/writelog.h"
#include "window/channels/edithistory.h"
#include "window/files/writehistorydialog.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

/// One channel of a logged set as the log writes it.
QString channelJson(int channel, const char *receive, const char *transmit, const char *shift)
{
    // A null text becomes a JSON null, so an empty channel carries null frequencies; any other
    // text is quoted.
    const auto value = [](const char *text) { return text ? QStringLiteral("\"%1\"").arg(QString::fromLatin1(text)) : QStringLiteral("null"); };
    // The shift is always written as a quoted string, even for empty channels, which use "off".
    return QStringLiteral("{\"channel\":%1,\"receive_mhz\":%2,\"transmit_mhz\":%3,\"shift\":\"%4\"}")
        .arg(channel)
        .arg(value(receive), value(transmit), QString::fromLatin1(shift));
}

/// A set: channel 1 a repeater, channel 2 `second`, channel 7 `seventh` (or empty), the rest empty.
QString setJson(int squelch, const char *second, const char *seventh)
{
    QStringList channels{channelJson(1, "438.50000", "431.30000", "on"), channelJson(2, second, second, "off")};
    // Channels 3 to 16 are empty except channel 7, which is filled only when a `seventh` frequency
    // is given.
    for (int k = 3; k <= 16; ++k)
        channels << (k == 7 && seventh ? channelJson(k, seventh, seventh, "on") : channelJson(k, nullptr, nullptr, "off"));
    // The squelch number is written as a quoted string. The sixteen channel objects are joined
    // into one array.
    return QStringLiteral("{\"squelch\":\"%1\",\"channels\":[%2]}").arg(squelch).arg(channels.join(u','));
}

/// Line 1 a verified write that changed channels 2 and 7, of a set with labels on 2 and 7; line 2
/// a cancelled one, of a line from before labels were logged; line 3 cut short; line 4 an outcome
/// this program does not know; an empty line between them.
QByteArray mixedLog()
{
    // Before and after differ only in channel 2 (145.50000 to 145.52500) and channel 7 (empty to
    // 438.50000). The labels array holds sixteen entries, with labels at indexes 1 and 6 for
    // channels 2 and 7.
    const QString verified = QStringLiteral("{\"time\":\"2024-05-01T10:00:00+08:00\",\"program\":\"qz300\",\"port\":\"COM1\",\"device\":\"/dev/ttyUSB0\","
                                            "\"usb\":null,\"before\":%1,\"after\":%2,\"outcome\":\"verified\","
                                            "\"labels\":[\"\",\"中继 A\",\"\",\"\",\"\",\"\",\"Simplex 7\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"]}")
                                 .arg(setJson(5, "145.50000", nullptr), setJson(5, "145.52500", "438.50000"));
    // This line has no labels key and a null after set, so only the set before the write is known.
    const QString cancelled = QStringLiteral("{\"time\":\"2024-05-02T09:00:00+08:00\",\"program\":\"qz300-cli\",\"port\":\"COM2\",\"device\":\"/dev/ttyUSB1\","
                                             "\"usb\":null,\"before\":%1,\"after\":null,\"outcome\":\"cancelled\"}")
                                  .arg(setJson(3, "146.00000", nullptr));
    // The text stops in the middle of a key, so it is not valid JSON.
    const QString torn = QStringLiteral("{\"time\":\"2024-05-03T08:00:00+08:00\",\"program\":\"qz300\",\"port\":\"COM1\",\"dev");
    // This line is valid JSON, but its outcome is one the reader must reject.
    const QString unknown = QStringLiteral("{\"time\":\"2024-05-04T08:00:00+08:00\",\"program\":\"qz300\",\"port\":\"COM1\",\"device\":\"x\","
                                           "\"usb\":null,\"before\":null,\"after\":null,\"outcome\":\"exploded\"}");
    // The empty line goes between the torn line and the unknown one, so the file's lines are
    // verified, cancelled, torn, empty, unknown. It ends in a newline and is encoded as UTF-8 for
    // the non-ASCII label.
    return (verified + u'\n' + cancelled + u'\n' + torn + QStringLiteral("\n\n") + unknown + u'\n').toUtf8();
}

// Writes bytes to path, creating parent folders first. Returns the path, or an empty string if
// opening fails or fewer bytes than given were written, so callers test isEmpty.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Collects the display text of every column in one model row, in column order.
QStringList rowTexts(const QAbstractItemModel *model, int row)
{
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->index(row, column).data().toString();
    return texts;
}

} // namespace

class tst_WriteHistory : public QObject
{
    Q_OBJECT

private slots:
    void linesNewestFirst();
    void rowsOfAMixedLog();
    void emptyAndMissingLogs_data();
    void emptyAndMissingLogs();
    void beforeSetLoadsAsOneUndoStep();
};

void tst_WriteHistory::linesNewestFirst()
{
    QTemporaryDir dir;
    const QString log = writeFile(dir.filePath("log.jsonl"), mixedLog());
    QVERIFY(!log.isEmpty());
    QList<QList<qint64>> batches;
    QList<bool> readable;
    // Batches of at most two lines are asked for. The callback records each batch's line numbers
    // and whether its entry parsed, and returns true every time.
    const QString error = WriteLog::readNewestFirst(log, 2, [&](const QList<WriteLogLine> &lines) {
        QList<qint64> numbers;
        for (const WriteLogLine &line : lines) {
            numbers << line.number;
            readable << line.entry.has_value();
        }
        batches << numbers;
        return true;
    });
    QCOMPARE(error, QString());
    // The empty line 4 is skipped but counted.
    QCOMPARE(batches, (QList<QList<qint64>>{{5, 3}, {2, 1}}));
    QCOMPARE(readable, (QList<bool>{false, false, true, true}));
}

void tst_WriteHistory::rowsOfAMixedLog()
{
    QTemporaryDir dir;
    const QString log = writeFile(dir.filePath("log.jsonl"), mixedLog());
    WriteHistoryDialog dialog(log);
    // Polls isLoaded for up to 10 s before any widget is read.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isLoaded(), 10000);
    const auto *list = dialog.findChild<QTableView *>("writeHistoryList");
    const QAbstractItemModel *model = list->model();
    // The empty line gives no row, so five lines become four rows, newest first.
    QCOMPARE(model->rowCount(), 4);
    // An unreadable row shows its line number, an empty port column, and its raw text. Long raw
    // text is cut and ends in "…".
    QCOMPARE(rowTexts(model, 0), (QStringList{"第 5 行", "", "无法读取", "{\"time\":\"2024-05-04T08:00:00+08:00\",\"program\":\"qz300\",\"port\":\"COM1\",\"device\":\"x\",\"usb\":null,\"before\":null,\"after\":null,\"…"}));
    // The torn line is short enough to be shown whole.
    QCOMPARE(rowTexts(model, 1), (QStringList{"第 3 行", "", "无法读取", "{\"time\":\"2024-05-03T08:00:00+08:00\",\"program\":\"qz300\",\"port\":\"COM1\",\"dev"}));
    // The cancelled line has a null after set, so the change column cannot name any changed
    // channels.
    QCOMPARE(rowTexts(model, 2), (QStringList{"2024-05-02 09:00:00", "COM2 /dev/ttyUSB1", "取消，未写入", "不知道"}));
    // The changed channels are those whose before and after entries differ: 2 and 7.
    QCOMPARE(rowTexts(model, 3), (QStringList{"2024-05-01 10:00:00", "COM1 /dev/ttyUSB0", "写入并校验", "第 2、7 信道"}));
    // The state counts two writes and two unreadable lines. The empty line counts as neither.
    QCOMPARE(dialog.findChild<QLabel *>("writeHistoryState")->text(), "写入次数：2，无法读取的行：2");

    // The newest row is selected first: an unreadable line says so and loads nothing.
    auto *load = dialog.findChild<QPushButton *>("loadBeforeSetButton");
    QVERIFY(dialog.findChild<QLabel *>("writeHistoryHeading")->text().startsWith("第 5 行无法读取："));
    QVERIFY(!load->isEnabled());

    // Row 3 is the oldest line, the verified write.
    dialog.selectRow(3);
    QCOMPARE(dialog.findChild<QLabel *>("writeHistoryHeading")->text(), "2024-05-01 10:00:00 COM1：写入并校验（写入前 / 写入后）");
    // In the sets table, row 0 holds the squelch and row k holds channel k. Column 0 shows the set
    // before, column 1 the set after, and column 2 the labels.
    const auto *sets = dialog.findChild<QTableWidget *>("writeHistorySets");
    QCOMPARE(sets->item(2, 0)->text(), "145.50000 / 145.50000 / off");
    QCOMPARE(sets->item(2, 1)->text(), "145.52500 / 145.52500 / off");
    // A null frequency is shown as "-".
    QCOMPARE(sets->item(7, 0)->text(), "- / - / off");
    QCOMPARE(sets->item(7, 1)->text(), "438.50000 / 438.50000 / on");
    // Bold marks a changed channel in the after column; channel 1 is unchanged.
    QVERIFY(sets->item(2, 1)->font().bold());
    QVERIFY(!sets->item(1, 1)->font().bold());
    QCOMPARE(sets->horizontalHeaderItem(2)->text(), "名称");
    QCOMPARE(sets->item(2, 2)->text(), "中继 A");
    QCOMPARE(sets->item(7, 2)->text(), "Simplex 7");
    QCOMPARE(sets->item(1, 2)->text(), "");
    QVERIFY(load->isEnabled());

    dialog.selectRow(2); // cancelled: the set before is known, the one after not
    // The squelch row shows 3 before, and nothing after because the after set is null.
    QCOMPARE(sets->item(0, 0)->text(), "3");
    QCOMPARE(sets->item(0, 1)->text(), "");
    QCOMPARE(sets->item(2, 0)->text(), "146.00000 / 146.00000 / off");
    QCOMPARE(sets->item(2, 2)->text(), ""); // no labels in the line: none shown, none left over
    QVERIFY(load->isEnabled());
}

void tst_WriteHistory::emptyAndMissingLogs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("state");
    // A missing file, an empty file and a file of blank lines all show the same no-records text.
    QTest::newRow("missing") << QByteArray() << false << "还没有写入记录。";
    QTest::newRow("empty") << QByteArray() << true << "还没有写入记录。";
    QTest::newRow("blank lines") << QByteArray("\n\n") << true << "还没有写入记录。";
    // A lone torn line counts as zero writes and one unreadable line.
    QTest::newRow("one torn line") << QByteArray("{\"time\":") << true << "写入次数：0，无法读取的行：1";
}

void tst_WriteHistory::emptyAndMissingLogs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    QFETCH(QString, state);
    QTemporaryDir dir;
    const QString log = dir.filePath("log.jsonl");
    // For the "missing" row, no file is written, so the dialog opens a path that does not exist.
    if (exists)
        QVERIFY(!writeFile(log, bytes).isEmpty());
    WriteHistoryDialog dialog(log);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isLoaded(), 10000);
    QCOMPARE(dialog.findChild<QLabel *>("writeHistoryState")->text(), state);
}

void tst_WriteHistory::beforeSetLoadsAsOneUndoStep()
{
    RecordedMessages messages;
    QTemporaryDir dir;
    // The log goes where WriteLog::path() points, which is the file the window's dialog opens.
    QVERIFY(!writeFile(WriteLog::path(), mixedLog()).isEmpty());
    // The window starts offline, with an empty port table and a database in the temporary folder.
    auto window = Startup::run(dir.filePath(Startup::databaseFileName()), PortTable(QStringList{}), MainWindow::LinkStart::Offline);
    QVERIFY(window);
    // The undo step count and channel 2's receive text are saved, so the effect of the load and of
    // the undo can be measured.
    const int steps = window->editHistory().stack().count();
    const QString rfBefore = window->channelTable().channels().at(1).rf.toString();
    window->findChild<QAction *>("writeHistoryCommand")->trigger();
    WriteHistoryDialog *dialog = window->findChild<WriteHistoryDialog *>();
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isLoaded(), 10000);
    // Row 3 is the verified write; its before set has squelch 5, a repeater on channel 1,
    // 145.50000 on channel 2 and an empty channel 7.
    dialog->selectRow(3);
    dialog->findChild<QPushButton *>("loadBeforeSetButton")->click();

    const QList<ChannelRecord> channels = window->channelTable().channels();
    QCOMPARE(channels.at(0).rf.toString(), "438.50000");
    QCOMPARE(channels.at(0).tf.toString(), "431.30000");
    QCOMPARE(channels.at(0).bt.toString(), "on");
    QCOMPARE(channels.at(1).rf.toString(), "145.50000");
    QCOMPARE(channels.at(6).rf.toString(), "");
    QCOMPARE(window->squelchLevel(), "5");
    // The whole set, squelch included, goes onto the edit history as exactly one step.
    QCOMPARE(window->editHistory().stack().count(), steps + 1);
    QCOMPARE(window->statusText(), "已载入 2024-05-01 10:00:00 写入前的设置，用“写信道数据”写入对讲机");
    // Loading must raise no message box.
    QVERIFY(messages.isEmpty());

    // One undo restores channel 2 and returns the stack index to its count before the load.
    window->editHistory().undo();
    QCOMPARE(window->channelTable().channels().at(1).rf.toString(), rfBefore);
    QCOMPARE(window->editHistory().stack().index(), steps);
}

QTEST_MAIN(tst_WriteHistory)
#include "tst_writehistory.moc"
