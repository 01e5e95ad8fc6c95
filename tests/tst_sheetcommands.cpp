/*
 * Drives the import and export commands of a real MainWindow held by a FileCommandRig. The rig
 * answers the file dialogs, the location picker and the message boxes through callbacks and
 * records each request, choice and message so the tests can inspect them. Each test gets a fresh
 * rig from init, sets the rig's answer (and pick) callbacks, and fires a command by its action's
 * object name through trigger. It then compares the recorded dialog requests, the one message
 * shown, the bytes on disk and the channel table. Fault cases check that a failed import leaves
 * the table, squelch and working directory as they were, and that a failed export leaves the
 * folder as it was. Round trips export a known set, overwrite it and import it back.
 */
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/channels/channeltable.h"
#include "filecommandrig.h"
#include "fulldisk.h"
#include "window/channels/channelgrid.h"
#include "window/files/filedialogs.h"
#include "window/ui/translations.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include <sys/stat.h>

// 导入 and 导出 on the real main window; the file dialog is answered through its seam.
class tst_SheetCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void menuPlace();
    void importChirpFillsTable();
    void importFaultChangesNothing_data();
    void importFaultChangesNothing();
    void importListsAtMostTwentyWarnings();
    void importWarningsInChinese_data();
    void importWarningsInChinese();
    void importDetailsInEnglishWindow_data();
    void importDetailsInEnglishWindow();
    void importManyRowsAsksFirstLocation_data();
    void importManyRowsAsksFirstLocation();
    void exportWritesLayoutAndReadsBack_data();
    void exportWritesLayoutAndReadsBack();
    void exportFaultLeavesFile_data();
    void exportFaultLeavesFile();
    void exportStartsWhereTheLastExportWent();
    void openCellCommittedFirst();
    void refusedDuringTransfer();

private:
    // Fires a QAction looked up by object name. A disabled action's trigger does nothing, which
    // refusedDuringTransfer relies on.
    void trigger(const char *name);
    // Names a file inside the rig's folder, where the database file qz3300E.mdb also lives, as the
    // export tests' folder listings show.
    QString path(const QString &name) const { return m_rig->dir.filePath(name); }
    /// Three used channels, squelch "  5" picked from the list; what the table holds afterwards.
    ChannelList storeSmallSet();

    // Owns the window, its folder and the recorded dialog traffic. It is rebuilt in init and
    // released in cleanup.
    std::unique_ptr<FileCommandRig> m_rig;
};

namespace {

// Title the fault tests expect on the warning box, compared exactly as given.
const QString ErrorTitle = QStringLiteral("错误警告 ");
// These must match the dialog entries exactly, since the rig hands one back as the chosen filter.
// The chosen entry picks the format, except where a typed extension names another one, as in the
// "CHIRP entry, JSON typed" row.
const QString ChirpFilter = QStringLiteral("CHIRP CSV (*.csv)");
const QString CsvFilter = QStringLiteral("CSV (*.csv)");
const QString JsonFilter = QStringLiteral("JSON (*.json)");

// Header an export with ChirpFilter writes, all eighteen columns, whichever of them the channels
// fill.
const QByteArray ChirpHeader = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,Skip,"
                               "Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // Gives the text <missing> when the file cannot be opened, so a comparison with expected bytes
    // fails with a readable value.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed QVERIFY or QCOMPARE here returns only from this helper; the calling test goes on
    // with the failure already recorded.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Comparing the count written with the size catches a short write as well as an error.
    QCOMPARE(file.write(bytes), bytes.size());
}

/// rf, tf and bt as the grid shows them, row by row.
QStringList shown(const ChannelGrid *grid)
{
    QStringList rows;
    // Walks all ChannelCount rows, empty ones included, so the list lines up one to one with the
    // channels; an unused row comes out as ||.
    for (int row = 0; row < ChannelCount; ++row) {
        QStringList cells;
        // Relies on Rf to Bt being adjacent columns in that order.
        for (int column = ChannelField::Rf; column <= ChannelField::Bt; ++column)
            cells << grid->model()->index(row, column).data().toString();
        rows << cells.join(u'|');
    }
    return rows;
}

// Same receive|transmit|shift layout as shown(), but built from ChannelRecords with the channel
// number dropped. This lets a table read straight from the database be compared with what the grid
// showed.
QStringList withoutNumbers(const ChannelList &channels)
{
    QStringList rows;
    for (const ChannelRecord &channel : channels)
        rows << QStringList{channel.rf.toString(), channel.tf.toString(), channel.bt.toString()}.join(u'|');
    return rows;
}

} // namespace

void tst_SheetCommands::init()
{
    // A new rig per test function, so requests and messages recorded by one test are not seen by
    // the next.
    m_rig = std::make_unique<FileCommandRig>();
    QVERIFY(m_rig->isUp());
}

void tst_SheetCommands::cleanup()
{
    Translations::installProgramTexts(Translations::Language::Chinese); // after a failed English case
    // Drops the rig and all it owns before init builds the next one.
    m_rig.reset();
}

void tst_SheetCommands::trigger(const char *name)
{
    QAction *command = m_rig->action(name);
    // A missing action fails here, and trigger returns without firing anything.
    QVERIFY(command);
    command->trigger();
}

ChannelList tst_SheetCommands::storeSmallSet()
{
    ChannelTable &table = m_rig->window->channelTable();
    ChannelList channels = table.channels();
    // Blanks every channel first, so only the three rows below are in use.
    for (ChannelRecord &channel : channels)
        channel = {channel.no, emptyText(), emptyText(), emptyText()};
    // Channel 2 transmits 7.6 MHz below its receive (438.5 − 430.9), and channel 3 has no transmit
    // at all. The export rows show how each case is written.
    channels[0] = {channels[0].no, QStringLiteral("145.50000"), QStringLiteral("145.50000"), QStringLiteral("off")};
    channels[1] = {channels[1].no, QStringLiteral("438.50000"), QStringLiteral("430.90000"), QStringLiteral("on")};
    channels[2] = {channels[2].no, QStringLiteral("162.55000"), emptyText(), QStringLiteral("off")};
    // An empty result tells the caller the store was refused; each caller checks for it with
    // QVERIFY.
    if (!table.storeChannels(channels))
        return {};
    m_rig->window->squelchBox()->setCurrentIndex(5); // picked from the list: "  5"
    // Returns what the table holds after storing, not the list passed in, so later comparisons use
    // the table's own form of the values.
    return table.channels();
}

void tst_SheetCommands::menuPlace()
{
    // Finds the File menu by its object name. Separators become "-" so their place in the order is
    // checked too.
    auto *fileMenu = m_rig->window->findChild<QMenu *>(QStringLiteral("文件"));
    QVERIFY(fileMenu);
    QStringList entries;
    for (const QAction *action : fileMenu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(entries, (QStringList{"打开文件(&O)", "保存文件(&V)", "另存为…(&A)", "最近的文件(&L)", "恢复备份…(&R)", "写入记录…(&H)", "-", "导入…(&I)", "导出…(&X)", "-",
                                "打印…(&P)", "导出 PDF…(&D)"}));
}

void tst_SheetCommands::importChirpFillsTable()
{
    // A squelch level different from any the sheet could set, to show the import leaves it alone.
    m_rig->window->setSquelchLevel(QStringLiteral("6"));
    const QString file = QFINDTESTDATA("data/chirp/club.csv");
    // QFINDTESTDATA gives an empty string when the fixture is not found.
    QVERIFY(!file.isEmpty());
    // Captures file by reference; the lambda is only called inside trigger, while file is still
    // alive.
    m_rig->answer = [&](const FileDialogs::Request &) { return FileDialogs::Answer(file, ChirpFilter); };
    trigger("importCommand");

    QCOMPARE(m_rig->requests.size(), 1);
    QCOMPARE(m_rig->requests[0].mode, FileDialogs::Mode::Open);
    // The open dialog offers the three formats plus an all-files entry; the save dialog in the
    // export tests has no all-files entry.
    QCOMPARE(m_rig->requests[0].filter, QStringLiteral("CHIRP CSV (*.csv);;CSV (*.csv);;JSON (*.json);;所有文件 (*)"));
    QCOMPARE(m_rig->requests[0].initialFilter, ChirpFilter);
    // In Open mode no extension is added from the chosen filter.
    QVERIFY(!m_rig->requests[0].suffixFromFilter);

    // Sixteen rows, one per channel, as receive|transmit|shift, with || for an unused channel.
    const QStringList expected = {
        "145.50000|145.50000|off", "145.75000|145.15000|off", "438.61250|431.01250|off", "||", "145.80000|435.30000|on", "||",
        "162.55000||off",          "||",                      "||",                      "||", "||",                    "||",
        "||",                      "||",                      "||",                      "446.00625|446.00625|off"};
    QCOMPARE(shown(m_rig->window->channelGrid()), expected);
    // The sheet has no squelch level: the box keeps its own.
    QCOMPARE(m_rig->window->squelchLevel(), QStringLiteral("6"));
    QCOMPARE(m_rig->window->channelTable().currentRow(), 1);

    // A single information box, not a warning, because the import went through with only details
    // left out.
    QCOMPARE(m_rig->messages.count(), 1);
    QCOMPARE(m_rig->messages.last().title, QStringLiteral("QZ300"));
    QCOMPARE(m_rig->messages.last().icon, Messages::Icon::Information);
    // The name is no warning: it became the channel's label.
    QCOMPARE(m_rig->window->channelTable().label(0), QStringLiteral("CALL"));
    QCOMPARE(m_rig->messages.last().text, QStringLiteral("文件 %1 已导入，以下内容未导入：\n"
                                                     "第 2 信道，第 3 行：未保留：亚音 88.5 Hz\n"
                                                     "第 16 信道，第 7 行：未保留：调制方式 NFM")
                                          .arg(QDir::toNativeSeparators(file)));

    // The grid moves on; the database holds the imported set.
    ChannelGrid *grid = m_rig->window->channelGrid();
    // Moves the selection and destroys the window, then opens the database file directly. The
    // comparison with expected shows the import was written to qz3300E.mdb and not only shown in
    // the grid.
    grid->setCurrentIndex(grid->model()->index(9, ChannelField::Rf));
    m_rig->window.reset();
    auto reopened = ChannelTable::open(path(QStringLiteral("qz3300E.mdb")));
    QVERIFY(reopened.table);
    QCOMPARE(withoutNumbers(reopened.table->channels()), expected);
}

void tst_SheetCommands::importFaultChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    // Apart from the sentinels, content is written to the file as given.
    QTest::addColumn<QByteArray>("content"); // "<none>": no file; "<folder>": a folder; "<fifo>": a pipe; "<20 rows>"
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("text");
    // Each row pairs a bad file with the exact warning text. The test fills %1 with the file's
    // path in native separators.
    QTest::newRow("CHIRP, transmit out of range")
        << "club.csv" << QByteArray("Location,Frequency,Duplex,Offset\r\n1,145.5,,\r\n2,499.5,+,0.6\r\n") << ChirpFilter
        << "文件 %1 无法导入 ！！\n第 3 行第 4 列（Offset）：发送频率 500.100000 MHz 超出 130 到 500 MHz 的范围";
    QTest::newRow("CSV, receive out of range")
        << "plan.csv" << QByteArray("squelch,4\nchannel,receive MHz,transmit MHz,shift\n1,145.5,,off\n2,600,,\n") << CsvFilter
        << "文件 %1 无法导入 ！！\n第 4 行第 2 列：600 MHz 超出 130 到 500 MHz 的范围";
    QTest::newRow("CSV filter, no header") << "plan.txt" << QByteArray("145.5,145.5,off\n") << CsvFilter
                                           << "文件 %1 无法导入 ！！\n第 1 行：应为“squelch,<静噪级别 0 到 9>”";
    QTest::newRow("CHIRP, location twice")
        << "twice.csv" << QByteArray("Location,Frequency\r\n1,145.5\r\n1,146.5\r\n") << ChirpFilter
        << "文件 %1 无法导入 ！！\n第 3 行第 1 列（Location）：位置 1 重复（首次在第 2 行）";
    QTest::newRow("JSON, squelch no digit") << "plan.json" << QByteArray("{\"squelch\": \"x\", \"channels\": []}") << JsonFilter
                                            << "文件 %1 无法导入 ！！\nsquelch：不是 0 到 9 的数字";
    // Sentinel content: the test makes a sparse file one byte over 64 MiB, which must be refused
    // before it is read.
    QTest::newRow("too large") << "huge.csv" << QByteArray("<huge>") << ChirpFilter << "文件 %1 无法导入 ！！\n大于 64 MiB，未读取";
    QTest::newRow("missing file") << "missing.csv" << QByteArray("<none>") << ChirpFilter << "文件 %1 无法打开 ！！";
    QTest::newRow("a folder") << "folder.csv" << QByteArray("<folder>") << ChirpFilter << "文件 %1 无法打开 ！！";
    // Nobody writes into the pipe: reading it would wait for ever.
    QTest::newRow("a pipe") << "pipe.csv" << QByteArray("<fifo>") << ChirpFilter << "文件 %1 无法打开 ！！";
}

void tst_SheetCommands::importFaultChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, filter);
    QFETCH(QString, text);
    const QString file = path(name);
    // Turns the sentinel content into the kind of path the row needs; any other content is written
    // as a plain file.
    if (content == "<folder>")
        QVERIFY(QDir(m_rig->dir.path()).mkdir(name));
    else if (content == "<fifo>")
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    else if (content == "<20 rows>")
        QVERIFY(QFile::copy(QFINDTESTDATA("data/chirp/repeaters.csv"), file));
    else if (content == "<huge>") { // sparse: one byte over the limit costs no disk
        writeFile(file, QByteArray());
        // (64 << 20) + 1 = 67108865 bytes, one past the 67108864-byte limit the message names.
        QVERIFY(QFile::resize(file, (qint64(64) << 20) + 1));
    }
    else if (content != "<none>")
        writeFile(file, content);

    // Stores a known set first, so any partial change by the failed import would show in the
    // comparison below.
    const ChannelList before = storeSmallSet();
    QVERIFY(!before.isEmpty());
    // Works from the rig's folder and remembers the resulting path, so the last check shows the
    // import did not change the working directory.
    QVERIFY(QDir::setCurrent(m_rig->dir.path()));
    const QString workDir = QDir::currentPath();

    m_rig->answer = [&](const FileDialogs::Request &) { return FileDialogs::Answer(file, filter); };
    trigger("importCommand");
    QCOMPARE(m_rig->requests.size(), 1);
    QCOMPARE(m_rig->messages.count(), 1);
    QCOMPARE(m_rig->messages.last().title, ErrorTitle);
    QCOMPARE(m_rig->messages.last().icon, Messages::Icon::Warning);
    QCOMPARE(m_rig->messages.last().text, text.arg(QDir::toNativeSeparators(file)));
    // Table and squelch must be exactly as before, with squelch still "  5" from storeSmallSet.
    QCOMPARE(m_rig->window->channelTable().channels(), before);
    QCOMPARE(m_rig->window->squelchLevel(), QStringLiteral("  5"));
    QCOMPARE(QDir::currentPath(), workDir);
}

void tst_SheetCommands::importWarningsInChinese_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("warning");
    // Each sheet is imported under ChirpFilter; the row gives the single warning line expected
    // after the header line.
    QTest::newRow("CHIRP's location 0 left out")
        << QByteArray("Location,Frequency\r\n0,146.01\r\n1,145.5\r\n")
        << "第 2 行第 1 列（Location）：位置 0 未导入：位置 1 到 16 即信道 1 到 16";
    // Locations 20 and 30 are outside 1 to 16, so the rows fill channels 1 and 2 in order and the
    // message says so.
    QTest::newRow("rows in location order") << QByteArray("Location,Frequency\r\n20,145.5\r\n30,146.5\r\n")
                                            << "各行按位置顺序填入信道：位置 20 → 信道 1、位置 30 → 信道 2";
    // Duplex split with Offset 145.123 gives a transmit of 145.123 MHz. That is not on a 6.25 or 5
    // kHz step, yet the value is stored as given.
    QTest::newRow("transmit off the raster, kept") << QByteArray("Location,Frequency,Duplex,Offset\r\n1,145.5,split,145.123\r\n")
                                                   << "第 1 信道，第 2 行第 4 列（Offset）：发送频率 145.12300 MHz 不在信道步进（6.25 或 5 kHz）上，按原值保留";
    QTest::newRow("details not kept")
        << QByteArray("Location,Name,Frequency,Tone,rToneFreq,Mode,Skip,Comment\r\n1,HOME,145.5,Tone,88.5,NFM,S,club\r\n")
        << "第 1 信道，第 2 行：未保留：亚音 88.5 Hz、调制方式 NFM、扫描跳过 S、备注“club”";
    // What an empty table is exported as: imported as an empty table, and said so.
    QTest::newRow("a header and no rows") << QByteArray("Location,Frequency\r\n\r\n") << "第 2 行：只有表头，没有信道行：所有信道均为空";
}

void tst_SheetCommands::importWarningsInChinese()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QString, warning);
    // Written inside the rig's folder, so the message shows a path there.
    const QString file = path(QStringLiteral("sheet.csv"));
    writeFile(file, sheet);
    m_rig->answer = [&](const FileDialogs::Request &) { return FileDialogs::Answer(file, ChirpFilter); };
    trigger("importCommand");

    QCOMPARE(m_rig->messages.count(), 1);
    QCOMPARE(m_rig->messages.last().icon, Messages::Icon::Information);
    QCOMPARE(m_rig->messages.last().text,
             QStringLiteral("文件 %1 已导入，以下内容未导入：\n%2").arg(QDir::toNativeSeparators(file), warning));
}

// Under English the window's details read as qz300-cli prints them.
void tst_SheetCommands::importDetailsInEnglishWindow_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("text");
    QTest::newRow("an error") << QByteArray("Location,Frequency,Duplex,Offset\r\n1,145.5,,\r\n2,499.5,+,0.6\r\n")
                              << "File %1 cannot be imported.\n"
                                 "line 3, column 4 (Offset): transmit 500.100000 MHz is outside 130 to 500 MHz";
    QTest::newRow("warnings")
        << QByteArray("Location,Name,Frequency,Mode\r\n20,HOME,145.5,NFM\r\n30,,146.5,\r\n")
        << "File %1 was imported; the following was left out:\n"
           "rows fill channels in location order: location 20 to channel 1, location 30 to channel 2\n"
           "channel 1, line 2: not kept: mode NFM";
}

void tst_SheetCommands::importDetailsInEnglishWindow()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QString, text);
    const QString file = path(QStringLiteral("sheet.csv"));
    writeFile(file, sheet);
    // Switches the program texts to English for this command only. If this QVERIFY fails, cleanup
    // restores Chinese.
    QVERIFY(Translations::installProgramTexts(Translations::Language::English));
    m_rig->answer = [&](const FileDialogs::Request &) { return FileDialogs::Answer(file, ChirpFilter); };
    trigger("importCommand");
    // Restored before the comparisons, because a failing QCOMPARE returns at once and would
    // otherwise leave English in place until cleanup.
    Translations::installProgramTexts(Translations::Language::Chinese);

    QCOMPARE(m_rig->messages.count(), 1);
    QCOMPARE(m_rig->messages.last().text, text.arg(QDir::toNativeSeparators(file)));
}

void tst_SheetCommands::importManyRowsAsksFirstLocation_data()
{
    QTest::addColumn<int>("picked"); // index into the offered Locations; -1: cancelled
    QTest::addColumn<QString>("firstChannel");
    QTest::addColumn<QString>("lastChannel");
    QTest::newRow("cancelled: nothing changes") << -1 << QString() << QString();
    // Index 4 offers location 4. Locations 4 to 17 give 14 rows and 20 and 21 the last two, so the
    // 16 rows span the gap at 18 and 19, and channel 16 comes from location 21.
    QTest::newRow("from location 4, over the gap") << 4 << "162.55000|" << "433.00000|434.60000";
    // Index 0 takes locations 0 to 15, exactly 16 rows. Location 0 fills channel 1 because it was
    // picked.
    QTest::newRow("from location 0") << 0 << "145.72500|145.12500" << "446.00625|446.00625";
}

void tst_SheetCommands::importManyRowsAsksFirstLocation()
{
    QFETCH(int, picked);
    QFETCH(QString, firstChannel);
    QFETCH(QString, lastChannel);
    // 20 rows at locations 0 to 17, 20 and 21.
    const QString file = path("repeaters.csv");
    // The fixture is copied into the rig's folder, so the question names a path there.
    QVERIFY(QFile::copy(QFINDTESTDATA("data/chirp/repeaters.csv"), file));
    const ChannelList before = storeSmallSet();
    QVERIFY(!before.isEmpty());

    m_rig->answer = [&](const FileDialogs::Request &) { return FileDialogs::Answer(file, ChirpFilter); };
    // Returns an index into the offered items, or -1 to act as a cancel.
    m_rig->pick = [&](const FileDialogs::Choice &) { return picked; };
    trigger("importCommand");
    // Exactly one choice is asked. Its items list the file's locations in row order, so the index
    // maps straight to a location.
    QCOMPARE(m_rig->choices.size(), 1);
    QCOMPARE(m_rig->choices[0].title, QStringLiteral("导入"));
    QCOMPARE(m_rig->choices[0].label, QStringLiteral("文件 %1 有 20 行，电台只有 16 个信道。\n从哪个位置（Location）起取 16 行？")
                                          .arg(QDir::toNativeSeparators(file)));
    QCOMPARE(m_rig->choices[0].items, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13",
                                                   "14", "15", "16", "17", "20", "21"}));
    const ChannelList channels = m_rig->window->channelTable().channels();
    // On cancel there is no box at all, and the stored set is untouched.
    if (picked < 0) {
        QVERIFY(m_rig->messages.isEmpty());
        QCOMPARE(channels, before);
        return;
    }
    // Local lambda that hides the namespace shown() here and gives receive|transmit only.
    const auto shown = [](const ChannelRecord &channel) { return channel.rf.toString() + u'|' + channel.tf.toString(); };
    QCOMPARE(shown(channels.first()), firstChannel);
    QCOMPARE(shown(channels.last()), lastChannel);
    QCOMPARE(m_rig->messages.count(), 1); // the rows left out and the details not kept
}

void tst_SheetCommands::importListsAtMostTwentyWarnings()
{
    // Sixteen NFM rows off the raster: two warnings each.
    QByteArray sheet = "Location,Mode,Frequency\r\n";
    // Row k gets location k, mode NFM and receive 144+k plus .123 MHz; for example, k = 1 gives
    // 145.123 and k = 16 gives 160.123. Each row draws an off-raster warning and a mode-not-kept
    // warning, 32 in all.
    for (int k = 1; k <= ChannelCount; ++k)
        sheet += QByteArray::number(k) + ",NFM," + QByteArray::number(144 + k) + ".123\r\n";
    const QString file = path(QStringLiteral("named.csv"));
    writeFile(file, sheet);
    m_rig->answer = [&](const FileDialogs::Request &) { return FileDialogs::Answer(file); };
    trigger("importCommand");

    QCOMPARE(m_rig->messages.count(), 1);
    const QStringList lines = m_rig->messages.last().text.split(u'\n');
    // The header line, the first 20 warnings, then one line counting the rest.
    QCOMPARE(lines.size(), 1 + 20 + 1);
    QCOMPARE(lines.mid(0, 3), (QStringList{QStringLiteral("文件 %1 已导入，以下内容未导入：").arg(QDir::toNativeSeparators(file)),
                                           "第 1 信道，第 2 行第 3 列（Frequency）：145.12300 MHz 不在信道步进（6.25 或 5 kHz）上，按原值保留",
                                           "第 1 信道，第 2 行：未保留：调制方式 NFM"}));
    // 32 warnings minus the 20 listed leaves 12.
    QCOMPARE(lines.last(), QStringLiteral("…还有 12 条"));
    // Channel 16 keeps its off-raster 160.123 as 160.12300, so the warnings did not stop the
    // import.
    QCOMPARE(m_rig->window->channelTable().channel(15).rf, QVariant(QStringLiteral("160.12300")));
}

void tst_SheetCommands::exportWritesLayoutAndReadsBack_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // the file name the export goes to
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("leftOut"); // the information box's list, empty for no box
    QTest::addColumn<QString>("squelchBack");

    // Only the three used channels are written, numbered from 1. Channel 2's receive of 438.5 over
    // a transmit of 430.9 becomes Duplex - with Offset 7.600000, and channel 3's missing transmit
    // becomes off.
    const QByteArray chirp = ChirpHeader + "\r\n"
                             "1,,145.500000,,0.000000,,88.5,88.5,023,NN,FM,6.25,,,,,,\r\n"
                             "2,,438.500000,-,7.600000,,88.5,88.5,023,NN,FM,6.25,,beat-shift,,,,\r\n"
                             "3,,162.550000,off,0.000000,,88.5,88.5,023,NN,FM,6.25,,,,,,\r\n";
    // The format has no squelch field, so the box lists it as left out. On import the squelch box
    // keeps the 1 set just before, hence squelchBack "1".
    QTest::newRow("CHIRP CSV, name without extension")
        << ChirpFilter << "plan" << "plan.csv" << chirp << "静噪级别 5 未写入：此格式没有它的位置"
        << "1";

    // CSV writes the squelch line first, then all 16 channels, with the unused ones as k,,,.
    QByteArray csv = "squelch,5\n"
                     "channel,receive MHz,transmit MHz,shift\n"
                     "1,145.50000,145.50000,off\n"
                     "2,438.50000,430.90000,on\n"
                     "3,162.55000,,off\n";
    for (int k = 4; k <= ChannelCount; ++k)
        csv += QByteArray::number(k) + ",,,\n";
    // The typed .CSV in capitals is accepted as it stands, and no second suffix is added.
    QTest::newRow("CSV, its extension in capitals") << CsvFilter << "plan.CSV" << "plan.CSV" << csv << "" << "5";

    // JSON as expected byte for byte: four-space indent, keys in alphabetical order, frequencies
    // as strings, and unused channels with empty strings.
    QByteArray json = "{\n"
                      "    \"channels\": [\n";
    const QList<QByteArrayList> used = {{"145.50000", "off", "145.50000"}, {"438.50000", "on", "430.90000"}, {"162.55000", "off", ""}};
    for (int k = 1; k <= ChannelCount; ++k) {
        const QByteArrayList values = k <= used.size() ? used[k - 1] : QByteArrayList{"", "", ""};
        json += "        {\n"
                "            \"channel\": " + QByteArray::number(k) + ",\n"
                "            \"receive_mhz\": \"" + values[0] + "\",\n"
                "            \"shift\": \"" + values[1] + "\",\n"
                "            \"transmit_mhz\": \"" + values[2] + "\"\n"
                "        }" + (k < ChannelCount ? ",\n" : "\n");
    }
    json += "    ],\n"
            "    \"squelch\": \"5\"\n"
            "}\n";
    QTest::newRow("JSON, another extension kept") << JsonFilter << "plan.txt" << "plan.txt" << json << "" << "5";
    // plan. ends in a dot, and the chosen filter completes it to plan.json.
    QTest::newRow("JSON, extension not finished") << JsonFilter << "plan." << "plan.json" << json << "" << "5";
    // The typed .json extension wins over the CHIRP entry: JSON content is written and read back.
    QTest::newRow("CHIRP entry, JSON typed") << ChirpFilter << "x.json" << "x.json" << json << "" << "5";
}

void tst_SheetCommands::exportWritesLayoutAndReadsBack()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, leftOut);
    QFETCH(QString, squelchBack);
    // Reference set; the round trip at the end must restore it exactly.
    const ChannelList channels = storeSmallSet();
    QVERIFY(!channels.isEmpty());
    // Selects row 7 before exporting, so the currentRow check below shows where the export leaves
    // the selection.
    m_rig->window->channelTable().moveTo(7);

    m_rig->answer = [&](const FileDialogs::Request &) { return FileDialogs::Answer(path(typed), filter); };
    trigger("exportCommand");
    QCOMPARE(m_rig->requests.size(), 1);
    QCOMPARE(m_rig->requests[0].mode, FileDialogs::Mode::Save);
    // Save offers the three formats without an all-files entry. It sets suffixFromFilter, so a
    // bare name gets the chosen format's extension.
    QCOMPARE(m_rig->requests[0].filter, QStringLiteral("CHIRP CSV (*.csv);;CSV (*.csv);;JSON (*.json)"));
    QCOMPARE(m_rig->requests[0].initialFilter, ChirpFilter);
    QVERIFY(m_rig->requests[0].suffixFromFilter);
    QCOMPARE(readAll(path(written)), bytes);
    // Only the written file and the database may be in the folder, so no temporary file is left.
    // The list is sorted ignoring case to match QDir's default name order.
    QStringList files{written, "qz3300E.mdb"};
    files.sort(Qt::CaseInsensitive);
    QCOMPARE(QDir(m_rig->dir.path()).entryList(QDir::Files), files);
    QCOMPARE(m_rig->window->channelTable().currentRow(), 0);
    if (leftOut.isEmpty()) {
        // On failure, QVERIFY2 prints the texts of the boxes that did appear.
        QVERIFY2(m_rig->messages.isEmpty(), qPrintable(m_rig->messages.texts().join(u'|')));
    } else {
        QCOMPARE(m_rig->messages.count(), 1);
        QCOMPARE(m_rig->messages.last().title, QStringLiteral("QZ300"));
        QCOMPARE(m_rig->messages.last().text,
                 QStringLiteral("文件 %1 已导出，以下内容未写入：\n%2").arg(QDir::toNativeSeparators(path(written)), leftOut));
    }
    // Cleared so the emptiness check after the import below sees only that import's boxes.
    m_rig->messages.clear();

    // The next dialog starts in the folder this one wrote to; cancelling it changes nothing.
    QCOMPARE(m_rig->window->statusText(), QStringLiteral("已导出 %1").arg(written));
    // With no answer set, the dialog comes back cancelled.
    m_rig->answer = nullptr;
    trigger("exportCommand");
    QCOMPARE(m_rig->requests.size(), 2);
    QCOMPARE(m_rig->requests[1].initialFilter, filter);
    // The start name is the folder just written to, with a trailing slash and no file name.
    QCOMPARE(m_rig->requests[1].initialName, m_rig->dir.path() + u'/');
    QCOMPARE(QDir(m_rig->dir.path()).entryList(QDir::Files), files);

    // Something else in between, then the file back through 导入 with the same entry.
    ChannelList other = channels;
    // Every channel is overwritten with 150.00000 and the squelch with 1, so the import has
    // something to undo.
    for (ChannelRecord &channel : other)
        channel = {channel.no, QStringLiteral("150.00000"), QStringLiteral("150.00000"), QStringLiteral("on")};
    QVERIFY(m_rig->window->channelTable().storeChannels(other));
    m_rig->window->setSquelchLevel(QStringLiteral("1"));
    m_rig->answer = [&](const FileDialogs::Request &) { return FileDialogs::Answer(path(written), filter); };
    trigger("importCommand");
    QVERIFY2(m_rig->messages.isEmpty(), qPrintable(m_rig->messages.texts().join(u'|')));
    // The import restores the stored set exactly; the squelch is compared against squelchBack
    // because not every format carries it.
    QCOMPARE(m_rig->window->channelTable().channels(), channels);
    QCOMPARE(m_rig->window->squelchLevel(), squelchBack);
}

void tst_SheetCommands::exportStartsWhereTheLastExportWent()
{
    QVERIFY(QDir(m_rig->dir.path()).mkdir(QStringLiteral("exports")));
    QVERIFY(QDir(m_rig->dir.path()).mkdir(QStringLiteral("imports")));
    const QString exports = path(QStringLiteral("exports"));
    // A failed import first: its name must not come back in the export's dialog.
    m_rig->answer = [&](const FileDialogs::Request &) { return FileDialogs::Answer(path(QStringLiteral("imports/missing.csv")), CsvFilter); };
    trigger("importCommand");
    QCOMPARE(m_rig->messages.count(), 1);
    m_rig->messages.clear();

    // Export into a subfolder. The start name checked just after the dialog must not point into
    // imports.
    m_rig->answer = [&](const FileDialogs::Request &) { return FileDialogs::Answer(exports + QStringLiteral("/plan.csv"), CsvFilter); };
    trigger("exportCommand");
    QVERIFY2(!m_rig->requests.last().initialName.contains(QStringLiteral("imports")), qPrintable(m_rig->requests.last().initialName));
    QVERIFY(QFile::exists(exports + QStringLiteral("/plan.csv")));
    QCOMPARE(m_rig->window->statusText(), QStringLiteral("已导出 plan.csv"));

    // The PDF starts there too, and says where it went.
    m_rig->answer = [&](const FileDialogs::Request &) { return FileDialogs::Answer(exports + QStringLiteral("/list")); };
    trigger("exportPdfCommand");
    QCOMPARE(m_rig->requests.last().initialName, exports + QStringLiteral("/信道表.pdf"));
    QCOMPARE(m_rig->window->statusText(), QStringLiteral("已导出 list.pdf"));

    // An import in between, from elsewhere, leaves the export's folder as it was.
    writeFile(path(QStringLiteral("imports/other.csv")), readAll(exports + QStringLiteral("/plan.csv")));
    m_rig->answer = [&](const FileDialogs::Request &) { return FileDialogs::Answer(path(QStringLiteral("imports/other.csv")), CsvFilter); };
    trigger("importCommand");
    m_rig->answer = nullptr;
    trigger("exportCommand");
    QCOMPARE(m_rig->requests.last().initialName, exports + u'/');
    QVERIFY2(m_rig->messages.isEmpty(), qPrintable(m_rig->messages.texts().join(u'|')));
}

void tst_SheetCommands::exportFaultLeavesFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("receive"); // of channel 3
    QTest::addColumn<QString>("text");
    // Channel 3's receive abc is refused by the export's own check, and the existing old.csv must
    // survive.
    QTest::newRow("CHIRP, receive no number")
        << "old.csv" << ChirpFilter << "abc" << "文件 %1 无法导出 ！！\n信道 3：接收频率“abc”不是以 MHz 为单位的频率";
    // folder.csv is a directory the test creates.
    QTest::newRow("a folder") << "folder.csv" << CsvFilter << "162.55000" << "文件 %1 无法导出 ！！";
    // no/such does not exist, and the box adds the system's reason.
    QTest::newRow("a missing folder") << "no/such/plan.json" << JsonFilter << "162.55000"
                                      << "文件 %1 无法导出 ！！\n文件夹不存在（No such file or directory）";
    // <full>/ names a file in FullDisk's folder, mapped by the test below.
    QTest::newRow("a full disk") << "<full>/old.csv" << CsvFilter << "162.55000" << "文件 %1 无法导出 ！！\n磁盘已满（No space left on device）";
    // An existing pipe would be written in place and wait for a reader that never comes.
    QTest::newRow("a pipe") << "pipe.csv" << CsvFilter << "162.55000" << "文件 %1 无法导出 ！！";
}

void tst_SheetCommands::exportFaultLeavesFile()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, receive);
    QFETCH(QString, text);
    // The existing file every case must leave byte for byte.
    const QByteArray old = "squelch,7\nchannel,receive MHz,transmit MHz,shift\n";
    writeFile(path(QStringLiteral("old.csv")), old);
    // Every case has a directory named folder.csv and a pipe named pipe.csv beside old.csv.
    QVERIFY(QDir(m_rig->dir.path()).mkdir(QStringLiteral("folder.csv")));
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.csv"))).constData(), 0600), 0);
    ChannelList channels = storeSmallSet();
    QVERIFY(!channels.isEmpty());
    // Only channel 3's receive varies per row.
    channels[2].rf = receive;
    QVERIFY(m_rig->window->channelTable().storeChannels(channels));
    // The snapshot includes hidden entries, so any leftover temporary file would change the list.
    const QStringList entries = QDir(m_rig->dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    // "<full>/": a folder on a full disk that already holds the old file.
    std::unique_ptr<FullDisk> full;
    QString file = path(name);
    // "<full>/" is 7 characters, so name.mid(7) turns "<full>/old.csv" into "old.csv" inside the
    // full disk's folder.
    if (name.startsWith(QStringLiteral("<full>/"))) {
        full = std::make_unique<FullDisk>();
        // The case is skipped wherever FullDisk reports it cannot be set up.
        if (!full->skipReason().isEmpty())
            QSKIP(qPrintable(full->skipReason()));
        // The old file is put in place before the disk is filled, so the export must replace an
        // existing file with no room left.
        QVERIFY(full->put(QStringLiteral("old.csv"), old));
        QVERIFY(full->fill());
        file = full->path(name.mid(7));
    }
    m_rig->answer = [&](const FileDialogs::Request &) { return FileDialogs::Answer(file, filter); };
    trigger("exportCommand");
    QCOMPARE(m_rig->messages.count(), 1);
    QCOMPARE(m_rig->messages.last().title, ErrorTitle);
    QCOMPARE(m_rig->messages.last().text, text.arg(QDir::toNativeSeparators(file)));
    QCOMPARE(readAll(path(QStringLiteral("old.csv"))), old);
    QCOMPARE(QDir(m_rig->dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), entries);
    // The directory named folder.csv stays empty: nothing was written into it.
    QVERIFY(QDir(path(QStringLiteral("folder.csv"))).isEmpty());
    QCOMPARE(m_rig->window->channelTable().channels(), channels);
    if (full) {
        QCOMPARE(readAll(full->path(QStringLiteral("old.csv"))), old);
        // Only the filler and the old file are there, so no partial new file was left behind.
        QCOMPARE(QDir(full->folder()).entryList(QDir::Files | QDir::Hidden), (QStringList{".filler", "old.csv"}));
    }
}

// A value still being typed counts: it is checked and stored before the command runs, so that
// an export carries it and an import is not overwritten by it afterwards.
void tst_SheetCommands::openCellCommittedFirst()
{
    ChannelGrid *grid = m_rig->window->channelGrid();
    // Opens the editor on channel 1's receive cell and sets text without pressing Return, so the
    // value sits only in the editor.
    const auto typeWithoutReturn = [grid](const QString &value) {
        const QModelIndex cell = grid->model()->index(0, ChannelField::Rf);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        // A failed QVERIFY2 here returns from the lambda only, and the test goes on.
        QVERIFY2(editor, "no cell editor open");
        editor->setText(value);
    };

    typeWithoutReturn(QStringLiteral("145.5"));
    const QString file = path(QStringLiteral("plan.csv"));
    m_rig->answer = [&](const FileDialogs::Request &) { return FileDialogs::Answer(file, CsvFilter); };
    trigger("exportCommand");
    QVERIFY2(m_rig->messages.isEmpty(), qPrintable(m_rig->messages.texts().join(u'|')));
    // The typed 145.5 was committed and stored, with transmit and shift, before the export wrote
    // the file.
    QVERIFY2(readAll(file).contains("\n1,145.50000,145.50000,off\n"), readAll(file).constData());

    // Same file and the same answer lambda, so the import reads this content with squelch 2.
    writeFile(file, "squelch,2\nchannel,receive MHz,transmit MHz,shift\n1,433.5,433.5,on\n");
    typeWithoutReturn(QStringLiteral("150"));
    trigger("importCommand");
    QVERIFY2(m_rig->messages.isEmpty(), qPrintable(m_rig->messages.texts().join(u'|')));
    QTest::qWait(50); // an editor left open would commit from a queued call
    // Compared through withoutNumbers, so only receive, transmit and shift count.
    QCOMPARE(withoutNumbers({m_rig->window->channelTable().channel(0)}), QStringList{"433.50000|433.50000|on"});
    QCOMPARE(m_rig->window->squelchLevel(), QStringLiteral("2"));
}

void tst_SheetCommands::refusedDuringTransfer()
{
    const QString file = path(QStringLiteral("plan.csv"));
    writeFile(file, "squelch,7\nchannel,receive MHz,transmit MHz,shift\n1,145.50000,,off\n");
    m_rig->answer = [&](const FileDialogs::Request &) { return FileDialogs::Answer(file, CsvFilter); };
    auto *importAction = m_rig->window->findChild<QAction *>(QStringLiteral("importCommand"));
    auto *exportAction = m_rig->window->findChild<QAction *>(QStringLiteral("exportCommand"));
    // In both busy states the actions are disabled, and trigger on a disabled QAction does
    // nothing, so no dialog request is recorded.
    for (auto activity : {MainWindow::Activity::Writing, MainWindow::Activity::Reading}) {
        m_rig->window->setActivity(activity);
        QVERIFY(!importAction->isEnabled());
        QVERIFY(!exportAction->isEnabled());
        trigger("importCommand");
        trigger("exportCommand");
    }
    QVERIFY(m_rig->requests.isEmpty());
    // Back at Idle the same command works: one dialog, and squelch 7 from the file.
    m_rig->window->setActivity(MainWindow::Activity::Idle);
    QVERIFY(importAction->isEnabled());
    QVERIFY(exportAction->isEnabled());
    trigger("importCommand");
    QCOMPARE(m_rig->requests.size(), 1);
    QCOMPARE(m_rig->window->squelchLevel(), QStringLiteral("7"));
}

// QTEST_MAIN supplies main, creates the application object the widgets need and runs each private
// slot above as a test; the .moc include supplies the meta code Q_OBJECT needs for a class defined
// in a .cpp.
QTEST_MAIN(tst_SheetCommands)
#include "tst_sheetcommands.moc"
