/*
 * Turns the exception being handled into one line of text, by rethrowing it and formatting the
 * caught message into the caller's buffer.
 */
#include "failure_report.hpp"

#include "eqconv/errors.hpp"

#include <cstdio>
#include <exception>
#include <new>

namespace eqconv {

void report_failure(std::span<char> report, const char* end) noexcept {
    const auto say = [&](const char* prefix, const char* what) {
        std::snprintf(report.data(), report.size(), "eqconv: %s%s%s", prefix, what, end);
    };
    try {
        // With no exception being handled, this calls std::terminate.
        throw;
    } catch (const Error& e) {
        say("", e.what());
    } catch (const std::bad_alloc&) {
        say("", "out of memory");
    } catch (const std::exception& e) {
        say("internal error: ", e.what());
    } catch (...) {
        say("internal error", "");
    }
}

}  // namespace eqconv
