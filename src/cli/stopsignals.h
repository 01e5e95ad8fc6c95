// SIGINT and SIGTERM as a Qt signal: the handler only writes a byte to a pipe, and the event loop
// tells the program, so that each radio's job ends in order (its write log line included) before
// the program exits. The handlers are installed first thing, before any port is touched, and stay
// for the whole run: a signal that comes while nobody watches is kept until someone asks.
#pragma once

#include <QObject>

class QSocketNotifier;

class StopSignals : public QObject
{
    Q_OBJECT

public:
    /// Installs the handlers for SIGINT and SIGTERM, and ignores SIGPIPE (a reader that went away
    /// is an error of that output, not the end of the program). Call once, before anything else.
    static void install();
    /// The first stop signal that arrived since install(), 0 for none.
    static int received();

    /// Watches for stop signals while it lives; one that came before is told at once (queued).
    explicit StopSignals(QObject *parent = nullptr);
    ~StopSignals() override;

signals:
    void stopRequested(int signalNumber);

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
};
