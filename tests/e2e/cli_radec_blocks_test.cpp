// radec through the real program against the per-line conversion it had
// before its lines went through blocks: each line read by the strict
// scanner from records::RecordReader, turned by PositionTransform::apply
// one position at a time and written with the dialogue's Fw.d writer
// (records::put_fixed, rounding half away from zero on the exact double).
// The bytes written, the message of a faulty line and the lines written
// before it must be the same, on generated inputs: random positions in
// every written form, and positions whose result lies at or next to a
// rounding boundary of the digits asked for (found by turning such a
// result back), near the poles and near alpha 0 and 360, on every route,
// in both output forms, with every number of digits.
#include "one_line_reference.hpp"

#include "convert/value_lines.hpp"
#include "eqconv/frames.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace eqconv::e2e {
namespace {

using convert::PositionForm;

// Seconds rounded once, then split into hh:mm:ss.s; `wrap` 24 or none.
std::string sexagesimal(double seconds, int decimals, long wrap, bool& zero) {
    const std::string rounded = fixed(seconds, decimals);
    const std::size_t point = std::min(rounded.find('.'), rounded.size());
    const long whole = std::stol(rounded.substr(0, point));
    const std::string fraction = rounded.substr(point);
    zero = whole == 0 && fraction.find_first_not_of(".0") == std::string::npos;
    long units = whole / 3600;
    if (wrap != 0 && units >= wrap) units -= wrap;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", units, whole / 60 % 60, whole % 60);
    return text + fraction;
}

std::string written(RaDec p, bool hms, int digits) {
    if (hms) {
        bool zero = false;
        const std::string alpha = sexagesimal(p.ra_deg * 240.0, std::max(digits - 2, 0), 24, zero);
        const std::string delta = sexagesimal(std::fabs(p.dec_deg) * 3600.0, std::max(digits - 3, 0), 0, zero);
        return alpha + " " + (p.dec_deg < 0.0 && !zero ? "-" : "+") + delta;
    }
    return circle(p.ra_deg, digits) + " " + fixed(p.dec_deg, digits);
}

// The conversion one line at a time.
Result one_line_at_a_time(const PositionTransform& transform, PositionForm form, bool hms, int digits,
                          const std::string& input) {
    return e2e::one_line_at_a_time(input, [&](const std::string& record, std::size_t& end) {
        const RaDec p = transform.apply(convert::read_position(record, form, end));
        convert::refuse_numeric_annotation(record, end,
                                       form == PositionForm::sexagesimal
                                           ? "put a word first to keep a number in the annotation"
                                           : "for h m s and d m s separated by blanks use '--in=hms'; put a "
                                             "word first to keep a number in the annotation");
        return written(p, hms, digits);
    });
}

struct Route {
    const char* from;
    const char* to;
};
constexpr Route routes[] = {{"1950", "2000"},       {"1900", "2100"},         {"B1950", "J2000"},
                            {"J2000", "B1950"},     {"J2000", "2026-12-14"},  {"B1950", "2026-12-14"},
                            {"2026-12-14", "B1950"}, {"J2000", "J2000"},      {"2026-12-14", "J1850"}};

// h:m:s or d:m:s with colons, from a value in hours or degrees.
std::string colon_text(double v, bool sign, int decimals, std::mt19937_64& random) {
    const bool negative = v < 0;
    v = std::fabs(v);
    const long whole = static_cast<long>(v);
    const double minutes = (v - whole) * 60.0;
    const long m = std::min(59L, static_cast<long>(minutes));
    double s = std::min((minutes - m) * 60.0, 59.99);
    std::string t = sign ? (negative ? "-" : "+") : "";
    char text[64];
    if (random() % 8 == 0) {
        std::snprintf(text, sizeof text, "%02ld:%02ld", whole, m);
    } else {
        const double step = std::pow(10.0, -decimals);
        s = std::floor(s / step) * step;
        std::snprintf(text, sizeof text, "%02ld:%02ld:%0*.*f", whole, m, decimals ? decimals + 3 : 2, decimals, s);
    }
    return t + text;
}

const char* const annotations[] = {"", " M 1234", "\tVega", "  two  blanks", " x\r", " -word", " #5"};

// A corpus for one run: random positions, exact ties of the input
// (n / 2^k is half-way at k - 1 digits), and positions whose result lies
// near a rounding boundary of `digits` in the form written, near a pole or
// near alpha 0 and 360, found by turning such a result back.
std::string corpus(const Route& route, PositionForm form, bool hms, int digits, std::mt19937_64& random) {
    const eqconv::PositionTransform back(parse_epoch(route.to), parse_epoch(route.from));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::string in = "# generated\n\n";
    const auto annotation = [&] { return std::string(annotations[random() % std::size(annotations)]); };
    const auto line = [&](double alpha, double delta) {
        alpha = std::clamp(alpha, 0.0, 360.0);
        delta = std::clamp(delta, -90.0, 90.0);
        const int decimals = static_cast<int>(random() % 14);
        const bool colons = form != PositionForm::degrees && random() % 4 == 0;
        if (colons)
            in += colon_text(alpha / 15.0, false, decimals % 6, random) + " " +
                  colon_text(delta, true, decimals % 6, random);
        else if (form == PositionForm::sexagesimal)
            in += colon_text(alpha / 15.0, false, 2, random) + " " + colon_text(delta, true, 1, random);
        else
            in += degrees_text(alpha, decimals) + " " + degrees_text(delta, decimals);
        in += annotation() + "\n";
    };
    // Both ways of writing a value exactly: with 13 decimals (to the
    // nearest 1e-13) and with 17 significant digits.
    const auto exact_line = [&](double alpha, double delta) {
        char t[96];
        if (random() % 2)
            std::snprintf(t, sizeof t, "%.13f %.13f", alpha, delta);
        else
            std::snprintf(t, sizeof t, "%.17g %.17g", alpha, delta);
        if (form == PositionForm::sexagesimal || std::string_view(t).find('e') != std::string_view::npos) return;
        in += t + annotation() + "\n";
    };
    for (int k = 0; k < 400; ++k) line(unit(random) * 360.0, unit(random) * 180.0 - 90.0);
    // Results at or within a few 1e-12 of a boundary: k + 1/2 units of the
    // last digit written, in alpha and in delta.
    const int alpha_decimals = hms ? std::max(digits - 2, 0) : digits;
    const int delta_decimals = hms ? std::max(digits - 3, 0) : digits;
    const double alpha_unit = std::pow(10.0, -alpha_decimals) / (hms ? 240.0 : 1.0);
    const double delta_unit = std::pow(10.0, -delta_decimals) / (hms ? 3600.0 : 1.0);
    for (int k = 0; k < 400; ++k) {
        const double nudge = (static_cast<int>(random() % 5) - 2) * 1e-12;
        double alpha = (std::floor(unit(random) * 360.0 / alpha_unit) + 0.5) * alpha_unit + nudge;
        double delta = (std::floor((unit(random) * 180.0 - 90.0) / delta_unit) + 0.5) * delta_unit + nudge;
        if (k % 4 == 1) delta = (k % 8 == 1 ? 1 : -1) * (90.0 - unit(random) * 0.6);  // near a pole
        if (k % 4 == 2) alpha = std::fmod(360.0 + (unit(random) - 0.5) * 4.0 * alpha_unit, 360.0);
        if (k % 4 == 3) delta = (k % 8 == 3 ? 0.5 : -0.5) * delta_unit + nudge;
        const RaDec p = back.apply({std::clamp(alpha, 0.0, 360.0), std::clamp(delta, -90.0, 90.0)});
        exact_line(p.ra_deg, p.dec_deg);
    }
    // Exact ties of the values given, and the edges of the ranges.
    for (int k = 1; k <= 13; ++k) {
        const double half = std::ldexp(static_cast<double>(2 * (random() % 1000) + 1), -k);
        exact_line(std::fmod(half * 7.0, 360.0), std::fmod(half, 90.0));
        exact_line(std::fmod(half * 3.0, 360.0), -std::fmod(half, 90.0));
    }
    for (const char* edge : {"0 0", "360 0", "0 90", "360 -90", "359.99999999999 89.99999999999",
                             "0.00000000001 -89.99999999999", "180 -0", "+12.5 +30.25", "-0 -0.0", "5. .5"})
        if (form != PositionForm::sexagesimal) in += std::string(edge) + annotation() + "\n";
    // Lines the blocks leave to the strict scanner, read all the same.
    if (form == PositionForm::sexagesimal) in += "12 30 45.25 -05 15 45.2 Perseids\n";
    if (form != PositionForm::sexagesimal) in += "1.5e2 -3E1 exponents\n123.4 12.3 a\t\n";
    in += "   \n\t# indented comment\n";
    for (int k = 0; k < 50; ++k) line(unit(random) * 360.0, unit(random) * 180.0 - 90.0);
    return in;
}

std::vector<std::string> arguments(const Route& route, PositionForm form, bool hms, int digits) {
    std::vector<std::string> args = {"radec", "--from", route.from, "--to", route.to, "--digits",
                                     std::to_string(digits)};
    if (hms) args.push_back("--out=hms");
    if (form == PositionForm::degrees) args.push_back("--in=deg");
    if (form == PositionForm::sexagesimal) args.push_back("--in=hms");
    return args;
}

TEST(RadecBlocks, EveryRouteFormAndNumberOfDigitsAsOneLineAtATime) {
    // The lines one at a time are turned here, with this platform's sin,
    // cos and atan2; a program built for another (the Windows build under
    // wine) has a libm of its own, an ulp away, and these lines are chosen
    // at the ties where an ulp shows.
    if (!posix_program()) GTEST_SKIP() << "the reference needs the program's own libm";
    std::mt19937_64 random(20261214);
    for (const Route& route : routes) {
        const PositionTransform transform(parse_epoch(route.from), parse_epoch(route.to));
        for (int digits = 0; digits <= 12; ++digits) {
            for (const bool hms : {false, true}) {
                const PositionForm form = digits % 3 == 0   ? PositionForm::automatic
                                          : digits % 3 == 1 ? PositionForm::degrees
                                                            : PositionForm::sexagesimal;
                for (const PositionForm f : {PositionForm::automatic, form}) {
                    if (f == PositionForm::automatic && form == PositionForm::automatic && hms) continue;
                    const std::vector<std::string> args = arguments(route, f, hms, digits);
                    SCOPED_TRACE(testing::Message() << route.from << " -> " << route.to << " --digits " << digits
                                                    << (hms ? " --out=hms" : "") << " form " << static_cast<int>(f));
                    const std::string input = corpus(route, f, hms, digits, random);
                    expect_same(args, one_line_at_a_time(transform, f, hms, digits, input), input);
                }
            }
        }
    }
}

// A faulty line after many good ones (more than a block, across reads of
// standard input): the lines before it written, the same message.
TEST(RadecBlocks, AFaultAfterManyLinesLeavesTheLinesBeforeIt) {
    // Under wine one of these 156 runs once came back with the exit status
    // of the fault but no standard error, which did not happen again by
    // hand; the messages themselves are checked under wine by the value
    // commands' tests.
    if (!posix_program()) GTEST_SKIP() << "standard error not reliably kept under wine";
    const std::string faults[] = {"12,5 30",       "10 95",          "12:61:00 0", "123.4 12.3Vega",
                                  "1 2 3",         "\xEF\xBB\xBF" "1 2", "1 2 +5 x",   "-1 0",
                                  "24:00 0",       "1 -91",          "1 2" "\r\r", "nan 0",
                                  "1 " + std::string(1100, 'x')};
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const Route route{"B1950", "J2000"};
    const PositionTransform transform(parse_epoch(route.from), parse_epoch(route.to));
    for (const std::string& fault : faults) {
        for (const long before : {0L, 1L, 1023L, 1024L, 1025L, 5000L}) {
            SCOPED_TRACE(testing::Message() << before << " lines, then " << fault);
            std::string input;
            for (long k = 0; k < before; ++k)
                input += degrees_text(unit(random) * 360.0, 6) + " " + degrees_text(unit(random) * 180.0 - 90.0, 6) +
                         " n" + std::to_string(k) + "\n";
            input += fault + "\n1 2\n";
            for (const bool hms : {false, true})
                expect_same(arguments(route, PositionForm::automatic, hms, 6),
                            one_line_at_a_time(transform, PositionForm::automatic, hms, 6, input), input);
        }
    }
}

// Lines that straddle the reads of standard input (64 KiB), with CR LF
// ends, a last line without a line feed, a line of exactly 1024 bytes.
TEST(RadecBlocks, LinesAcrossReadsAsTheRecordReaderCutsThem) {
    const Route route{"J2000", "2026-12-14"};
    const PositionTransform transform(parse_epoch(route.from), parse_epoch(route.to));
    for (const std::size_t width : {17u, 100u, 1000u, 1024u}) {
        SCOPED_TRACE(width);
        std::string input;
        for (int k = 0; input.size() < 300000; ++k) {
            std::string line = degrees_text(k % 360 + 0.25, 4) + " " + degrees_text(k % 180 - 89.5, 5) + " a";
            line.resize(std::max(line.size(), width), 'z');
            input += line + (k % 3 ? "\r\n" : "\n");
        }
        input += "1 2 last";
        expect_same(arguments(route, PositionForm::automatic, false, 6),
                    one_line_at_a_time(transform, PositionForm::automatic, false, 6, input), input);
    }
}

}  // namespace
}  // namespace eqconv::e2e
