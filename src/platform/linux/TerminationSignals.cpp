/*
 * Forwards SIGTERM, SIGINT and SIGHUP to the main thread through a pipe. The handler writes the
 * signal number as one byte, a notifier on the read end wakes the event loop, and drain emits
 * received once per byte.
 */
#include "platform/linux/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// A signal handler may only write to a pipe; the main loop reads the other end.
int pipeEnds[2] = {-1, -1};
constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

void install(void (*handler)(int))
{
    struct sigaction action { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : handledSignals)
        sigaction(number, &action, nullptr);
}
}

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // If the pipe cannot be made, no handler is installed and m_notifier stays null, so the
    // destructor does nothing.
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);
    install(&TerminationSignals::handle);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    install(SIG_DFL);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::handle(int signalNumber)
{
    // errno is restored because write may change it under the code the signal interrupted.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
    errno = savedErrno;
}

void TerminationSignals::drain()
{
    unsigned char byte = 0;
    // The read end is non-blocking, so the loop ends once the pipe is empty instead of waiting.
    while (read(pipeEnds[0], &byte, 1) == 1)
        Q_EMIT received(byte);
}
