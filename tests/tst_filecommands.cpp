/*
 * Drives the open, save and save-as commands of a real main window, which init builds afresh for
 * each test inside a FileCommandRig that stands in for the file dialog. Each test sets
 * m_rig->answer to the path a user would pick, triggers a command by its action name, then checks
 * what the rig recorded: dialog requests, message boxes and questions. It also checks the channel
 * table, the squelch level, the bytes on disk and the working directory. Fault cases build the
 * broken target on disk first and expect exactly one warning and nothing else changed.
 */
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/channels/channeltable.h"
#include "core/files/channelfile.h"
#include "window/channels/edithistory.h"
#include "filecommandrig.h"
#include "fulldisk.h"
#include "window/files/filedialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include <sys/stat.h>

// 打开 and 保存 on the real main window; the file dialog is answered through its seam.
class tst_FileCommands : public QObject
{
    Q_OBJECT

private slots:
    // Builds a new rig for every test so no window, table or answer carries over; a failed isUp
    // check fails the test before its body runs.
    void init();
    // Destroying the rig closes the window and its database before the next test builds its own.
    void cleanup();
    void saveAndOpenRoundTrip();
    void labelsStayOutOfChannelFile();
    void openLoadsValuesAsFileHoldsThem();
    void openFaultLeavesEverything_data();
    void openFaultLeavesEverything();
    void saveFaultLeavesEverything_data();
    void saveFaultLeavesEverything();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void refusedDuringTransfer();
    void workingDirectorySetBack();
    void workingDirectoryGone();
    void statusLineTellsTheLastFileCommand();
    void exitWithEditedFile_data();
    void exitWithEditedFile();

private:
    // Looks the command up through the rig by object name; QVERIFY returns only from this helper,
    // so the calling test still runs its later checks.
    void trigger(const char *action);
    // Every file a test touches lives in the rig's folder; the name is taken as UTF-8.
    QString path(const char *name) const { return m_rig->dir.filePath(QString::fromUtf8(name)); }

    // Owned here and replaced by init for each test.
    std::unique_ptr<FileCommandRig> m_rig;
};

namespace {

// Title expected on every warning box in the fault tests; the trailing space is part of the
// compared text.
const QString ErrorTitle = QStringLiteral("错误警告 ");

// An unreadable file yields "<missing>" rather than empty bytes, so a missing file cannot pass for
// an empty one in a comparison.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// QVERIFY here only ends this helper; the write must take every byte.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

/// A channel file with the given squelch and channel k holding rf 140+k, tf 150+k, bt on.
QByteArray channelFile(const QByteArray &squelch, const QByteArray &afterComma = {})
{
    // Each item ends in a comma, with afterComma after each one, so the file has 1 + 3 ×
    // ChannelCount items. With 16 channels that is the 49 the tests count, e.g. channelFile("7")
    // gives "7,140,150,on,141,151,on,…,155,165,on,".
    QByteArray bytes = squelch + ',' + afterComma;
    for (int k = 0; k < ChannelCount; ++k)
        bytes += QByteArray::number(140 + k) + ',' + afterComma + QByteArray::number(150 + k) + ',' + afterComma + "on," + afterComma;
    return bytes;
}

// Wraps the expected text so QCOMPARE sees a QVariant against the table's QVariant fields.
QVariant text(const QString &value)
{
    return QVariant(value);
}

} // namespace

void tst_FileCommands::init()
{
    m_rig = std::make_unique<FileCommandRig>();
    QVERIFY(m_rig->isUp());
}

void tst_FileCommands::cleanup()
{
    m_rig.reset();
}

void tst_FileCommands::trigger(const char *name)
{
    QAction *command = m_rig->action(name);
    QVERIFY(command);
    command->trigger();
}

void tst_FileCommands::saveAndOpenRoundTrip()
{
    // Fills every channel with distinct values, then plants a null, empty frequencies and a blank
    // beat in the first three channels. A round trip therefore checks how each special case is
    // written and read.
    ChannelTable &table = m_rig->window->channelTable();
    ChannelList channels = table.channels();
    for (int k = 0; k < ChannelCount; ++k) {
        channels[k].rf = QStringLiteral("%1.02500").arg(140 + k);
        channels[k].tf = QStringLiteral("%1.62500").arg(150 + k);
        channels[k].bt = k % 2 ? QStringLiteral("on") : QStringLiteral("off");
    }
    channels[0].bt = QVariant();         // no value at all
    channels[1].rf = emptyText();         // no receive frequency
    channels[1].tf = emptyText();
    channels[2].bt = QStringLiteral("  "); // the third beat choice
    QVERIFY(table.storeChannels(channels));
    // Row 5 of the squelch list holds the padded "  5", which is written as is and read back as
    // "5".
    m_rig->window->squelchBox()->setCurrentIndex(5); // picked from the list: "  5"
    QCOMPARE(m_rig->window->squelchLevel(), QStringLiteral("  5"));

    // A name without extension is a channel file.
    const QString file = path("chan.doc");
    // Save answers a bare "chan" and open answers "chan.doc", so the read below only finds data if
    // save added the extension.
    m_rig->answer = [&](const FileDialogs::Request &request) { return request.mode == FileDialogs::Mode::Save ? path("chan") : file; };
    trigger("保存");
    QVERIFY2(m_rig->messages.isEmpty(), qPrintable(m_rig->messages.texts().join(u'|')));
    QCOMPARE(m_rig->requests.size(), 1);
    QCOMPARE(m_rig->requests[0].mode, FileDialogs::Mode::Save);
    QCOMPARE(m_rig->requests[0].filter, QStringLiteral("信道文件 (*.doc)"));
    // The first dialog of the session has no name to start from.
    QCOMPARE(m_rig->requests[0].initialName, QString());
    const QByteArray saved = readAll(file);
    // Traced: channel 0 gives 140.02500,150.62500,Null; channel 1 gives empty rf and tf with bt on
    // (k odd); channel 2 gives 142.02500,152.62500 and the two blanks.
    QVERIFY2(saved.startsWith("  5,140.02500,150.62500,Null,,,on,142.02500,152.62500,  ,"), saved.constData());
    QVERIFY(saved.endsWith(",155.02500,165.62500,on,"));
    // One squelch item plus 16 × 3 channel items, each closed by a comma.
    QCOMPARE(saved.count(','), 49);
    QCOMPARE(table.currentRow(), 0);

    // Something else in between, then the file back.
    ChannelList other = channels;
    // Replaces every value so the later comparison can only pass if open restores the saved ones.
    for (ChannelRecord &record : other)
        record = {record.no, emptyText(), emptyText(), QStringLiteral("on")};
    QVERIFY(table.storeChannels(other));
    m_rig->window->setSquelchLevel(QStringLiteral("1"));

    trigger("打开");
    QVERIFY2(m_rig->messages.isEmpty(), qPrintable(m_rig->messages.texts().join(u'|')));
    QCOMPARE(m_rig->requests.size(), 2);
    QCOMPARE(m_rig->requests[1].mode, FileDialogs::Mode::Open);
    QCOMPARE(m_rig->requests[1].filter, QStringLiteral("信道文件 (*.doc)"));
    QCOMPARE(m_rig->requests[1].initialName, file); // the name last chosen
    QCOMPARE(m_rig->window->squelchLevel(), QStringLiteral("5"));

    ChannelList expected = channels;
    expected[0].bt = QStringLiteral("off"); // null is written as "Null", which reads as off
    expected[2].bt = emptyText();            // blanks before an item are skipped
    QCOMPARE(table.channels(), expected);
    QCOMPARE(table.currentRow(), 1);
    // Only the channel file and the database are left in the folder: no bare "chan" and no
    // temporary file.
    QCOMPARE(QDir(m_rig->dir.path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("chan.doc"), QStringLiteral("qz3300E.mdb")}));

    // The loaded set is in the database, not only on the screen.
    m_rig->window.reset();
    auto reopened = ChannelTable::open(path("qz3300E.mdb"));
    QVERIFY(reopened.table);
    QCOMPARE(reopened.table->channels(), expected);
}

// A channel file keeps its 49 items whatever labels the table holds; the status line says where
// the labels are kept instead, and opening the file again leaves them as they are.
void tst_FileCommands::labelsStayOutOfChannelFile()
{
    ChannelTable &table = m_rig->window->channelTable();
    ChannelList channels = table.channels();
    for (int k = 0; k < ChannelCount; ++k) {
        channels[k].rf = QStringLiteral("%1.02500").arg(140 + k);
        channels[k].tf = QStringLiteral("%1.62500").arg(150 + k);
        channels[k].bt = QStringLiteral("off");
    }
    // One label per channel, mostly empty; the comma in the first label would break the
    // comma-separated format if it reached the file.
    QStringList labels(ChannelCount);
    labels[0] = QStringLiteral("Home, base");
    labels[15] = QStringLiteral("北山中继");
    QVERIFY(table.storeChannels(channels, labels));
    m_rig->window->squelchBox()->setCurrentText(QStringLiteral("4"));

    QString target;
    m_rig->answer = [&](const FileDialogs::Request &) { return target; };
    target = path("labelled.doc");
    m_rig->window->findChild<QAction *>(QStringLiteral("saveAsCommand"))->trigger();
    QVERIFY2(m_rig->messages.isEmpty(), qPrintable(m_rig->messages.texts().join(u'|')));
    // With labels present the status line adds a note that the channel file does not hold them.
    QCOMPARE(m_rig->window->statusText(),
             QStringLiteral("已保存 labelled.doc；信道文件不含名称，名称保存在信道表中，并随 CSV、JSON 和 CHIRP 表格导出"));
    QByteArray expected = "4,";
    for (int k = 0; k < ChannelCount; ++k)
        expected += QByteArray::number(140 + k) + ".02500," + QByteArray::number(150 + k) + ".62500,off,";
    // Same bytes as a table without labels: three items per channel and nothing else.
    QCOMPARE(readAll(target), expected);

    QVERIFY(table.storeChannels(channels, QStringList(ChannelCount)));
    target = path("plain.doc");
    m_rig->window->findChild<QAction *>(QStringLiteral("saveAsCommand"))->trigger();
    QCOMPARE(m_rig->window->statusText(), QStringLiteral("已保存 plain.doc"));
    QCOMPARE(readAll(target), expected);

    // Puts the labels back so the open below can show that loading a channel file leaves them
    // untouched.
    QVERIFY(table.storeChannels(channels, labels));
    target = path("labelled.doc");
    trigger("打开");
    QCOMPARE(table.labels(), labels);
}

void tst_FileCommands::openLoadsValuesAsFileHoldsThem()
{
    // CR LF after each comma, a squelch above 9, numbers as typed by hand, items past the 49th.
    QByteArray bytes = "12,\r\n146.025,\r\n0.5,\r\n  on,\r\n-3.2,\r\n1234.5,\r\nNull,\r\n0146.0250,\r\n,\r\noff,\r\n";
    // Channels 3 to 15 get plain values; channels 0 to 2 come from the hand-typed items above.
    for (int k = 3; k < ChannelCount; ++k)
        bytes += "145.3,\r\n145.3,\r\noff,\r\n";
    // Two items past the 49th, which the single expected message shows are not reported.
    bytes += "999,\r\n999,\r\n";
    const QString file = path("hand.doc");
    writeFile(file, bytes);
    m_rig->answer = [&](const FileDialogs::Request &) { return file; };
    trigger("打开");

    QCOMPARE(m_rig->messages.count(), 1);
    // A squelch of 12 brings one message while the channels still load; the level stays at 3, the
    // one the rig starts with.
    QCOMPARE(m_rig->messages.last().text, QStringLiteral("静燥级别不可大于 9 ！！！"));
    QCOMPARE(m_rig->window->squelchLevel(), QStringLiteral("3"));
    const ChannelList channels = m_rig->window->channelTable().channels();
    QCOMPARE(channels[0].rf, text(QStringLiteral("146.02500")));
    // "0.5" is kept to five decimals with its leading zero dropped.
    QCOMPARE(channels[0].tf, text(QStringLiteral(".50000")));
    // The blanks before "on" are skipped.
    QCOMPARE(channels[0].bt, text(QStringLiteral("on")));
    QCOMPARE(channels[1].rf, text(QStringLiteral("-3.20000")));
    QCOMPARE(channels[1].tf, text(QStringLiteral("1234.50000")));
    QCOMPARE(channels[1].bt, text(QStringLiteral("off"))); // what a database null is saved as
    // "0146.0250" loses its leading zero and is padded to five decimals.
    QCOMPARE(channels[2].rf, text(QStringLiteral("146.02500")));
    QCOMPARE(channels[2].tf, emptyText());
    QCOMPARE(channels[2].bt, text(QStringLiteral("off")));
    QCOMPARE(channels[15].rf, text(QStringLiteral("145.30000")));
    QCOMPARE(channels[15].bt, text(QStringLiteral("off")));
}

void tst_FileCommands::openFaultLeavesEverything_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // "<none>": no file; "<folder>": a folder; "<fifo>": a pipe
    QTest::addColumn<QString>("text");
    QByteArray shortFile = channelFile("7");
    // Dropping the last "on," leaves 48 items, one short.
    shortFile.chop(QByteArray("on,").size());
    QTest::newRow("48 items") << "short.doc" << shortFile << "文件 %1 不是完整的信道文件 ！！";
    QTest::newRow("empty file") << "empty.doc" << QByteArray() << "文件 %1 不是完整的信道文件 ！！";
    QTest::newRow("missing file") << "missing.doc" << QByteArray("<none>") << "文件 %1 无法打开 ！！";
    QTest::newRow("a folder") << "folder.doc" << QByteArray("<folder>") << "文件 %1 无法打开 ！！";
    QTest::newRow("a pipe") << "pipe.doc" << QByteArray("<fifo>") << "文件 %1 不是完整的信道文件 ！！";
    QByteArray binary;
    // Every fourth byte is a comma, 75 in 300 bytes, and every other byte is at or above 0x80.
    for (int i = 0; i < 300; ++i) // enough commas for 49 items, but no text
        binary += i % 4 == 3 ? ',' : char(0x80 + (i * 37) % 128);
    QTest::newRow("binary bytes") << "binary.doc" << binary << "文件 %1 不是完整的信道文件 ！！";
    QByteArray withNul = channelFile("7");
    // The NUL lands just after the first comma, at the start of channel 0's receive frequency.
    withNul.insert(withNul.indexOf(',') + 1, '\0');
    QTest::newRow("NUL in an item") << "nul.doc" << withNul << "文件 %1 不是完整的信道文件 ！！";
    // Words where the frequencies stand: the file is something else, and nothing of it is stored.
    QByteArray chirp = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,"
                       "Skip,Comment,URCALL,RPT1CALL,RPT2CALL\n";
    for (int k = 1; k <= 3; ++k)
        chirp += QByteArray::number(k) + ",CH" + QByteArray::number(k) + ",146.520000,,0.600000,,88.5,88.5,023,NN,FM,5.00,,,,,\n";
    QTest::newRow("CHIRP sheet named .doc") << "chirp.doc" << chirp << "文件 %1 不是完整的信道文件 ！！";
    QByteArray word = channelFile("7");
    // "145," occurs only as channel 5's receive frequency, since transmit values run 150 to 165.
    word.replace("145,", "xyz1,");
    QTest::newRow("xyz1 as a frequency") << "word.doc" << word << "文件 %1 不是完整的信道文件 ！！";
    QByteArray shift = channelFile("7");
    // Matches channel 3 alone and gives its beat a word that is neither on nor off.
    shift.replace("143,153,on,", "143,153,maybe,");
    QTest::newRow("shift maybe") << "shift.doc" << shift << "文件 %1 不是完整的信道文件 ！！";
    QTest::newRow("over 64 MiB") << "huge.doc" << QByteArray("<huge>") << "文件 %1 大于 64 MiB，未读取 ！！";
}

void tst_FileCommands::openFaultLeavesEverything()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    const QString file = m_rig->dir.filePath(name);
    if (content == "<folder>")
        QVERIFY(QDir(m_rig->dir.path()).mkdir(name));
    else if (content == "<fifo>")
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    else if (content == "<huge>") {
        // A whole channel file first, so that only its length can refuse it.
        writeFile(file, channelFile("7"));
        QFile huge(file);
        QVERIFY(huge.resize((qint64(64) << 20) + 1));
    }
    else if (content != "<none>")
        writeFile(file, content);

    ChannelTable &table = m_rig->window->channelTable();
    ChannelList channels = table.channels();
    // A changed channel, squelch 6 and a set working directory give the fault something visible to
    // leave untouched.
    channels[4].rf = QStringLiteral("145.30000");
    QVERIFY(table.storeChannels(channels));
    m_rig->window->setSquelchLevel(QStringLiteral("6"));
    QVERIFY(QDir::setCurrent(m_rig->dir.path()));
    const QString workDir = QDir::currentPath();

    m_rig->answer = [&](const FileDialogs::Request &) { return file; };
    trigger("打开");
    QCOMPARE(m_rig->messages.count(), 1);
    QCOMPARE(m_rig->messages.last().title, ErrorTitle);
    // The message names the file with the platform's separators.
    QCOMPARE(m_rig->messages.last().text, text.arg(QDir::toNativeSeparators(file)));
    QCOMPARE(m_rig->messages.last().icon, Messages::Icon::Warning);
    QCOMPARE(table.channels(), channels);
    QCOMPARE(m_rig->window->squelchLevel(), QStringLiteral("6"));
    QCOMPARE(QDir::currentPath(), workDir);
}

void tst_FileCommands::saveFaultLeavesEverything_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("bt");
    QTest::addColumn<QString>("text");
    // The reason goes on a line of its own: the cause in the window's language, the system's words after.
    QTest::newRow("missing folder") << "no/such/folder/chan.doc" << "on" << "文件 %1 无法保存 ！！\n文件夹不存在（No such file or directory）";
    QTest::newRow("a folder") << "folder.doc" << "on" << "文件 %1 无法保存 ！！\n是文件夹";
    QTest::newRow("read-only file") << "<read-only>/old.doc" << "on" << "文件 %1 无法保存 ！！\n文件不可写：没有权限（Permission denied）";
    // A comma inside a value would shift every later item, so the save is refused with its own
    // message.
    QTest::newRow("comma in a value") << "old.doc" << "o,n" << "数据中含有逗号或换行，文件 %1 未保存 ！！";
    QTest::newRow("a full disk") << "<full>/old.doc" << "on" << "文件 %1 无法保存 ！！\n磁盘已满（No space left on device）";
}

void tst_FileCommands::saveFaultLeavesEverything()
{
    QFETCH(QString, name);
    QFETCH(QString, bt);
    QFETCH(QString, text);
    // Made for every row, so the "a folder" row aims at a folder and the others can check it stays
    // empty.
    QVERIFY(QDir(m_rig->dir.path()).mkdir(QStringLiteral("folder.doc")));
    // An existing file that a failed save must leave byte for byte as it was.
    const QByteArray old = channelFile("4");
    writeFile(path("old.doc"), old);

    ChannelTable &table = m_rig->window->channelTable();
    ChannelList channels = table.channels();
    channels[6].bt = bt;
    QVERIFY(table.storeChannels(channels));
    QVERIFY(QDir::setCurrent(m_rig->dir.path()));
    const QString workDir = QDir::currentPath();
    // Taken with hidden entries, so a leftover temporary file would show in the comparison below.
    const QStringList entries = QDir(m_rig->dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    // "<full>/": a folder on a full disk that already holds the old file.
    std::unique_ptr<FullDisk> full;
    QString file = m_rig->dir.filePath(name);
    if (name.startsWith(QStringLiteral("<full>/"))) {
        // Skips the row where no full disk can be set up; otherwise old.doc is placed before
        // filling, and mid(7) drops the seven characters of "<full>/".
        full = std::make_unique<FullDisk>();
        if (!full->skipReason().isEmpty())
            QSKIP(qPrintable(full->skipReason()));
        QVERIFY(full->put(QStringLiteral("old.doc"), old));
        QVERIFY(full->fill());
        file = full->path(name.mid(7));
    }
    if (name.startsWith(QStringLiteral("<read-only>/"))) {
        // Removes every write bit so the existing file cannot be replaced.
        file = path("old.doc");
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    m_rig->answer = [&](const FileDialogs::Request &) { return file; };
    trigger("保存");
    QCOMPARE(m_rig->messages.count(), 1);
    QCOMPARE(m_rig->messages.last().title, ErrorTitle);
    QCOMPARE(m_rig->messages.last().text, text.arg(QDir::toNativeSeparators(file)));
    QCOMPARE(m_rig->messages.last().icon, Messages::Icon::Warning);
    QCOMPARE(table.channels(), channels);
    QCOMPARE(table.currentRow(), 0);
    QCOMPARE(readAll(path("old.doc")), old);
    QCOMPARE(QDir(m_rig->dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), entries);
    QVERIFY(QDir(path("folder.doc")).isEmpty());
    QCOMPARE(QDir::currentPath(), workDir);
    if (full) {
        QCOMPARE(readAll(full->path(QStringLiteral("old.doc"))), old);
        // Only the filler and the old file remain on the full disk.
        QCOMPARE(QDir(full->folder()).entryList(QDir::Files | QDir::Hidden), (QStringList{".filler", "old.doc"}));
    }
}

void tst_FileCommands::cancelChangesNothing_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::newRow("open") << QByteArray("打开");
    QTest::newRow("save") << QByteArray("保存");
}

void tst_FileCommands::cancelChangesNothing()
{
    QFETCH(QByteArray, action);
    ChannelTable &table = m_rig->window->channelTable();
    // Table state is taken after the move; the command is answered by cancelling, as no answer is
    // set.
    table.moveTo(9);
    const ChannelList channels = table.channels();
    const QStringList entries = QDir(m_rig->dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    trigger(action.constData());
    QCOMPARE(m_rig->requests.size(), 1);
    QVERIFY(m_rig->messages.isEmpty());
    QCOMPARE(table.channels(), channels);
    QCOMPARE(table.currentRow(), 0);
    // "3" is the squelch level the rig starts with.
    QCOMPARE(m_rig->window->squelchLevel(), QStringLiteral("3"));
    QCOMPARE(QDir(m_rig->dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), entries);
}

void tst_FileCommands::refusedDuringTransfer()
{
    const QString file = path("chan.doc");
    writeFile(file, channelFile("7"));
    m_rig->answer = [&](const FileDialogs::Request &) { return file; };
    auto *open = m_rig->window->findChild<QAction *>(QStringLiteral("打开"));
    auto *save = m_rig->window->findChild<QAction *>(QStringLiteral("保存"));
    // Both transfer activities disable the commands; triggering them anyway must not reach the
    // dialog.
    for (auto activity : {MainWindow::Activity::Writing, MainWindow::Activity::Reading}) {
        m_rig->window->setActivity(activity);
        QVERIFY(!open->isEnabled());
        QVERIFY(!save->isEnabled());
        trigger("打开");
        trigger("保存");
    }
    QVERIFY(m_rig->requests.isEmpty());
    m_rig->window->setActivity(MainWindow::Activity::Idle);
    QVERIFY(open->isEnabled());
    QVERIFY(save->isEnabled());
    trigger("打开");
    QCOMPARE(m_rig->requests.size(), 1);
    // Once idle, open loads the file's squelch of 7.
    QCOMPARE(m_rig->window->squelchLevel(), QStringLiteral("7"));
}

// Whatever the dialog does to the working directory, the command sets it back.
void tst_FileCommands::workingDirectorySetBack()
{
    QVERIFY(QDir::setCurrent(m_rig->dir.path()));
    const QString workDir = QDir::currentPath();
    QVERIFY(QDir(m_rig->dir.path()).mkdir(QStringLiteral("elsewhere")));
    const QString file = path("elsewhere/chan.doc");
    // Changes the working directory from inside the dialog step, as a dialog may.
    m_rig->answer = [&](const FileDialogs::Request &) {
        QDir::setCurrent(path("elsewhere"));
        return file;
    };
    trigger("保存");
    QCOMPARE(QDir::currentPath(), workDir);
    trigger("打开");
    QCOMPARE(QDir::currentPath(), workDir);
    QVERIFY2(m_rig->messages.isEmpty(), qPrintable(m_rig->messages.texts().join(u'|')));
}

void tst_FileCommands::workingDirectoryGone()
{
    const QString gone = path("gone");
    QVERIFY(QDir().mkpath(gone));
    QVERIFY(QDir::setCurrent(gone));
    QVERIFY(QDir(gone).removeRecursively());
    const QString file = path("chan.doc");
    m_rig->answer = [&](const FileDialogs::Request &) { return file; };
    trigger("保存");
    // The directory cannot be read at the start nor, empty, be set at the close; the save works.
    QCOMPARE(m_rig->messages.count(), 2);
    QCOMPARE(m_rig->messages.all()[0].text, QStringLiteral("Error"));
    QCOMPARE(m_rig->messages.all()[0].title, QStringLiteral("QZ300"));
    QCOMPARE(m_rig->messages.all()[1].text, QStringLiteral("ERROR"));
    QCOMPARE(m_rig->messages.all()[1].title, QStringLiteral("QZ300"));
    // Despite both messages the file holds all 49 items.
    QCOMPARE(readAll(file).count(','), 49);
}

// The status line never keeps a success the last file command did not have.
void tst_FileCommands::statusLineTellsTheLastFileCommand()
{
    MainWindow &window = *m_rig->window;
    m_rig->answer = [&](const FileDialogs::Request &) { return path("plan.doc"); };
    trigger("saveAsCommand");
    QCOMPARE(window.statusText(), QStringLiteral("已保存 plan.doc"));

    // A failed save clears the earlier success from the status line.
    m_rig->answer = [&](const FileDialogs::Request &) { return path("no/such/folder/plan.doc"); };
    trigger("saveAsCommand");
    QCOMPARE(m_rig->messages.count(), 1);
    QCOMPARE(window.statusText(), QString());

    m_rig->answer = [&](const FileDialogs::Request &) { return path("plan.doc"); };
    trigger("保存");
    QCOMPARE(window.statusText(), QStringLiteral("已保存 plan.doc"));
    trigger("打开");
    QCOMPARE(window.statusText(), QStringLiteral("已打开 plan.doc"));
    // A text the file commands did not put up stays.
    window.setStatusText(QStringLiteral("对讲机就绪..."));
    // With no answer the open is cancelled, and a cancel leaves a text it did not put up.
    m_rig->answer = {};
    trigger("打开");
    QCOMPARE(window.statusText(), QStringLiteral("对讲机就绪..."));
}

void tst_FileCommands::exitWithEditedFile_data()
{
    // Index of the button chosen in the close question; fileRf is channel 0's receive frequency in
    // the file after closing, where "140" from channelFile reads back as "140.00000".
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("fileRf");
    QTest::newRow("保存") << 0 << true << "145.50000";
    QTest::newRow("不保存") << 1 << true << "140.00000";
    QTest::newRow("取消") << 2 << false << "140.00000";
}

void tst_FileCommands::exitWithEditedFile()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(QString, fileRf);
    MainWindow &window = *m_rig->window;
    writeFile(path("plan.doc"), channelFile("4"));
    m_rig->answer = [&](const FileDialogs::Request &) { return path("plan.doc"); };
    trigger("打开");
    QVERIFY(!window.isWindowModified());
    ChannelTable &table = window.channelTable();
    table.moveFirst();
    // An edit recorded through the history marks the window modified, which makes close ask about
    // the file.
    window.editHistory().record(QStringLiteral("edit"), [&] { table.setField(ChannelField::Rf, QStringLiteral("145.50000")); });
    QVERIFY(window.isWindowModified());

    // Queues the button for the close question that follows.
    m_rig->messages.answerNext(answer);
    QCOMPARE(window.close(), closes);
    QCOMPARE(m_rig->messages.questions().size(), 1);
    const Messages::Question asked = m_rig->messages.lastQuestion();
    QCOMPARE(asked.buttons, (QStringList{"保存", "不保存", "取消"}));
    QVERIFY2(asked.text.contains(QDir::toNativeSeparators(path("plan.doc"))), qPrintable(asked.text));
    // The question names the file and mentions the database.
    QVERIFY2(asked.text.contains(QStringLiteral("数据库")), qPrintable(asked.text));
    // Reads the file back to see whether the chosen button saved the edit.
    QCOMPARE(ChannelFile::load(path("plan.doc")).set.channels.value(0).rf.toString(), fileRf);
    // The table keeps the edit whatever the answer.
    QCOMPARE(table.channel(0).rf.toString(), QStringLiteral("145.50000"));
    QCOMPARE(window.isVisible(), !closes);
    // The question is the only box shown: no warning goes with it.
    QVERIFY(m_rig->messages.isEmpty());
}

QTEST_MAIN(tst_FileCommands)
#include "tst_filecommands.moc"
