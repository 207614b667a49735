// What the tests of the value commands' blocks share: the conversion one
// line at a time, as the commands made it before their lines went through
// blocks (each line read by records::RecordReader and the strict scanner,
// turned by the scalar transform, written with the dialogue's Fw.d writer,
// records::put_fixed, rounding half away from zero on the exact double), and
// the comparison of the real program's bytes with it.
#pragma once

#include "program.hpp"

#include "convert/value_lines.hpp"
#include "eqconv/lines.hpp"
#include "eqconv/numeric_fields.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace eqconv::e2e {

// Fw.d without its padding, and without its point for 0 decimals.
inline std::string fixed(double value, int digits) {
    std::string s;
    records::put_fixed(s, value, 40, digits);
    s.erase(0, s.find_first_not_of(' '));
    if (digits == 0) s.pop_back();
    return s;
}

// An angle of the full circle: one that rounds to 360 is written as 0.
inline std::string circle(double value, int digits) {
    const std::string s = fixed(value, digits);
    return s.starts_with("360") ? fixed(0.0, digits) : s;
}

inline std::string degrees_text(double v, int decimals) {
    char t[64];
    std::snprintf(t, sizeof t, "%.*f", decimals, v);
    return t;
}

struct Result {
    std::string out;
    std::string err;
    int status = 0;
};

// The lines of `input` one at a time: `convert(record, end)` reads the
// values of a line that is not copied, sets `end` past them and returns
// their text, or throws convert::ValueError.
template <typename Convert>
Result one_line_at_a_time(const std::string& input, Convert convert) {
    StringSource source(input);
    records::RecordReader reader(source, false);
    Result r;
    std::string record;
    for (long line = 1; reader.next(record); ++line) {
        const auto fault = [&](std::size_t column, const std::string& what) {
            r.err = "eqconv: standard input:" + std::to_string(line) + ":" + std::to_string(column) + ": " + what +
                    "\n";
            r.status = 1;
            return r;
        };
        if (line == 1 && record.starts_with("\xEF\xBB\xBF"))
            return fault(1, "expected a value, found a UTF-8 byte-order mark (bytes EF BB BF): remove it");
        if (reader.last_was_cut()) return fault(1025, "expected a line of at most 1024 bytes, found a longer one");
        if (convert::is_copied_line(record)) {
            r.out += record + "\n";
            continue;
        }
        try {
            std::size_t end = 0;
            const std::string text = convert(record, end);
            r.out += text + record.substr(end) + "\n";
        } catch (const convert::ValueError& e) {
            return fault(e.column(), e.what());
        }
    }
    return r;
}

// The program's bytes, message and status against `expected`.
inline void expect_same(const std::vector<std::string>& args, const Result& expected, const std::string& input) {
    Sandbox box;
    const Run run = run_eqconv(args, input, box);
    EXPECT_EQ(run.status, expected.status);
    EXPECT_EQ(run.err, expected.err);
    ASSERT_EQ(run.out.size(), expected.out.size());
    if (run.out != expected.out) {
        std::size_t at = 0;
        while (run.out[at] == expected.out[at]) ++at;
        const std::size_t line_start = expected.out.rfind('\n', at) + 1;
        ADD_FAILURE() << "first difference in\n  "
                      << expected.out.substr(line_start, expected.out.find('\n', at) - line_start) << "\n  "
                      << run.out.substr(line_start, run.out.find('\n', at) - line_start);
    }
}

}  // namespace eqconv::e2e
