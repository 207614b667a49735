// The report of the failure that ends a run, the same on both faces.
#pragma once

#include <span>

namespace eqconv {

// Writes into `report` the line for the exception being handled:
// "eqconv: " and the what() of an eqconv::Error, "eqconv: out of memory",
// or "eqconv: internal error: ..." for a fault of the program itself;
// `end` follows it ("\n" on the command line, "" for the console, which
// ends the line itself).  Made without allocating, so that a report is made
// also when memory has run out; cut to fit `report`.  Call it only inside
// a catch block.
void report_failure(std::span<char> report, const char* end) noexcept;

}  // namespace eqconv
