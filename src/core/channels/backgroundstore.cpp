/*
 * Runs the channel-row writes on a worker thread that has its own SQLite connection to the file.
 * BackgroundStore owns a QThread and a BackgroundStoreWriter moved onto it. Each updateAll() gets
 * a ticket, keeps its callback in m_waiting and queues the write onto the thread. The writer
 * answers with written(ticket, error), which comes back on the store's thread and runs that
 * callback once. prepare() queues an early open. The destructor queues the close and waits for it
 * before it stops the thread, so the connection is opened and closed on the same thread.
 */
#include "core/channels/backgroundstore.h"

#include <QSqlDatabase>
#include <QSqlError>

/// Lives on the store's thread, which alone uses its connection.
class BackgroundStoreWriter : public QObject
{
    Q_OBJECT

public:
    BackgroundStoreWriter(QString path, QString connectOptions)
        : m_path(std::move(path))
        , m_connectOptions(std::move(connectOptions))
        , m_connectionName(QStringLiteral("qz300-background-store-%1").arg(quintptr(this)))
    {
    }

    void write(quint64 ticket, const QStringList &columns, const QList<ChannelRows::Row> &rows)
    {
        QString error;
        // If the open fails, `error` is already set and the update is skipped. written() is still
        // emitted, so every queued write gets exactly one answer.
        QSqlDatabase db = connection(error);
        if (error.isEmpty())
            error = ChannelRows::updateAll(db, columns, rows);
        emit written(ticket, error);
    }

    void openConnection()
    {
        QString error;
        connection(error); // a failure here is met again, and told, by the first write
    }

    void closeConnection()
    {
        // There is nothing to close when no connection was ever registered, as when the store is
        // destroyed before any write or prepare() ran.
        if (!QSqlDatabase::contains(m_connectionName))
            return;
        // The handle is a temporary that is gone before removeDatabase(), so no copy of the
        // connection is still held when it is removed.
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }

signals:
    void written(quint64 ticket, const QString &error);

private:
    QSqlDatabase connection(QString &error)
    {
        if (QSqlDatabase::contains(m_connectionName)) {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName);
            // An open connection is reused. A registered one that is closed, because an earlier
            // open failed, falls through and is tried again below.
            if (db.isOpen())
                return db;
        } else {
            // The first use only registers the connection with its path and options. The shared
            // open below opens it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
            db.setDatabaseName(m_path);
            db.setConnectOptions(m_connectOptions);
        }
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (!db.open())
            error = db.lastError().text();
        return db;
    }

    QString m_path;
    QString m_connectOptions;
    QString m_connectionName;
};

BackgroundStore::BackgroundStore(const QString &path, const QString &connectOptions, QObject *parent)
    : QObject(parent)
    , m_writer(new BackgroundStoreWriter(path, connectOptions))
{
    m_thread.setObjectName(QStringLiteral("channelStore"));
    // The writer has no parent, so it can be moved. It stays alive until the destructor deletes it
    // after the thread has stopped.
    m_writer->moveToThread(&m_thread);
    // The writer's signal crosses threads, so Qt queues it and written() runs on this object's
    // thread.
    connect(m_writer, &BackgroundStoreWriter::written, this, &BackgroundStore::written);
    m_thread.start();
}

BackgroundStore::~BackgroundStore()
{
    // Queued behind any write in progress; the connection is closed on the thread that opened it.
    QMetaObject::invokeMethod(m_writer, &BackgroundStoreWriter::closeConnection, Qt::BlockingQueuedConnection);
    // quit() comes only after closeConnection() has returned, and wait() makes sure the thread no
    // longer runs the writer before it is deleted.
    m_thread.quit();
    m_thread.wait();
    delete m_writer;
}

void BackgroundStore::prepare()
{
    QMetaObject::invokeMethod(m_writer, &BackgroundStoreWriter::openConnection, Qt::QueuedConnection);
}

void BackgroundStore::updateAll(const QStringList &columns, const QList<ChannelRows::Row> &rows, Done done)
{
    // Tickets start at 1 and only grow, so each pending callback has its own key.
    const quint64 ticket = ++m_lastTicket;
    m_waiting.emplace(ticket, std::move(done));
    // The lambda holds its own copies of the lists, so the caller may change its lists once this
    // returns. With m_writer as the context, the write runs on the writer's thread.
    QMetaObject::invokeMethod(m_writer, [writer = m_writer, ticket, columns, rows] { writer->write(ticket, columns, rows); }, Qt::QueuedConnection);
}

void BackgroundStore::written(quint64 ticket, const QString &error)
{
    const auto waiting = m_waiting.find(ticket);
    // An unknown ticket is ignored rather than treated as an error.
    if (waiting == m_waiting.end())
        return;
    // The callback is taken out and erased before it runs, so a callback that starts another
    // updateAll() finds m_waiting in a consistent state.
    const Done done = std::move(waiting->second);
    m_waiting.erase(waiting);
    done(error);
}

#include "backgroundstore.moc"
