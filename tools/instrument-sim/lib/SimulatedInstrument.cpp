/*
 * Runs the instrument on a thread that watches a wake pipe and the master side of the
 * pseudo-terminal, feeds what it reads to the frame parser and handles each command it yields.
 * Handling logs the command and picks the faults that apply, runs the letter's handler on the
 * shared state, then writes the reply, spoiled, delayed, held or cut as those faults say. One
 * mutex guards everything the test side reads or sets. A stop writes a byte into the wake pipe,
 * and that byte ends every later wait and write of the thread.
 */
#include "lib/SimulatedInstrument.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Milliseconds between the first half of a cut reply and the drop of the line.
constexpr int kMidReplyHangUpDelayMs = 50;
// How often a held reply looks whether it was let go.
constexpr int kHoldPollMs = 1;

// Turns the time left into a ppoll timeout, with a negative span taken as zero; for example 1.5 s
// becomes 1 s and 500000000 ns.
timespec toTimespec(std::chrono::nanoseconds d)
{
    if (d.count() < 0)
        d = std::chrono::nanoseconds(0);
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(d);
    return timespec{static_cast<time_t>(secs.count()), static_cast<long>((d - secs).count())};
}

} // namespace

SimulatedInstrument::SimulatedInstrument()
{
    // A failed pipe leaves wakeRead_ at -1, so isReady() is false and start() refuses to run.
    openWakePipe();
    // A nonblocking master lets reads and writes return EAGAIN; writeAll then waits in poll, where
    // a stop can still reach it.
    if (pty_.isOpen())
        ::fcntl(pty_.masterFd(), F_SETFL, ::fcntl(pty_.masterFd(), F_GETFL) | O_NONBLOCK);
    registerStandardHandlers(registry_);
}

SimulatedInstrument::~SimulatedInstrument()
{
    // The thread is joined before the pipe closes, since it polls wakeRead_ until it returns.
    stop();
    closeWakePipe();
}

void SimulatedInstrument::openWakePipe()
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) == 0) {
        wakeRead_ = fds[0];
        wakeWrite_ = fds[1];
    }
}

void SimulatedInstrument::closeWakePipe()
{
    if (wakeRead_ >= 0)
        ::close(wakeRead_);
    if (wakeWrite_ >= 0)
        ::close(wakeWrite_);
    wakeRead_ = wakeWrite_ = -1;
}

void SimulatedInstrument::start()
{
    // A second start while the thread runs does nothing.
    if (thread_.joinable() || !isReady())
        return;
    // The parser takes the registry's letter sets here, so handlers registered after start do not
    // change how frames are split.
    parser_.setUnframedLetters(registry_.unframedLetters());
    parser_.setUnframedPayloads(registry_.unframedPayloads());
    parser_.setSingleByteLetters(registry_.singleByteLetters());
    parser_.setCapitalCheckLetters(registry_.capitalCheckLetters());
    thread_ = std::thread([this] { run(); });
}

void SimulatedInstrument::stop()
{
    if (!thread_.joinable())
        return;
    const char byte = 1;
    // The byte stays in the pipe, so every later wait of the thread sees it too.
    [[maybe_unused]] const ssize_t n = ::write(wakeWrite_, &byte, 1);
    thread_.join();
}

void SimulatedInstrument::hangUp()
{
    // Joining first keeps the thread from writing to the line as it drops or from reading hungUp_
    // as it changes.
    stop();
    pty_.hangUp();
    hungUp_ = true;
}

bool SimulatedInstrument::plugBackIn()
{
    stop();
    // A stop leaves its byte in the pipe for good: the new thread needs a quiet one.
    closeWakePipe();
    openWakePipe();
    // On failure no thread runs and the pipe is already fresh, so a later plugBackIn can try
    // again.
    if (!pty_.plugIn())
        return false;
    ::fcntl(pty_.masterFd(), F_SETFL, ::fcntl(pty_.masterFd(), F_GETFL) | O_NONBLOCK);
    // Whatever was half received on the old line went with it.
    parser_ = FrameParser();
    // A command left unanswered on the old line is forgotten, so a NoAnswerOnFirstAttempt fault
    // swallows the first try on the new line again.
    unanswered_.reset();
    hungUp_ = false;
    start();
    return isReady();
}

bool SimulatedInstrument::stopRequested() const
{
    pollfd p{wakeRead_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

bool SimulatedInstrument::waitUntil(SteadyTime until) const
{
    pollfd p{wakeRead_, POLLIN, 0};
    for (;;) {
        // The time left is worked out again on each round, so a wait restarted after EINTR still
        // ends at `until`.
        const auto left = until - std::chrono::steady_clock::now();
        if (left <= std::chrono::nanoseconds(0))
            return !stopRequested();
        const timespec t = toTimespec(left);
        const int r = ::ppoll(&p, 1, &t, nullptr);
        // Any event on the wake pipe means a stop.
        if (r > 0)
            return false;
        if (r == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

void SimulatedInstrument::run()
{
    char buffer[4096];
    for (;;) {
        pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {pty_.masterFd(), POLLIN, 0}};
        // After a drop only the wake pipe is watched, so the thread just waits for a stop.
        const nfds_t count = hungUp_ ? 1 : 2;
        if (::poll(fds, count, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // A stop wins over data that arrived at the same moment.
        if (fds[0].revents)
            return;
        if (count < 2 || !fds[1].revents)
            continue;
        const ssize_t n = ::read(pty_.masterFd(), buffer, sizeof buffer);
        if (n <= 0) {
            // Nothing readable although poll said so (no program on the line): do not spin.
            if (!waitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(10)))
                return;
            continue;
        }
        std::vector<SimCommand> commands = parser_.feed(QByteArray(buffer, static_cast<qsizetype>(n)));
        {
            std::lock_guard lock(mutex_);
            // Rejected frames add up over reads until resetCounts.
            rejected_ += parser_.takeRejected();
        }
        for (const SimCommand& c : commands) {
            handle(c);
            // Once a command has dropped the line, or a stop has come, the rest of the commands
            // from that read are not handled.
            if (hungUp_ || stopRequested())
                break;
        }
        if (stopRequested())
            return;
    }
}

std::vector<SimulatedInstrument::FaultInForce> SimulatedInstrument::faultsFor(const SimCommand& command) const
{
    std::vector<FaultInForce> hurting;
    for (const FaultInForce& f : faults_) {
        // A times of 0 never runs out; with times 2, the fault is spent once it has fired twice.
        const bool spent = f.fault.times > 0 && f.fired >= f.fault.times;
        if (!spent && faultApplies(f.fault, command.letter, command.a, command.b))
            hurting.push_back(f);
    }
    return hurting;
}

void SimulatedInstrument::fire(const FaultInForce& fault, quint8 letter)
{
    std::lock_guard lock(mutex_);
    // fired_ feeds faultCount. The per-fault counter is found by id because faultsFor handed out
    // copies.
    ++fired_[{fault.fault.kind, letter}];
    for (FaultInForce& f : faults_) {
        if (f.id == fault.id)
            ++f.fired;
    }
}

void SimulatedInstrument::handle(const SimCommand& command)
{
    std::vector<FaultInForce> faults;
    {
        std::lock_guard lock(mutex_);
        ++counts_[command.letter];
        log_.push_back(command);
        logTimes_.push_back(time_->now());
        // Faults are picked under the same lock as the log, so one added later does not reach this
        // command.
        faults = faultsFor(command);
    }
    // A waiter for the command count wakes once the command has had its effect
    // on the state, so it never reads the state one command early.
    const auto settle = [this] {
        {
            std::lock_guard lock(mutex_);
            ++settled_;
        }
        received_.notify_all();
    };

    // The faults that keep the command from being answered at all.
    for (const FaultInForce& f : faults) {
        switch (f.fault.kind) {
        case FaultKind::Silent:
            fire(f, command.letter);
            settle();
            return;
        case FaultKind::HangUp:
            fire(f, command.letter);
            pty_.hangUp();
            hungUp_ = true;
            settle();
            return;
        // The first command is swallowed and kept; an identical repeat clears it and gets its
        // answer. A different command in between is swallowed too and takes the kept one's place.
        case FaultKind::NoAnswerOnFirstAttempt:
            if (unanswered_ != command) {
                fire(f, command.letter);
                unanswered_ = command;
                settle();
                return;
            }
            unanswered_.reset();
            break;
        default:
            break;
        }
    }

    QByteArray reply;
    {
        std::lock_guard lock(mutex_);
        // A letter with no handler gives an empty reply, and nothing is sent for it.
        const CommandHandler* handler =
            command.framed ? registry_.find(command.letter) : registry_.findUnframed(command.letter);
        // The handler sees the instrument clock as it reads at this command.
        state_.now = time_->now();
        if (handler)
            reply = (*handler)(command, state_);
    }
    // Settling comes before the reply goes out, so a waiter may see the new state before the
    // program gets the answer.
    settle();
    for (const FaultInForce& f : faults) {
        // A fault counts as fired only when spoilsReply says it changes this reply.
        if (spoilsReply(f.fault, reply)) {
            reply = spoilReply(f.fault, reply);
            fire(f, command.letter);
        }
    }
    // With an empty reply, Late, HeldReply and HangUpMidReply faults do not fire.
    if (reply.isEmpty())
        return;
    for (const FaultInForce& f : faults) {
        if (f.fault.kind != FaultKind::Late)
            continue;
        fire(f, command.letter);
        // Late delays add up: two Late faults of 100 ms delay the reply 200 ms.
        if (!waitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(f.fault.delayMs)))
            return;
    }
    for (const FaultInForce& f : faults) {
        if (f.fault.kind != FaultKind::HeldReply)
            continue;
        fire(f, command.letter);
        // A stop while held ends handling without sending the reply.
        if (!holdReply())
            return;
    }
    for (const FaultInForce& f : faults) {
        if (f.fault.kind != FaultKind::HangUpMidReply)
            continue;
        fire(f, command.letter);
        // The half that went out reaches the program before the line drops.
        if (sendPaced(reply.left(reply.size() / 2)))
            waitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(kMidReplyHangUpDelayMs));
        // The line drops even if sending the half failed; the return makes the first
        // HangUpMidReply fault the only one that acts. A 7-byte reply sends 3 bytes.
        pty_.hangUp();
        hungUp_ = true;
        return;
    }
    sendPaced(reply);
}

bool SimulatedInstrument::holdReply()
{
    int held = 0;
    {
        std::lock_guard lock(mutex_);
        // Each hold takes the next number. releaseHeldReplies sets released_ to the count held so
        // far, so a hold taken afterwards waits again.
        held = ++held_;
    }
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (released_ >= held)
                return true;
        }
        // Nothing signals a release, so the hold looks again every kHoldPollMs.
        if (!waitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(kHoldPollMs)))
            return false;
    }
}

bool SimulatedInstrument::holdsReply() const
{
    std::lock_guard lock(mutex_);
    return released_ < held_;
}

void SimulatedInstrument::releaseHeldReplies()
{
    std::lock_guard lock(mutex_);
    released_ = held_;
}

bool SimulatedInstrument::sendPaced(const QByteArray& reply)
{
    int baud = 0;
    {
        std::lock_guard lock(mutex_);
        baud = pacingBaud_;
    }
    if (baud <= 0)
        return writeAll(reply.constData(), static_cast<size_t>(reply.size()));
    // Ten bits a byte on the line: start, eight data bits, stop.
    const auto start = std::chrono::steady_clock::now();
    // At 9600 baud this comes to 1041666 ns a byte.
    const std::chrono::nanoseconds perByte(10'000'000'000LL / baud);
    for (qsizetype i = 0; i < reply.size(); ++i) {
        // Each byte's deadline counts from the start, so time spent writing does not pile up.
        if (!waitUntil(start + perByte * (i + 1)) || !writeAll(reply.constData() + i, 1))
            return false;
    }
    return true;
}

bool SimulatedInstrument::writeAll(const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(pty_.masterFd(), data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<size_t>(n);
            continue;
        }
        // A write of 0 bytes, EAGAIN or EINTR falls through to wait until the line takes more.
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {pty_.masterFd(), POLLOUT, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return false;
        // A stop abandons the rest of the reply.
        if (fds[0].revents)
            return false;
    }
    return true;
}

InstrumentState SimulatedInstrument::state() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

void SimulatedInstrument::updateState(const std::function<void(InstrumentState&)>& change)
{
    std::lock_guard lock(mutex_);
    change(state_);
}

void SimulatedInstrument::setSerialNumber(int serialNumber)
{
    updateState([serialNumber](InstrumentState& s) { s.serialNumber = serialNumber; });
}

void SimulatedInstrument::setFault(const Fault& fault)
{
    {
        std::lock_guard lock(mutex_);
        faults_.clear();
    }
    addFault(fault);
}

void SimulatedInstrument::addFault(const Fault& fault)
{
    if (fault.kind == FaultKind::None)
        return;
    std::lock_guard lock(mutex_);
    // Ids keep rising and are never reused, so fire() never counts a firing on a fault added
    // later.
    faults_.push_back({fault, 0, nextFaultId_++});
}

int SimulatedInstrument::faultCount(FaultKind kind, char letter) const
{
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& [key, fired] : fired_) {
        // A letter of 0 sums the counts over all letters.
        if (key.first == kind && (letter == 0 || key.second == static_cast<quint8>(letter)))
            count += fired;
    }
    return count;
}

void SimulatedInstrument::setTimeSource(std::shared_ptr<const SimTimeSource> source)
{
    std::lock_guard lock(mutex_);
    // A null source brings back the steady clock.
    time_ = source ? std::move(source) : std::make_shared<SteadyTimeSource>();
    // The new clock counts from elsewhere: the stage goes on from here.
    state_.stage.updatedAt.reset();
}

void SimulatedInstrument::setPacing(int baudRate)
{
    std::lock_guard lock(mutex_);
    pacingBaud_ = baudRate;
}

int SimulatedInstrument::commandCount(char letter) const
{
    std::lock_guard lock(mutex_);
    const auto it = counts_.find(static_cast<quint8>(letter));
    return it == counts_.end() ? 0 : it->second;
}

int SimulatedInstrument::totalCommandCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(log_.size());
}

int SimulatedInstrument::rejectedFrameCount() const
{
    std::lock_guard lock(mutex_);
    return rejected_;
}

std::vector<SimCommand> SimulatedInstrument::receivedCommands() const
{
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<SimTimeSource::Time> SimulatedInstrument::receiptTimes() const
{
    std::lock_guard lock(mutex_);
    return logTimes_;
}

void SimulatedInstrument::resetCounts()
{
    std::lock_guard lock(mutex_);
    counts_.clear();
    log_.clear();
    logTimes_.clear();
    // Resetting settled_ with the log makes waitForCommandCount count from here; the hold counters
    // are kept.
    settled_ = 0;
    rejected_ = 0;
    fired_.clear();
}

bool SimulatedInstrument::waitForCommandCount(int total, int timeoutMs) const
{
    std::unique_lock lock(mutex_);
    // The wait is on settled_, not on the log size, so it returns only once the command has taken
    // effect. On time-out, wait_for returns the predicate's value.
    return received_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return settled_ >= total; });
}
