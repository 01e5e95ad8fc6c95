// Opens the write history on a log of many writes (10,000 by default) and prints how long the
// window took to show its newest writes and to hold the whole log, and the longest pause of the
// event loop meanwhile: the ticks of a 1 ms timer, and the largest gap between two of them.
#include "core/files/writelog.h"
#include "window/files/writehistorydialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Builds a distinct set from the seed: squelch is seed % 10, and each channel's receive and
// transmit step by 2,500 units over 400 values. For example, seed 0 and k 1 give receive
// 43,002,500 and transmit 43,802,500; the shift is on for every third value of seed + k.
RadioSet sampleSet(int seed)
{
    RadioSet set;
    set.squelch = seed % 10;
    for (int k = 0; k < ChannelCount; ++k) {
        set.channels[k].receive = Frequency::fromUnits(43'000'000 + 2'500 * ((seed + k) % 400));
        set.channels[k].transmit = Frequency::fromUnits(43'800'000 + 2'500 * ((seed * 3 + k) % 400));
        set.channels[k].shift = (seed + k) % 3 == 0;
    }
    return set;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // A missing, zero or unreadable count falls back to 1 through std::max; with no argument the
    // count is 10000.
    const int writes = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("write-log.jsonl"));
    {
        QFile log(path);
        if (!log.open(QIODevice::WriteOnly))
            return 1;
        WriteLogEntry entry;
        entry.program = QStringLiteral("qz300");
        entry.port = QStringLiteral("COM1");
        entry.device = QStringLiteral("/dev/ttyUSB0");
        for (int i = 0; i < writes; ++i) {
            // The entries are one minute apart, so the log runs in time order.
            entry.time = QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(i * 60);
            entry.before = sampleSet(i);
            // Each entry's after set equals the next entry's before set.
            entry.after = sampleSet(i + 1);
            entry.outcome = WriteLogEntry::Outcome::Verified;
            log.write(WriteLog::lineOf(entry) + '\n');
        }
        // The size is taken while the file is still open, after all writes.
        std::printf("log: %d writes, %.1f MB\n", writes, double(log.size()) / 1e6);
    }

    QElapsedTimer clock;
    qint64 longestPause = 0;
    qint64 lastTick = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    // Records the largest gap between two ticks, in nanoseconds.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestPause = std::max(longestPause, now - lastTick);
        lastTick = now;
    });

    clock.start();
    QPointer<WriteHistoryDialog> dialog = new WriteHistoryDialog(path);
    dialog->show();
    const qint64 opened = clock.nsecsElapsed();
    // Gaps count from the moment the window was shown, so building the dialog is not a pause.
    lastTick = opened;
    ticker.start();
    qint64 firstRows = -1;
    QTimer watch;
    // With interval 0 the check runs on each pass of the idle event loop.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (firstRows < 0 && dialog->rowCount() > 0) {
            // Repaint forces the rows to be drawn now, so the time includes painting.
            dialog->repaint();
            firstRows = clock.nsecsElapsed();
        }
        // Both checks can pass in the same tick, and firstRows is set first.
        if (dialog->isLoaded()) {
            dialog->repaint();
            const qint64 whole = clock.nsecsElapsed();
            std::printf("window shown: %.1f ms\n", opened / 1e6);
            std::printf("newest writes shown: %.1f ms\n", firstRows / 1e6);
            std::printf("whole log in the window: %.1f ms (%d rows)\n", whole / 1e6, dialog->rowCount());
            std::printf("longest pause of the event loop after the window was shown: %.1f ms\n", longestPause / 1e6);
            std::fflush(stdout);
            watch.stop();
            app.quit();
        }
    });
    watch.start();
    const int status = app.exec();
    // If the dialog is already gone, the QPointer gives null and the delete does nothing.
    delete dialog.data();
    return status;
}
