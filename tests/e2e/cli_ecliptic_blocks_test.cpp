// sollong and elements through the real program against the conversion one
// line at a time (one_line_reference.hpp): each line read by the strict
// scanner, turned by EclipticTransform's scalar solar_longitude or elements
// and written with the dialogue's Fw.d writer.  The bytes written, the
// message of a faulty line and the lines written before it must be the
// same, on generated inputs: random values, values whose result lies at or
// within 2e-12 of a rounding boundary of the digits asked for (found by
// turning such a result back), near 0 and 360, orbits near i = 0 and 180,
// on every route and with every number of digits.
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

struct Route {
    const char* from;
    const char* to;
};
constexpr Route routes[] = {{"1950", "2000"},          {"2000", "1950"},       {"B1950", "J2000"},
                            {"J2000", "B1950"},        {"J2000", "2026-12-14"}, {"B1950", "2026-12-14"},
                            {"2026-12-14", "B1950"},   {"J2000", "J2000"},      {"2026-12-14", "J1850"}};

// Neither command refuses an annotation that begins with a number.
const char* const annotations[] = {"", " M 1234", "\tVega", " 45 a number", " x\r", " -word", " #5"};

std::vector<std::string> arguments(const char* command, const Route& route, int digits) {
    return {command, "--from", route.from, "--to", route.to, "--digits", std::to_string(digits)};
}

Result longitudes_one_at_a_time(const EclipticTransform& transform, int digits, const std::string& input) {
    return one_line_at_a_time(input, [&](const std::string& record, std::size_t& end) {
        return circle(transform.solar_longitude(convert::read_longitude(record, end)), digits);
    });
}

Result orbits_one_at_a_time(const EclipticTransform& transform, int digits, const std::string& input) {
    return one_line_at_a_time(input, [&](const std::string& record, std::size_t& end) {
        const OrbitAngles o = transform.elements(convert::read_orbit(record, end));
        return circle(o.omega_deg, digits) + " " + circle(o.node_deg, digits) + " " + fixed(o.incl_deg, digits);
    });
}

// A value within [0, 360).
double on_circle(double v) {
    v = std::fmod(v, 360.0);
    return v < 0.0 ? v + 360.0 : v;
}

// k + 1/2 units of `unit` near `v`, nudged by up to 2e-12.
double boundary_near(double v, double unit, std::mt19937_64& random) {
    return (std::floor(v / unit) + 0.5) * unit + (static_cast<int>(random() % 5) - 2) * 1e-12;
}

// A value written exactly: to the nearest 1e-13, or with 17 significant
// digits (an exponent for the smallest, which the strict scanner reads).
std::string exact_text(double v, std::mt19937_64& random) {
    char t[48];
    std::snprintf(t, sizeof t, random() % 2 ? "%.13f" : "%.17g", v);
    return t;
}

class Corpus {
public:
    explicit Corpus(std::mt19937_64& random) : random_(random) {}
    double unit() { return uniform_(random_); }
    // `values` and an annotation, as one line.
    void line(const std::string& values) {
        text_ += values + annotations[random_() % std::size(annotations)] + "\n";
    }
    // Lines the blocks leave to the strict scanner or copy, and the lines
    // around them.
    void add(const std::string& lines) { text_ += lines; }
    const std::string& text() const { return text_; }

private:
    std::mt19937_64& random_;
    std::uniform_real_distribution<double> uniform_{0.0, 1.0};
    std::string text_ = "# generated\n\n";
};

// Solar longitudes: random, at and beside the boundaries of `digits`, near
// 0 and 360.  The longitude whose result is a boundary is found by turning
// the boundary back and then correcting by the forward turn (the way back
// drops the latitude, so is not the inverse to the last digit).
std::string longitude_corpus(const Route& route, int digits, std::mt19937_64& random) {
    const EclipticTransform forward(parse_epoch(route.from), parse_epoch(route.to));
    const EclipticTransform back(parse_epoch(route.to), parse_epoch(route.from));
    Corpus c(random);
    const double unit = std::pow(10.0, -digits);
    for (int k = 0; k < 300; ++k) c.line(degrees_text(c.unit() * 360.0, static_cast<int>(random() % 14)));
    for (int k = 0; k < 400; ++k) {
        const double target = k % 4 == 0 ? on_circle((c.unit() - 0.5) * 4.0 * unit)
                                         : boundary_near(c.unit() * 360.0, unit, random);
        double l = back.solar_longitude(target);
        for (int n = 0; n < 4; ++n)
            l = on_circle(l + std::remainder(target - forward.solar_longitude(l), 360.0));
        c.line(exact_text(l, random));
    }
    for (const char* edge : {"0", "360", "359.99999999999", "0.00000000001", "-0", "+12.5", "5.", ".5", "180"})
        c.line(edge);
    c.add("1.5e2 exponent\n123.4\t\n   \n\t# indented comment\n");
    for (int k = 0; k < 50; ++k) c.line(degrees_text(c.unit() * 360.0, 6));
    return c.text();
}

// Orbits: random, one of omega, Omega and i at or beside a boundary of
// `digits`, omega or Omega near 0 and 360, i near 0, 180 and the margin of
// a degree from them; each found by turning the orbit wanted back.
std::string orbit_corpus(const Route& route, int digits, std::mt19937_64& random) {
    const EclipticTransform back(parse_epoch(route.to), parse_epoch(route.from));
    Corpus c(random);
    const double unit = std::pow(10.0, -digits);
    const auto random_line = [&](int decimals) {
        c.line(degrees_text(c.unit() * 360.0, decimals) + " " + degrees_text(c.unit() * 360.0, decimals) + " " +
               degrees_text(c.unit() * 180.0, decimals));
    };
    for (int k = 0; k < 300; ++k) random_line(static_cast<int>(random() % 14));
    for (int k = 0; k < 480; ++k) {
        double t[3] = {c.unit() * 360.0, c.unit() * 360.0, c.unit() * 180.0};
        switch (k % 8) {
        case 0: case 1: case 2: t[k % 8] = boundary_near(t[k % 8], unit, random); break;
        case 3: case 4: t[k % 8 - 3] = on_circle((c.unit() - 0.5) * 4.0 * unit); break;
        case 5: t[2] = c.unit() * 2e-6; break;
        case 6: t[2] = 180.0 - c.unit() * 2e-6; break;
        case 7: t[2] = boundary_near(k % 16 == 7 ? 1.0 : 179.0, unit, random); break;
        }
        const OrbitAngles o = back.elements({t[0], t[1], std::clamp(t[2], 0.0, 180.0)});
        c.line(exact_text(o.omega_deg, random) + " " + exact_text(o.node_deg, random) + " " +
               exact_text(o.incl_deg, random));
    }
    for (const char* edge : {"0 0 0", "360 360 180", "0 0 180", "359.99999999999 0.00000000001 90", "-0 -0 -0",
                             "+1.5 .5 5.", "10 20 0.0000001", "10 20 179.9999999", "10 20 1", "10 20 179"})
        c.line(edge);
    c.add("1e1 20 30 exponent\n10 20 30\t\n   \n\t# indented comment\n");
    for (int k = 0; k < 50; ++k) random_line(6);
    return c.text();
}

TEST(EclipticBlocks, SollongOnEveryRouteAndNumberOfDigitsAsOneLineAtATime) {
    // The lines one at a time are turned here with this platform's libm
    // (see cli_radec_blocks_test).
    if (!posix_program()) GTEST_SKIP() << "the reference needs the program's own libm";
    std::mt19937_64 random(20261215);
    for (const Route& route : routes) {
        const EclipticTransform transform(parse_epoch(route.from), parse_epoch(route.to));
        for (int digits = 0; digits <= 12; ++digits) {
            SCOPED_TRACE(testing::Message() << route.from << " -> " << route.to << " --digits " << digits);
            const std::string input = longitude_corpus(route, digits, random);
            expect_same(arguments("sollong", route, digits), longitudes_one_at_a_time(transform, digits, input),
                        input);
        }
    }
}

TEST(EclipticBlocks, ElementsOnEveryRouteAndNumberOfDigitsAsOneLineAtATime) {
    if (!posix_program()) GTEST_SKIP() << "the reference needs the program's own libm";
    std::mt19937_64 random(20261216);
    for (const Route& route : routes) {
        const EclipticTransform transform(parse_epoch(route.from), parse_epoch(route.to));
        for (int digits = 0; digits <= 12; ++digits) {
            SCOPED_TRACE(testing::Message() << route.from << " -> " << route.to << " --digits " << digits);
            const std::string input = orbit_corpus(route, digits, random);
            expect_same(arguments("elements", route, digits), orbits_one_at_a_time(transform, digits, input), input);
        }
    }
}

// A faulty line after many good ones (more than a block, across reads of
// standard input): the lines before it written, the same message.
TEST(EclipticBlocks, AFaultAfterManyLinesLeavesTheLinesBeforeIt) {
    if (!posix_program()) GTEST_SKIP() << "standard error not reliably kept under wine";
    const Route route{"B1950", "J2000"};
    const EclipticTransform transform(parse_epoch(route.from), parse_epoch(route.to));
    std::mt19937_64 random(9);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::string long_line = "1 2 3 " + std::string(1100, 'x');
    const struct {
        const char* command;
        std::vector<std::string> faults;
        int values;
    } commands[] = {
        {"sollong", {"12,5", "361", "-1", "nan", "word", "1e999", "\xEF\xBB\xBF" "1", "1" "\r\r", long_line}, 1},
        {"elements", {"10 20", "10 20 181", "10 20 30,5", "10 -1 5", "10 20 inf", "\xEF\xBB\xBF" "1 2 3", long_line},
         3},
    };
    for (const auto& command : commands) {
        for (const std::string& fault : command.faults) {
            for (const long before : {0L, 1L, 1023L, 1024L, 1025L, 5000L}) {
                SCOPED_TRACE(testing::Message() << command.command << ": " << before << " lines, then " << fault);
                std::string input;
                for (long k = 0; k < before; ++k) {
                    for (int v = 0; v < command.values; ++v)
                        input += degrees_text(unit(random) * (v == 2 ? 180.0 : 360.0), 6) + " ";
                    input += "n" + std::to_string(k) + "\n";
                }
                input += fault + "\n1 2 3\n";
                const Result expected = command.values == 1 ? longitudes_one_at_a_time(transform, 6, input)
                                                            : orbits_one_at_a_time(transform, 6, input);
                expect_same(arguments(command.command, route, 6), expected, input);
            }
        }
    }
}

}  // namespace
}  // namespace eqconv::e2e
