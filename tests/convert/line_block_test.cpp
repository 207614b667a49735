// LineBlock with a span form that errs as much as the library allows
// (1e-11 degree): the bytes must still be those of the scalar form, line by
// line, on values whose result lies within 2e-12 of a rounding boundary.
// The transform is the identity (J2000 to J2000), so that those values are
// written directly; the error is added to the block's results alone.
#include "convert/block_kinds.hpp"
#include "convert/line_block.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace eqconv::convert {
namespace {

// `Kind` whose fast turn moves every result by up to `error`, each by its
// own amount of either sign.
template <typename Kind>
struct Erring {
    static constexpr std::size_t values = Kind::values;
    Kind kind;
    double error;

    bool read(std::string_view line, double* v, std::size_t& end) const { return kind.read(line, v, end); }
    void turn(std::span<const std::span<const double>> in, std::span<const std::span<double>> out,
              PositionTransform::Evaluation evaluation) const {
        kind.turn(in, out, evaluation);
        if (evaluation != PositionTransform::Evaluation::fast) return;
        std::uint64_t state = 12345;
        for (const std::span<double> values : out)
            for (double& v : values) {
                state = state * 6364136223846793005ull + 1442695040888963407ull;
                v += (static_cast<double>(state >> 11) * 0x1p-53 * 2.0 - 1.0) * error;
            }
    }
    char* put_if_clear(char* p, const double* v, int digits, double tolerance) const {
        return kind.put_if_clear(p, v, digits, tolerance);
    }
    void put_exact(std::string& out, const double* v, int digits) const { kind.put_exact(out, v, digits); }
};

// Lines of `values` values each: value v at or within 2e-12 of a multiple
// of step[v] and a half, within [low[v], high[v]].
std::string boundary_lines(std::size_t values, const double* low, const double* high, const double* steps) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::string text;
    for (int k = 0; k < 3000; ++k) {
        for (std::size_t v = 0; v < values; ++v) {
            const double step = steps[v];
            double x = (std::floor((low[v] + unit(random) * (high[v] - low[v])) / step) + 0.5) * step +
                       (static_cast<int>(random() % 5) - 2) * 1e-12;
            x = std::fmin(std::fmax(x, low[v]), high[v]);
            char t[40];
            std::snprintf(t, sizeof t, "%.17f ", x);
            text += t;
        }
        text += "n\n";
    }
    return text;
}

// What a LineBlock writes to: the text of its lines.
struct TextOutput {
    std::string text;
    std::string& buffer() { return text; }
    void line_done() {}
};

// The block's bytes for `text`, and the scalar form's line by line.
template <typename Kind>
void expect_exact_bytes(const Kind& kind, const std::string& text, int digits) {
    TextOutput out;
    std::string expected;
    {
        LineBlock<Kind, TextOutput> block(kind, digits, out);
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = text.find('\n', at);
            const std::string_view line(text.data() + at, end - at);
            double v[Kind::values];
            std::size_t values_end = 0;
            ASSERT_TRUE(kind.read(line, v, values_end)) << line;
            kind.put_exact(expected, v, digits);
            expected.append(line.substr(values_end));
            expected.push_back('\n');
            ASSERT_TRUE(block.take(line));
            at = end + 1;
        }
        block.finish();
    }
    ASSERT_EQ(out.text.size(), expected.size());
    EXPECT_TRUE(out.text == expected) << digits << " digits";
}

TEST(LineBlock, AnErringBlockStillWritesTheScalarBytesAtEveryBoundary) {
    const Epoch j2000 = parse_epoch("J2000");
    const PositionTransform positions(j2000, j2000);
    const EclipticTransform ecliptic(j2000, j2000);
    constexpr double error = 1e-11;
    const double circle_low[] = {0.0, 0.0, 1.0};
    const double circle_high[] = {360.0, 360.0, 179.0};
    const double position_low[] = {0.0, -90.0};
    const double position_high[] = {360.0, 90.0};
    for (int digits = 0; digits <= 12; ++digits) {
        SCOPED_TRACE(digits);
        const double unit = std::pow(10.0, -digits);
        const double units[] = {unit, unit, unit};
        // The last unit of the seconds of time and of arc, in degrees.
        const double sexagesimal_units[] = {std::pow(10.0, -std::max(digits - 2, 0)) / 240.0,
                                            std::pow(10.0, -std::max(digits - 3, 0)) / 3600.0};
        expect_exact_bytes(Erring<LongitudeKind>{{ecliptic}, error}, boundary_lines(1, circle_low, circle_high, units),
                           digits);
        expect_exact_bytes(Erring<OrbitKind>{{ecliptic}, error}, boundary_lines(3, circle_low, circle_high, units),
                           digits);
        for (const bool hms : {false, true})
            expect_exact_bytes(Erring<PositionKind>{{positions, PositionForm::degrees, hms}, error},
                               boundary_lines(2, position_low, position_high, hms ? sexagesimal_units : units),
                               digits);
    }
}

}  // namespace
}  // namespace eqconv::convert
