/*
 * Tests how ChannelTable stores channels in an SQLite file under contention, covering two tables
 * on one file, a conflict shown in the window, exit with a locked file, stores in the background,
 * unchanged sets that write nothing, and labels. init gives each test a fresh file in a temporary
 * directory, and cleanup tears everything down again. openTable and storedField open independent
 * tables on that file, so one acts as another program and the other reads back what the file
 * holds. lockDatabase holds an SQLite transaction on a separate connection so that the code under
 * test meets a locked file, and unlockDatabase rolls it back. RecordedMessages records the boxes
 * the window shows and answers its questions from a queue.
 */
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/channels/channeltable.h"
#include "databaselock.h"
#include "pseudoterminal.h"
#include "recordedmessages.h"
#include "window/channels/channelgrid.h"
#include "window/channels/edithistory.h"
#include "windowonradio.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

// Storing the channel table: two programs on one database, and changes pending at exit.
class tst_ChannelStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void twoTables_data();
    void twoTables();
    void conflictInWindow();
    void exitWithLockedDatabase_data();
    void exitWithLockedDatabase();
    void exitQuestionInRealBox();
    void storeInBackground_data();
    void storeInBackground();
    void readStoreLeavesWindowRunning();
    void unchangedSetWritesNothing_data();
    void unchangedSetWritesNothing();
    void labelsKeptBesideChannels();

private:
    std::unique_ptr<ChannelTable> openTable();
    void startWindow();
    void typeWithoutReturn(int row, int column, const QString &text);
    void lockDatabase(const QString &kind = QStringLiteral("EXCLUSIVE"));
    void unlockDatabase();
    QVariant storedField(int row, int field);

    // Holds the test file; resetting it removes the directory and the file with it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<PseudoTerminal> m_pty;
    std::unique_ptr<RecordedMessages> m_messages;
    std::unique_ptr<MainWindow> m_window;
    // Name of the locking connection; it is empty while no lock is held, and unlockDatabase uses
    // that as its guard.
    QString m_lockName;
};

namespace {

// Stored fields come back as string QVariants, so expected values are built the same way for
// QCOMPARE.
QVariant text(const char *value)
{
    return QVariant(QString::fromUtf8(value));
}

// field must be 0 to 3, in the order no, rf, tf, bt, the same numbering the tests pass to setField
// (1 is rf, 3 is bt).
QVariant fieldOf(const ChannelRecord &record, int field)
{
    const QVariant fields[] = {record.no, record.rf, record.tf, record.bt};
    return fields[field];
}

// Buttons of the exit question in order; the answers in exitWithLockedDatabase index this list, so
// 0 retries, 1 discards and 2 cancels, as the data row names show.
const QStringList ExitButtons = {QStringLiteral("重试"), QStringLiteral("放弃修改"), QStringLiteral("取消")};

} // namespace

void tst_ChannelStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("qz3300E.mdb"));
    m_messages = std::make_unique<RecordedMessages>();
    QVERIFY(openTable()); // creates the file with its 16 channels
}

// The window goes first, while the recorder still takes anything it shows on the way out. The lock
// is released before the directory holding the file is removed, and the pseudo terminal, whose
// device the window was started on, outlives the window.
void tst_ChannelStore::cleanup()
{
    m_window.reset();
    unlockDatabase();
    m_messages.reset();
    m_pty.reset();
    m_dir.reset();
}

// Each call opens a table of its own on m_path, so two calls behave like two programs sharing the
// file; on failure the error is logged and a null pointer comes back.
std::unique_ptr<ChannelTable> tst_ChannelStore::openTable()
{
    ChannelTable::OpenResult opened = ChannelTable::open(m_path);
    if (!opened.table)
        qWarning() << opened.error;
    return std::move(opened.table);
}

void tst_ChannelStore::startWindow()
{
    // The pseudo terminal supplies a real device path for the window's port table.
    m_pty = std::make_unique<PseudoTerminal>();
    QVERIFY(m_pty->isOpen());
    m_window = Startup::run(m_path, PortTable({m_pty->devicePath()}));
    QVERIFY(m_window);
    // The window must be active because typeWithoutReturn finds the cell editor through the focus
    // widget.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// Opens the cell's editor and sets its text without committing it, so the value reaches the table
// only when the current index moves or the window closes.
void tst_ChannelStore::typeWithoutReturn(int row, int column, const QString &value)
{
    ChannelGrid *grid = m_window->channelGrid();
    const QModelIndex index = grid->model()->index(row, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(editor, "no cell editor open");
    editor->setText(value);
}

/// `kind`: EXCLUSIVE keeps readers out too; IMMEDIATE is a writer's lock that readers pass.
void tst_ChannelStore::lockDatabase(const QString &kind)
{
    // A fixed connection name, so only one lock can be held at a time.
    m_lockName = QStringLiteral("test-lock");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_lockName);
    db.setDatabaseName(m_path);
    QVERIFY(db.open());
    QSqlQuery query(db);
    // SQLite takes the named lock at BEGIN itself, so the file is locked from here on; a plain
    // deferred BEGIN would take no lock until the first statement.
    QVERIFY2(query.exec(QStringLiteral("BEGIN ") + kind), qPrintable(query.lastError().text()));
}

void tst_ChannelStore::unlockDatabase()
{
    // Does nothing when no lock is held, so cleanup and the timers in some tests can both call it.
    if (m_lockName.isEmpty())
        return;
    {
        // The handle lives in its own scope so that it is destroyed before removeDatabase, which
        // Qt otherwise reports as a connection still in use.
        QSqlDatabase db = QSqlDatabase::database(m_lockName, false);
        // Ending the transaction releases the lock.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(m_lockName);
    m_lockName.clear();
}

// A fresh table each time reads what the file holds rather than any open table's cache; an
// unopenable file yields a marker string so the comparison fails visibly.
QVariant tst_ChannelStore::storedField(int row, int field)
{
    auto table = openTable();
    return table ? fieldOf(table->channel(row), field) : QVariant(QStringLiteral("<cannot open>"));
}

// Each program opened the database before the other stored anything.
void tst_ChannelStore::twoTables_data()
{
    QTest::addColumn<int>("firstField");
    QTest::addColumn<QString>("firstValue");
    QTest::addColumn<int>("secondField");
    QTest::addColumn<QString>("secondValue");
    QTest::addColumn<bool>("conflict");
    QTest::addColumn<QVariant>("storedRf"); // what the database holds at the end
    QTest::addColumn<QVariant>("storedBt");

    // Both tables edit rf of row 2; the first store wins, and the second table's differing value
    // is refused as a conflict, leaving 145.00000 in the file.
    QTest::newRow("same field, different values") << 1 << "145.00000" << 1 << "146.00000" << true << text("145.00000") << text("");
    QTest::newRow("same field, same value") << 1 << "145.00000" << 1 << "145.00000" << false << text("145.00000") << text("");
    // First sets bt to "on", second sets rf to 146.00000; different fields do not conflict, so the
    // file ends up holding both changes.
    QTest::newRow("different fields") << 3 << "on" << 1 << "146.00000" << false << text("146.00000") << text("on");
}

void tst_ChannelStore::twoTables()
{
    QFETCH(int, firstField);
    QFETCH(QString, firstValue);
    QFETCH(int, secondField);
    QFETCH(QString, secondValue);
    QFETCH(bool, conflict);
    QFETCH(QVariant, storedRf);
    QFETCH(QVariant, storedBt);
    // The third channel, which both tables opened before either stored.
    constexpr int Row = 2;

    auto first = openTable();
    auto second = openTable();
    QVERIFY(first && second);
    QSignalSpy conflicts(second.get(), &ChannelTable::storeConflict);
    QSignalSpy failures(second.get(), &ChannelTable::storeFailed);

    first->moveTo(Row);
    QVERIFY(first->setField(firstField, firstValue));
    // Moving off the edited record stores it, so nothing stays pending.
    first->moveNext();
    QVERIFY(!first->hasPendingChanges());

    second->moveTo(Row);
    QVERIFY(second->setField(secondField, secondValue));
    second->moveNext(); // stores as the current record moves
    QCOMPARE(conflicts.size(), conflict ? 1 : 0);
    QCOMPARE(failures.size(), 0);
    QVERIFY(!second->hasPendingChanges());
    if (conflict) {
        // Signal arguments: the row, the record this table tried to store, and the record the file
        // holds now.
        QCOMPARE(conflicts[0][0].toInt(), Row);
        QCOMPARE(fieldOf(conflicts[0][1].value<ChannelRecord>(), secondField), QVariant(secondValue));
        QCOMPARE(fieldOf(conflicts[0][2].value<ChannelRecord>(), firstField), QVariant(firstValue));
    }
    QCOMPARE(storedField(Row, 1), storedRf);
    QCOMPARE(storedField(Row, 3), storedBt);
    // Either way the second table shows what the database holds now.
    QCOMPARE(second->channel(Row).rf, storedRf);
    QCOMPARE(second->channel(Row).bt, storedBt);

    // Having seen the other change, the second program can store its own over it.
    second->moveTo(Row);
    QVERIFY(second->setField(1, QStringLiteral("147.00000")));
    QVERIFY(second->submit());
    QCOMPARE(storedField(Row, 1), text("147.00000"));
}

void tst_ChannelStore::conflictInWindow()
{
    // The other program's table is opened before the window, so both start from the same file
    // contents.
    auto other = openTable();
    startWindow();
    // Row 6 is channel 7 in the message text below.
    other->moveTo(6);
    QVERIFY(other->setField(1, QStringLiteral("438.50000")));
    QVERIFY(other->setField(2, QStringLiteral("431.30000")));
    QVERIFY(other->setField(3, QStringLiteral("on")));
    QVERIFY(other->submit());

    typeWithoutReturn(6, 1, QStringLiteral("145.3"));
    // Moving the current cell to another row commits the editor and stores row 6, which meets the
    // other program's change.
    m_window->channelGrid()->setCurrentIndex(m_window->channelTable().index(9, 1));
    // QTRY, because the warning may be shown from the event loop after the store.
    QTRY_COMPARE(m_messages->count(), 1);
    const Messages::Message message = m_messages->last();
    QCOMPARE(message.title, QStringLiteral("错误警告"));
    QCOMPARE(message.icon, Messages::Icon::Warning);
    QCOMPARE(message.text,
             QStringLiteral("第 7 信道已被另一个程序改动，您的修改没有存入数据库 %1。\n"
                            "您的输入：接收频率 “145.30000”，发送频率 “145.30000”，拍频 “off”\n"
                            "数据库中现为：接收频率 “438.50000”，发送频率 “431.30000”，拍频 “on”\n"
                            "表格现在显示数据库中的内容。")
                 .arg(m_path));
    const QAbstractItemModel *model = m_window->channelGrid()->model();
    QCOMPARE(model->data(model->index(6, 1)), text("438.50000"));
    QCOMPARE(storedField(6, 2), text("431.30000"));

    // Undo must not bring this window's refused values back over the other program's channel.
    auto *undo = m_window->findChild<QAction *>(QStringLiteral("undoCommand"));
    QVERIFY(undo);
    undo->trigger();
    // Moving the current cell again lets anything undone on row 6 be stored; the file and the grid
    // must still hold the other program's values.
    m_window->channelGrid()->setCurrentIndex(m_window->channelTable().index(2, 1));
    QCOMPARE(m_messages->count(), 2);
    QCOMPARE(m_messages->last().text, QStringLiteral("第 7 信道已被另一个程序改动，这一步无法撤销，表格和数据库保持不变。"));
    QCOMPARE(model->data(model->index(6, 1)), text("438.50000"));
    QCOMPARE(storedField(6, 1), text("438.50000"));
    QCOMPARE(storedField(6, 2), text("431.30000"));
    QCOMPARE(storedField(6, 3), text("on"));
}

void tst_ChannelStore::exitWithLockedDatabase_data()
{
    // Each entry answers one question in turn: an index into ExitButtons, or -1 for Escape.
    QTest::addColumn<QList<int>>("answers"); // -1: no answer (Escape)
    // When set, the last answer's handler releases the lock before answering, so a retry at that
    // point can succeed.
    QTest::addColumn<bool>("unlockBeforeLast");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QVariant>("storedRf");

    const QVariant typed = text("145.30000");
    QTest::newRow("discard") << QList<int>{1} << false << true << text("");
    QTest::newRow("cancel") << QList<int>{2} << false << false << text("");
    QTest::newRow("escape is cancel") << QList<int>{-1} << false << false << text("");
    QTest::newRow("retry while locked, then discard") << QList<int>{0, 1} << false << true << text("");
    // The first retry fails under the lock and asks again; the second runs after the handler
    // released the lock, so the typed 145.3 is stored as 145.30000.
    QTest::newRow("retry once unlocked") << QList<int>{0, 0} << true << true << typed;
}

void tst_ChannelStore::exitWithLockedDatabase()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, unlockBeforeLast);
    QFETCH(bool, closed);
    QFETCH(QVariant, storedRf);

    startWindow();
    typeWithoutReturn(3, 1, QStringLiteral("145.3"));
    // The lock is taken after typing, so the only attempt to store is the one made while the
    // window closes.
    lockDatabase();
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const int answer = answers[i];
        if (unlockBeforeLast && i == answers.size() - 1)
            m_messages->answerNext([this, answer](const Messages::Question &) {
                unlockDatabase();
                return answer;
            });
        else
            m_messages->answerNext(answer);
    }

    // close() returns whether the window accepted closing: true after a discard or a successful
    // retry, false after cancel or Escape.
    QCOMPARE(m_window->close(), closed);
    QCOMPARE(m_window->isVisible(), !closed);
    // Each failed retry asks again, so exactly one question is asked per queued answer.
    QCOMPARE(m_messages->questions().size(), answers.size());
    const Messages::Question question = m_messages->lastQuestion();
    QCOMPARE(question.title, QStringLiteral("错误警告"));
    QVERIFY2(question.text.startsWith(QStringLiteral("信道数据无法存入数据库 %1，修改尚未保存：\n").arg(m_path)), qPrintable(question.text));
    QVERIFY2(question.text.contains(QStringLiteral("locked")), qPrintable(question.text));
    QCOMPARE(question.buttons, ExitButtons);
    // Escape maps to the cancel button, which is why the -1 row behaves like the cancel row.
    QCOMPARE(question.escapeButton, 2);
    QVERIFY2(m_messages->isEmpty(), qPrintable(m_messages->texts().join(u'|'))); // the question is the only box
    if (!closed) // the change is still there to be stored
        QCOMPARE(m_window->channelTable().channel(3).rf, text("145.30000"));
    // EXCLUSIVE also keeps readers out, so storedField needs the lock gone.
    unlockDatabase();
    QCOMPARE(storedField(3, 1), storedRf);
}

// The exit question inside the close event, once with a real box that the user answers.
void tst_ChannelStore::exitQuestionInRealBox()
{
    startWindow();
    typeWithoutReturn(3, 1, QStringLiteral("145.3"));
    lockDatabase();
    Messages::setQuestionHandler({}); // the real box; RecordedMessages puts its own back afterwards
    QString seenText;
    // The real box runs its own modal event loop inside close(); this timer still fires there,
    // finds the box and clicks the discard button.
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped first, so the box is answered only once.
        poll.stop();
        seenText = box->text();
        for (QAbstractButton *button : box->buttons())
            if (button->text() == u"放弃修改")
                button->click();
    });
    poll.start();
    QVERIFY(m_window->close());
    QVERIFY(!m_window->isVisible());
    QVERIFY2(seenText.startsWith(QStringLiteral("信道数据无法存入数据库")), qPrintable(seenText));
    unlockDatabase();
    // Discarding left the typed value out of the file.
    QCOMPARE(storedField(3, 1), text(""));
}

// A read's store waits for the database on a thread of its own: the caller goes on at once, and
// only a confirmed store is shown.
void tst_ChannelStore::storeInBackground_data()
{
    QTest::addColumn<int>("lockedMs"); // how long another program holds the file; -1 for the whole test
    QTest::addColumn<QString>("lock");
    QTest::addColumn<bool>("stored");

    QTest::newRow("file free") << 0 << "EXCLUSIVE" << true;
    QTest::newRow("file held a moment") << 300 << "EXCLUSIVE" << true;
    // The lock is held until the test itself releases it at the end, after the store has given up.
    QTest::newRow("file held past the wait") << -1 << "EXCLUSIVE" << false;
    // A reader's transaction could not become a writer's: it failed at once instead of waiting.
    QTest::newRow("another program writing a moment") << 300 << "IMMEDIATE" << true;
}

void tst_ChannelStore::storeInBackground()
{
    QFETCH(int, lockedMs);
    QFETCH(QString, lock);
    QFETCH(bool, stored);
    constexpr int EditedRow = 5;

    auto table = openTable();
    QVERIFY(table);
    // 0 means no lock, a positive value means the lock is released by a timer after that many
    // milliseconds, and -1 means it is held until the test unlocks.
    if (lockedMs != 0)
        lockDatabase(lock);
    if (lockedMs > 0)
        QTimer::singleShot(lockedMs, this, [this] { unlockDatabase(); });

    ChannelList channels;
    for (int n = 1; n <= ChannelCount; ++n)
        channels.append({QVariant(n), text("145.00000"), text("146.00000"), text("on")});
    std::optional<QString> result;
    // The callback receives an error text, which is empty when the store succeeded.
    table->storeChannelsInBackground(channels, [&result](const QString &error) { result = error; });
    // Not waited for here: nothing is shown as stored yet.
    QVERIFY(!result);
    QVERIFY(table->isStoringInBackground());
    // Row 0 still shows the file's old empty value while the store is running.
    QCOMPARE(table->channel(0).rf, text(""));
    // An edit meanwhile stays pending and is not lost when the store lands.
    QVERIFY(table->setFieldAt(EditedRow, 1, text("150.00000")));
    // submit refuses while the background store runs, so the row 5 edit stays pending.
    QVERIFY(!table->submit());

    // Gives the store up to 5 seconds, longer than the 300 ms locks, while the event loop runs the
    // timers.
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
    QVERIFY(!table->isStoringInBackground());
    QCOMPARE(result->isEmpty(), stored);
    // In the -1 case the lock is still held; the reads below need it released.
    unlockDatabase();
    const QVariant expectedRf = stored ? text("145.00000") : text("");
    QCOMPARE(table->channel(0).rf, expectedRf);
    QCOMPARE(storedField(0, 1), expectedRf);
    QCOMPARE(storedField(ChannelCount - 1, 2), stored ? text("146.00000") : text(""));
    // The file's row 5 holds the background set's value, not the pending edit, while the table
    // keeps showing 150.00000 on top of it.
    QCOMPARE(storedField(EditedRow, 1), expectedRf);
    QCOMPARE(table->channel(EditedRow).rf, text("150.00000"));
    // The pending row takes the stored set's other fields: shift "on" after a successful store,
    // empty after a failed one.
    QCOMPARE(table->channel(EditedRow).bt, stored ? text("on") : text(""));
    QVERIFY(table->hasPendingChanges());
    // Once the background store is done, the pending edit stores over the set and keeps the set's
    // shift.
    QVERIFY(table->submit());
    QCOMPARE(storedField(EditedRow, 1), text("150.00000"));
    QCOMPARE(storedField(EditedRow, 3), stored ? text("on") : text(""));
}

// The read's store waits for the database off the window's thread: another program's lock, let go
// by a timer of the window's own thread once the last frame is in, holds the read up for nothing.
void tst_ChannelStore::readStoreLeavesWindowRunning()
{
    WindowOnRadio rig;
    QVERIFY(rig.isUp());
    // Another program's hold on the rig's database file, taken before the read starts.
    auto lock = std::make_unique<DatabaseLock>(rig.table().path());
    QVERIFY(lock->isLocked());
    bool letGo = false;
    // On the last frame a zero timer on this thread releases the lock. It can run only while the
    // window's thread keeps its event loop going, so letGo shows the store did not block that
    // thread while waiting for the file.
    connect(rig.reader(), &ReadTransfer::progress, this, [&](int frame, int total) {
        if (frame == total)
            QTimer::singleShot(0, this, [&] {
                lock->release();
                letGo = true;
            });
    });
    QSignalSpy finished(rig.reader(), &ReadTransfer::finished);
    QSignalSpy failed(rig.reader(), &ReadTransfer::failed);
    rig.action("读信道")->trigger();
    QVERIFY(finished.wait(30000));
    QVERIFY(letGo);
    QCOMPARE(failed.size(), 0);
    QVERIFY(rig.messages.isEmpty());
    QCOMPARE(rig.window->statusText(), QStringLiteral("读出信道数据完毕！"));
    // The read is one step, and the file holds what the grid shows.
    QCOMPARE(rig.window->editHistory().stack().undoText(), QStringLiteral("读信道数据"));
    // storedField reads m_path, so it is pointed at the rig's file.
    m_path = rig.table().path();
    QVERIFY(!rig.table().channel(0).rf.toString().isEmpty());
    QCOMPARE(storedField(0, 1), rig.table().channel(0).rf);
    QCOMPARE(storedField(ChannelCount - 1, 2), rig.table().channel(ChannelCount - 1).tf);
}

// Storing the set the file holds already writes nothing: reading an unchanged radio again costs the
// disk no journal and no sync. SQLite counts every write transaction in the file's header.
void tst_ChannelStore::unchangedSetWritesNothing_data()
{
    QTest::addColumn<int>("changedRow"); // -1: the same set again
    QTest::addColumn<bool>("background");

    QTest::newRow("same set") << -1 << false;
    QTest::newRow("same set, in the background") << -1 << true;
    QTest::newRow("last channel changed") << ChannelCount - 1 << false;
    QTest::newRow("first channel changed, in the background") << 0 << true;
}

void tst_ChannelStore::unchangedSetWritesNothing()
{
    QFETCH(int, changedRow);
    QFETCH(bool, background);
    // Reads SQLite's file change counter, the big-endian 32-bit value in bytes 24 to 27 of the
    // header; it returns -1 when the file cannot be opened or is shorter than 28 bytes.
    const auto changeCounter = [this] {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray header = file.read(28);
        return header.size() < 28 ? -1 : int(quint8(header[24]) << 24 | quint8(header[25]) << 16 | quint8(header[26]) << 8 | quint8(header[27]));
    };

    auto table = openTable();
    QVERIFY(table);
    ChannelList channels;
    for (int n = 1; n <= ChannelCount; ++n)
        channels.append({QVariant(n), text("145.00000"), n % 2 ? QVariant() : text("146.00000"), text("")});
    // The first store puts a known set in the file; the counter is read only after it.
    QVERIFY(table->storeChannels(channels));
    const int before = changeCounter();
    QVERIFY(before >= 0);

    if (changedRow >= 0)
        channels[changedRow].rf = text("433.00000");
    if (background) {
        std::optional<QString> result;
        table->storeChannelsInBackground(channels, [&result](const QString &error) { result = error; });
        QTRY_VERIFY(result.has_value());
        QCOMPARE(*result, QString());
    } else {
        QVERIFY(table->storeChannels(channels));
    }
    // The counter must not move for an identical set and must rise by exactly 1 when one row
    // changed, so the whole set goes in one write transaction.
    QCOMPARE(changeCounter(), changedRow >= 0 ? before + 1 : before);
    for (int row = 0; row < ChannelCount; ++row) {
        QCOMPARE(storedField(row, 1), row == changedRow ? text("433.00000") : text("145.00000"));
        // A null transmit value is expected back as null, not as an empty string.
        QCOMPARE(storedField(row, 2), row % 2 ? text("146.00000") : QVariant());
    }
}

// A label is kept in a table of its own: "Chane" keeps its four fields, a file never labelled gets
// no new table, and a label typed is there again when the file is opened anew.
void tst_ChannelStore::labelsKeptBesideChannels()
{
    // Lists the file's table names sorted by name, then Chane's columns as "Chane.<column>",
    // through a connection of its own that is removed once its handle is gone.
    const auto tables = [this] {
        QStringList names;
        const QString name = QStringLiteral("tst-labels-schema");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_path);
            if (db.open()) {
                QSqlQuery query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), db);
                while (query.next())
                    names << query.value(0).toString();
                QSqlQuery columns(QStringLiteral("PRAGMA table_info(Chane)"), db);
                while (columns.next())
                    names << QStringLiteral("Chane.") + columns.value(1).toString();
            }
        }
        QSqlDatabase::removeDatabase(name);
        return names;
    };
    const QStringList unlabelled = {QStringLiteral("Chane"), QStringLiteral("Chane.no"), QStringLiteral("Chane.rf"),
                                    QStringLiteral("Chane.tf"), QStringLiteral("Chane.bt")};
    {
        auto table = openTable();
        QVERIFY(table);
        // Four channel fields plus the label in column 4.
        QCOMPARE(table->columnCount(), 5);
        QCOMPARE(table->headerData(4, Qt::Horizontal).toString(), QStringLiteral(" 名称"));
        // Storing a channel field alone must not create the label table.
        table->moveTo(2);
        QVERIFY(table->setData(table->index(2, 1), QStringLiteral("145.50000")));
        table->moveTo(3);
        QVERIFY(!table->hasPendingChanges());
        QCOMPARE(tables(), unlabelled);

        // Typing in column 4 sets the label; moving off the row stores it.
        QVERIFY(table->setData(table->index(3, 4), QStringLiteral("北山中继")));
        QCOMPARE(table->label(3), QStringLiteral("北山中继"));
        table->moveTo(4);
        QVERIFY(!table->hasPendingChanges());
        // The label alone leaves the row's channel fields as they were.
        QCOMPARE(storedField(3, 1), text(""));
    }
    // Only after a label is stored does ChannelLabel appear, and Chane keeps exactly its four
    // columns.
    QCOMPARE(tables(), QStringList({QStringLiteral("Chane"), QStringLiteral("ChannelLabel"), QStringLiteral("Chane.no"),
                                    QStringLiteral("Chane.rf"), QStringLiteral("Chane.tf"), QStringLiteral("Chane.bt")}));
    auto table = openTable();
    QVERIFY(table);
    QCOMPARE(table->label(3), QStringLiteral("北山中继"));
    QCOMPARE(table->data(table->index(3, 4)).toString(), QStringLiteral("北山中继"));
    // A row never labelled gives an empty string.
    QCOMPARE(table->label(2), QString());

    // A set without labels (a read, a channel file) keeps them; one with labels replaces them all.
    ChannelList channels = table->channels();
    channels[3].rf = text("430.00000");
    QVERIFY(table->storeChannels(channels));
    QCOMPARE(table->label(3), QStringLiteral("北山中继"));
    // ChannelCount empty strings with only the first set, so storing them replaces every label,
    // including the one on row 3.
    QStringList labels(ChannelCount);
    labels[0] = QStringLiteral("Home");
    QVERIFY(table->storeChannels(channels, labels));
    QCOMPARE(table->labels(), labels);
    table.reset();
    // Reopening the file shows that the replaced labels were written.
    table = openTable();
    QVERIFY(table);
    QCOMPARE(table->labels(), labels);
}

QTEST_MAIN(tst_ChannelStore)
#include "tst_channelstore.moc"
