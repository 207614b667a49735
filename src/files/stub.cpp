// Placeholder until the file modes land: both end the run at once.
#include "files/summary_orbit.hpp"
#include "files/wqf.hpp"

namespace eqconv {
void run_summary_orbit(textio::Io&, RunState&) {}
void run_wqf(textio::Io&, RunState&) {}
}  // namespace eqconv
