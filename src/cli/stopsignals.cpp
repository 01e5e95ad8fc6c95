#include "cli/stopsignals.h"

#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int pipeEnds[2] = {-1, -1};
int firstSignal = 0;

extern "C" void onStopSignal(int signalNumber)
{
    const char number = char(signalNumber);
    // Nothing else is safe in a handler; a full pipe already holds a request.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &number, 1);
}

/// Takes what waits in the pipe; true when a signal was in it.
bool drainPipe()
{
    bool any = false;
    char number = 0;
    while (pipeEnds[1] >= 0 && ::read(pipeEnds[1], &number, 1) == 1) {
        any = true;
        if (firstSignal == 0)
            firstSignal = number;
    }
    return any;
}

} // namespace

void StopSignals::install()
{
    if (pipeEnds[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pipeEnds) != 0)
        return;
    for (const int end : pipeEnds) {
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes carry on; poll() and nanosleep() return all the same, so an output's
    // wait ends and the program can stop.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

int StopSignals::received()
{
    drainPipe();
    return firstSignal;
}

StopSignals::StopSignals(QObject *parent)
    : QObject(parent)
{
    install();
    if (pipeEnds[1] < 0)
        return;
    m_notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::readPipe);
    // A signal taken from the pipe before this watcher was made is told as well.
    if (firstSignal != 0)
        QTimer::singleShot(0, this, [this] { emit stopRequested(firstSignal); });
}

StopSignals::~StopSignals()
{
    delete m_notifier;
}

void StopSignals::readPipe()
{
    if (drainPipe())
        emit stopRequested(firstSignal);
}
