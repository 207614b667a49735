// Generated files of the two kinds for the tests of their conversion in
// blocks: values at every tenth of a degree (and every hundredth of a
// second), at 0 and 360 and at i = 0 and 180, blank fields but their
// points, lines without points, lines past column 78, headers, blank lines,
// and LF and CR LF line ends.
#pragma once

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace eqconv::test_files {

// A summary orbit file of a header and `n` lines.
inline std::string generated_summary(std::size_t n, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::string text = "ID     DATE     TIME   Co.Rad(1950)  SD   VG    a     e     q\r\n";
    const auto tenth = [&](int low, int high) {
        const int kind = static_cast<int>(random() % 12);
        char t[16];
        if (kind == 0) return std::string("   0.0");
        if (kind == 2) return std::string("    .0");  // blanks for the whole degrees: 0
        // The top of the range (360, 90, 180), or any tenth in it.
        const int units =
            kind == 1 ? high : low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low + 1));
        std::snprintf(t, sizeof t, "%6.1f", units / 10.0);
        return std::string(t);
    };
    for (std::size_t k = 0; k < n; ++k) {
        std::string line = "XVNP" + std::to_string(10 + k % 90) + " 19921230 180111";
        const int shape = static_cast<int>(k % 7);
        line += shape == 1 ? std::string(12, ' ') : tenth(0, 3600) + tenth(-900, 900);
        line += " 2.3 58.0 1.04 0.119 0.921";
        if (shape != 2) {
            const int i_kind = static_cast<int>(random() % 8);
            const std::string incl = i_kind == 0 ? "   0.0" : i_kind == 1 ? " 180.0" : tenth(0, 1800);
            line += tenth(0, 3600) + tenth(0, 3600) + incl;
        }
        if (shape == 3) line += " beyond column 78";
        text += line + (k % 3 == 0 ? "\n" : "\r\n");
        if (k % 97 == 0) text += "\r\n";
    }
    return text;
}

// A WQF data file of a header and `n` lines.
inline std::string generated_wqf(std::size_t n, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::string text = "WQF data file, equinox 1950.0\r\n";
    for (std::size_t k = 0; k < n; ++k) {
        char t[96];
        const auto r = [&](unsigned m) { return static_cast<unsigned>(random() % m); };
        const unsigned shape = static_cast<unsigned>(k % 9);
        if (shape == 0) {
            text += "a line of words without points\r\n";
            continue;
        }
        const unsigned h = shape == 1 ? 0 : r(24), m = shape == 1 ? 0 : r(60);
        const double s = shape == 1 ? 0.0 : r(6000) / 100.0;
        const char sign = r(2) ? '-' : (r(2) ? '+' : ' ');
        const unsigned d = shape == 2 ? 0 : r(90), am = r(60);
        const double as = r(6000) / 100.0;
        std::snprintf(t, sizeof t, "%06u%2u%3u%6.2f    %c%2u%3u%6.2f  meteor %u.%u mag", static_cast<unsigned>(k % 1000000),
                      h, m, s, sign, d, am, as, r(6), r(10));
        std::string line = t;
        if (shape == 3) line.replace(6, 5, "     ");  // blank hours and minutes: 0
        text += line + (k % 2 == 0 ? "\n" : "\r\n");
    }
    return text;
}

// Lines refused: a bad field of each group, a declination the strict
// checks refuse (the third; the dialogue converts it), a "(2000)" label.
inline std::vector<std::string> summary_bad_lines() {
    return {
        "XVNP11 19921230 180111 19x.4  14.8 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143.4\r\n",
        "XVNP11 19921230 180111 192.4  14.8 2.3 58.0 1.04 0.119 0.921 246.3 278.7 14-.4\r\n",
        "XVNP11 19921230 180111 192.4 914.8 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143.4\r\n",
        "ID     DATE     TIME   Co.Rad(2000)  SD   VG    a     e     q\r\n",
    };
}

// Lines refused: bad minutes of time, bad seconds of arc, seconds of time
// the strict checks refuse (the third; the dialogue converts them).
inline std::vector<std::string> wqf_bad_lines() {
    return {
        "000003 3 1x  7.80     20 10 18.00  meteor 0.5 mag\r\n",
        "000003 3 13  7.80     20 10 18.0x  meteor 0.5 mag\r\n",
        "000003 3 13 77.80     20 10 18.00  meteor 0.5 mag\r\n",
    };
}

// The first `n` lines of `text`.
inline std::string first_lines(const std::string& text, std::size_t n) {
    std::size_t at = 0;
    for (std::size_t k = 0; k < n; ++k) at = text.find('\n', at) + 1;
    return text.substr(0, at);
}

}  // namespace eqconv::test_files
