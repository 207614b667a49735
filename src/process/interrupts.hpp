// Temporary files removed when the run is interrupted: on SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1 or SIGUSR2 (Ctrl+C, kill, a
// closed terminal or pipe, a timer) the handler removes every temporary
// output registered at that moment, then the process ends by the
// same signal, as it would have without the handler, so that the shell sees
// how it ended.  Targets are never touched: they keep what they held.
// SIGXFSZ is ignored meanwhile, so that a file-size limit (ulimit -f) is a
// write error like a full disk, reported, with the temporary removed.
//
// The handler does nothing but unlink names stored before (relative to
// their folder's descriptor) and end the
// process, which is safe in a signal handler.  The list it walks is changed
// only while the signals are held back (SignalsHeld), so it never sees it
// half changed.  On Windows Ctrl+C runs the handler in a thread of its own,
// and signals cannot be held: there the removal is a best effort.
#pragma once

#include <string>

#ifndef _WIN32
#include <signal.h>
#endif

namespace eqconv::process {

// Installs the handlers for its lifetime and puts the previous ones back at
// the end.  Only signals left to their default action are taken: one that
// is ignored (nohup) stays ignored, and one that already has a handler (a
// program that embeds this code and keeps a timer of its own) keeps it.
class InterruptCleanup {
public:
    InterruptCleanup();
    ~InterruptCleanup();
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;
};

// Holds those signals back for its lifetime; one that arrives
// meanwhile is handled when it ends.  Nested holds are fine.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

#ifndef _WIN32
private:
    sigset_t saved_;  // the signal mask before
#endif
};

// A temporary file removed by the handler while this lives: `name` in the
// folder `folder` (as files::platform::remove_from_signal_handler takes
// them).  Create it, and the file, while the signals are held, so that no
// file exists unregistered.
class RemovedOnInterrupt {
public:
    RemovedOnInterrupt(int folder, std::string name);
    ~RemovedOnInterrupt();
    RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
    RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;

private:
    friend struct InterruptList;
    int folder_;
    std::string name_;
    RemovedOnInterrupt* prev_ = nullptr;
    RemovedOnInterrupt* next_ = nullptr;
};

}  // namespace eqconv::process
