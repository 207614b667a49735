#include "interrupts.hpp"

#include "files/file_system.hpp"

#include <atomic>
#include <csignal>

namespace eqconv::process {

// The registered files, newest first.  The handler only reads it; it is
// changed only while the signals are held.
struct InterruptList {
    static inline std::atomic<RemovedOnInterrupt*> head{nullptr};

    static void remove_all() noexcept {
        for (const RemovedOnInterrupt* r = head.load(); r; r = r->next_)
            files::platform::remove_from_signal_handler(r->folder_, r->name_.c_str());
    }
};

namespace {

#ifdef _WIN32
constexpr int signals[] = {SIGINT, SIGTERM, SIGBREAK};
#else
constexpr int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2};
#endif
constexpr int signal_count = sizeof signals / sizeof signals[0];

extern "C" void on_interrupt(int sig) {
    InterruptList::remove_all();
    // End by the same signal: back to the default action, raised again.
    // It is blocked while this handler runs, so it takes effect on return.
#ifdef _WIN32
    std::signal(sig, SIG_DFL);
#else
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(sig, &fallback, nullptr);
#endif
    std::raise(sig);
}

#ifdef _WIN32
using Saved = void (*)(int);
Saved previous[signal_count];
#else
using Saved = struct sigaction;
Saved previous[signal_count];
Saved previous_file_size_limit;

// A signal the process leaves to its default action (which would end it and
// strand a temporary).  One that is ignored (nohup) or already has a handler
// of its own (a program that embeds the library and keeps a timer, a fuzzer)
// is left as it is.
bool takes_default_action(const struct sigaction& a) {
    return (a.sa_flags & SA_SIGINFO) == 0 && a.sa_handler == SIG_DFL;
}

sigset_t held_set() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : signals) sigaddset(&set, s);
    return set;
}
#endif

}  // namespace

InterruptCleanup::InterruptCleanup() {
    for (int k = 0; k < signal_count; ++k) {
#ifdef _WIN32
        previous[k] = std::signal(signals[k], on_interrupt);
        if (previous[k] != SIG_DFL) std::signal(signals[k], previous[k]);
#else
        sigaction(signals[k], nullptr, &previous[k]);
        if (!takes_default_action(previous[k])) continue;
        struct sigaction action {};
        action.sa_handler = on_interrupt;
        action.sa_mask = held_set();
        sigaction(signals[k], &action, nullptr);
#endif
    }
#ifndef _WIN32
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, nullptr, &previous_file_size_limit);
    if (takes_default_action(previous_file_size_limit)) sigaction(SIGXFSZ, &ignore, nullptr);
#endif
}

InterruptCleanup::~InterruptCleanup() {
    for (int k = 0; k < signal_count; ++k) {
#ifdef _WIN32
        std::signal(signals[k], previous[k]);
#else
        sigaction(signals[k], &previous[k], nullptr);
#endif
    }
#ifndef _WIN32
    sigaction(SIGXFSZ, &previous_file_size_limit, nullptr);
#endif
}

#ifdef _WIN32
SignalsHeld::SignalsHeld() {}
SignalsHeld::~SignalsHeld() {}
#else
SignalsHeld::SignalsHeld() {
    const sigset_t set = held_set();
    sigprocmask(SIG_BLOCK, &set, &saved_);
}
SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
#endif

RemovedOnInterrupt::RemovedOnInterrupt(int folder, std::string name) : folder_(folder), name_(std::move(name)) {
    SignalsHeld held;
    next_ = InterruptList::head.load();
    if (next_) next_->prev_ = this;
    InterruptList::head.store(this);
}

RemovedOnInterrupt::~RemovedOnInterrupt() {
    SignalsHeld held;
    if (prev_)
        prev_->next_ = next_;
    else
        InterruptList::head.store(next_);
    if (next_) next_->prev_ = prev_;
}

}  // namespace eqconv::process
