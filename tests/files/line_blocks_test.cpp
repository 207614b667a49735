// The two file kinds converted in blocks through the library's span forms
// against the same conversion one line at a time by the converters' own
// scalar arithmetic: the bytes written, the counts, and the refusals (their
// type and text, and the bytes written before them) must be the same.
#include "files/converters.hpp"
#include "generated_files.hpp"

#include "eqconv/elements.hpp"
#include "eqconv/errors.hpp"
#include "eqconv/frames.hpp"
#include "eqconv/precession.hpp"
#include "eqconv/rotation.hpp"
#include "eqconv/streams.hpp"
#include "files/layouts.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace eqconv::files {
namespace {

using test_files::generated_summary;
using test_files::generated_wqf;

const Epoch y1950 = decimal_year(1950.0);
const Epoch y2000 = decimal_year(2000.0);

// What a stream gave: the bytes written, the counts, and the refusal.
struct Outcome {
    std::string bytes;
    ConversionCounts counts;
    std::string error;  // the type's name and the message; empty: none
};

template <typename Converter>
Outcome run(const Converter& converter, const std::string& input, Turning turning, double margin = convert::block_tolerance,
            std::size_t chunk = static_cast<std::size_t>(-1)) {
    StringSource in(input, chunk);
    StringSink out;
    Outcome o;
    try {
        o.counts = convert_stream(in, out, converter, "input file \"in.dat\"", "in.dat", turning, margin);
    } catch (const AlreadyConvertedError& e) {
        o.error = std::string("AlreadyConvertedError: ") + e.what();
    } catch (const BadFieldError& e) {
        o.error = std::string("BadFieldError: ") + e.what() + " at " + std::to_string(e.line()) + ":" +
                  std::to_string(e.first_column());
    }
    o.bytes = out.bytes();
    return o;
}

// The refusal, if any (both ways alike).
template <typename Converter>
std::string expect_same(const Converter& converter, const std::string& input,
                        std::size_t chunk = static_cast<std::size_t>(-1)) {
    const Outcome one = run(converter, input, Turning::line_by_line, convert::block_tolerance, chunk);
    const Outcome blocks = run(converter, input, Turning::in_blocks, convert::block_tolerance, chunk);
    EXPECT_EQ(blocks.error, one.error);
    EXPECT_EQ(blocks.counts.lines, one.counts.lines);
    EXPECT_EQ(blocks.counts.converted, one.counts.converted);
    EXPECT_EQ(blocks.counts.copied, one.counts.copied);
    EXPECT_EQ(blocks.bytes.size(), one.bytes.size());
    EXPECT_TRUE(blocks.bytes == one.bytes);
    return one.error;
}

// A converter whose read gives the values of `given` (one array a line,
// from line 1) in place of those the line holds, and whose span form errs
// by up to `error` degree, each result by its own amount of either sign:
// the values of a line in a file have at most 4 decimals, too few to come
// within 2e-12 degree of a rounding boundary after the turn.
template <typename Converter>
struct Erring {
    static constexpr std::size_t values = Converter::values;
    static constexpr Field first_point_field = Converter::first_point_field;
    static constexpr std::string_view kind = Converter::kind;
    static constexpr std::string_view needed = Converter::needed;
    const Converter& converter;
    const std::vector<std::array<double, Converter::values>>& given;
    double error;

    Checks checks() const { return converter.checks(); }
    LineOutcome read(Line& line, const LinePlace& where, double* v, unsigned& groups) const {
        const LineOutcome outcome = converter.read(line, where, v, groups);
        if (groups != 0)
            for (std::size_t k = 0; k < values; ++k) v[k] = given[where.line - 1][k];
        return outcome;
    }
    void turn(std::span<const std::span<const double>> in, std::span<const std::span<double>> out) const {
        converter.turn(in, out);
        std::uint64_t state = 12345;
        for (const std::span<double> turned : out)
            for (double& v : turned) {
                state = state * 6364136223846793005ull + 1442695040888963407ull;
                v += (static_cast<double>(state >> 11) * 0x1p-53 * 2.0 - 1.0) * error;
            }
    }
    void write(Line& line, const double* v, const double* turned, unsigned groups, double margin) const {
        converter.write(line, v, turned, groups, margin);
    }
};

// A value at a multiple of `step` and a half (a rounding tie of a field
// with that last unit), or at a multiple of `step` (a boundary of a split),
// within 2e-12 of it, in [low, high].
double near_boundary(std::mt19937_64& random, double low, double high, double step, bool half) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double at = (std::floor((low + unit(random) * (high - low)) / step) + (half ? 0.5 : 0.0)) * step;
    const double x = at + (static_cast<int>(random() % 5) - 2) * 1e-12;
    return std::fmin(std::fmax(x, low), high);
}

// Lines whose points stand, for the values given by Erring.
std::string summary_lines(std::size_t n) {
    std::string text;
    for (std::size_t k = 0; k < n; ++k)
        text += "XVNP11 19921230 180111 192.4  14.8 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143.4\r\n";
    return text;
}

std::string wqf_lines(std::size_t n) {
    std::string text;
    for (std::size_t k = 0; k < n; ++k) text += "000003 3 13  7.80     20 10 18.00  meteor 0.5 mag\r\n";
    return text;
}

// The position whose image under Newcomb's rotation from `from` to `to` is
// `p` (to a few ulps): the rotation transposed.  (Newcomb's rotation from
// `to` back to `from` is not its inverse: its shortened series part from
// it by 1e-7 degree.)
RaDec before(double from, double to, RaDec p) {
    return rotate_ra_dec(transpose(newcomb_precession_matrix(from, to)), p);
}

// Orbits and radiants whose turned values lie within 2e-12 of the rounding
// ties of their fields (F6.1), found through the inverse transforms; with
// some at the wrap of the circle and near inclinations 0 and 180.
std::vector<std::array<double, 5>> summary_values(std::size_t n) {
    const EclipticTransform back_orbits(y2000, y1950);
    std::mt19937_64 random(11);
    std::vector<std::array<double, 5>> v;
    for (std::size_t k = 0; k < n; ++k) {
        const bool edge = k % 10 == 0;  // at the wrap, or near i = 0 or 180
        const double wrap = (k % 20 == 0 ? 360.0 : 0.0) + (static_cast<int>(random() % 5) - 2) * 1e-12;
        const double ra = edge ? std::fmin(std::fmax(wrap, 0.0), 360.0) : near_boundary(random, 0.0, 360.0, 0.1, true);
        const double dec = near_boundary(random, -89.0, 89.0, 0.1, true);
        const RaDec p = before(1950.0, 2000.0, {ra, dec});
        const double incl = edge ? near_boundary(random, 0.0, 2.0, 0.1, true) + (k % 20 == 0 ? 178.0 : 0.0)
                                 : near_boundary(random, 0.0, 180.0, 0.1, true);
        const OrbitAngles o = back_orbits.elements(
            {near_boundary(random, 0.0, 360.0, 0.1, true), near_boundary(random, 0.0, 360.0, 0.1, true), incl});
        v.push_back({p.ra_deg, p.dec_deg, o.omega_deg, o.node_deg, o.incl_deg});
    }
    return v;
}

// Positions whose turned seconds of time (F6.2) and of arc (F5.1) lie
// within 2e-12 degree of a rounding tie, or whose alpha or delta lie within
// it of a whole minute, hour or degree, or of 0.
std::vector<std::array<double, 2>> wqf_values(std::size_t n, WqfDirection direction) {
    const double from = direction == WqfDirection::to_2000 ? 1950.0 : 2000.0;
    std::mt19937_64 random(13);
    std::vector<std::array<double, 2>> v;
    const double steps_ra[] = {0.01 / 240.0, 1.0 / 4.0, 15.0, 360.0};
    const double steps_dec[] = {0.1 / 3600.0, 1.0 / 60.0, 1.0, 180.0};
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t which = k % 4;  // a tie of the seconds, then whole minutes, hours or degrees, and 0
        const double ra = near_boundary(random, 0.0, 360.0, steps_ra[which], which == 0);
        const double dec = near_boundary(random, -89.0, 89.0, steps_dec[(k / 4) % 4], (k / 4) % 4 == 0);
        const RaDec p = before(from, 3950.0 - from, {ra, dec});
        v.push_back({p.ra_deg, p.dec_deg});
    }
    return v;
}

constexpr double library_error = 1e-11;

TEST(FileBlocks, AnErringBlockStillWritesTheScalarBytesNearEveryBoundary) {
    const std::size_t n = 6000;
    const SummaryOrbitConverter summary(dialogue_checks);
    const auto orbit_values = summary_values(n);
    expect_same(Erring<SummaryOrbitConverter>{summary, orbit_values, library_error}, summary_lines(n));
    for (const WqfDirection direction : {WqfDirection::to_2000, WqfDirection::to_1950}) {
        const WqfConverter wqf(WqfOptions{direction, false}, dialogue_checks);
        const auto position_values = wqf_values(n, direction);
        expect_same(Erring<WqfConverter>{wqf, position_values, library_error}, wqf_lines(n));
    }
}

// The margin is what keeps those bytes: without it the erring block writes
// other digits on some of those lines.
TEST(FileBlocks, WithoutTheMarginTheErringBlockWritesOtherBytes) {
    const std::size_t n = 6000;
    const SummaryOrbitConverter summary(dialogue_checks);
    const auto orbit_values = summary_values(n);
    const Erring<SummaryOrbitConverter> erring_summary{summary, orbit_values, library_error};
    EXPECT_NE(run(erring_summary, summary_lines(n), Turning::in_blocks, 0.0).bytes,
              run(erring_summary, summary_lines(n), Turning::line_by_line).bytes);
    const WqfConverter wqf(WqfOptions{WqfDirection::to_2000, false}, dialogue_checks);
    const auto position_values = wqf_values(n, WqfDirection::to_2000);
    const Erring<WqfConverter> erring_wqf{wqf, position_values, library_error};
    EXPECT_NE(run(erring_wqf, wqf_lines(n), Turning::in_blocks, 0.0).bytes,
              run(erring_wqf, wqf_lines(n), Turning::line_by_line).bytes);
}

// The scalar forms of the library's transforms for the decimal years 1950
// and 2000 against the converters' own arithmetic: the positions agree bit
// for bit; the elements do where the dialogue's conversion does not take
// the orbit as lying in the ecliptic (|i| < 0.001) and where it gives no
// 360 (returned by the library as 0).  So a line is written from the
// library's span form only away from those, and otherwise by the
// converters' own arithmetic.
TEST(FileBlocks, TheLibrarysScalarFormsAreTheConvertersArithmetic) {
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const PositionTransform forward(y1950, y2000), backward(y2000, y1950);
    const Matrix3 to_2000 = newcomb_precession_matrix(1950.0, 2000.0);
    const Matrix3 to_1950 = newcomb_precession_matrix(2000.0, 1950.0);
    const EclipticTransform orbits(y1950, y2000);
    for (int k = 0; k < 200000; ++k) {
        // Values as the files hold them (a tenth of a degree), and any.
        const bool grid = k % 2 == 0;
        const double ra = grid ? std::round(unit(random) * 3600.0) / 10.0 : unit(random) * 360.0;
        const double dec = grid ? std::round(unit(random) * 1800.0 - 900.0) / 10.0 : unit(random) * 180.0 - 90.0;
        const RaDec a = forward.apply({ra, dec}), b = rotate_ra_dec(to_2000, {ra, dec});
        ASSERT_TRUE(a.ra_deg == b.ra_deg && a.dec_deg == b.dec_deg) << ra << " " << dec;
        const RaDec c = backward.apply({ra, dec}), d = rotate_ra_dec(to_1950, {ra, dec});
        ASSERT_TRUE(c.ra_deg == d.ra_deg && c.dec_deg == d.dec_deg) << ra << " " << dec;
        const OrbitAngles in{grid ? std::round(unit(random) * 3600.0) / 10.0 : unit(random) * 360.0,
                             grid ? std::round(unit(random) * 3600.0) / 10.0 : unit(random) * 360.0,
                             grid ? std::round(unit(random) * 1800.0) / 10.0 : unit(random) * 180.0};
        const OrbitAngles e = orbits.elements(in), f = elements_1950_to_2000(in);
        if (std::fabs(in.incl_deg) < in_ecliptic_below_deg) continue;
        const auto same = [](double library, double dialogue) {
            return library == dialogue || (library == 0.0 && dialogue == 360.0);
        };
        ASSERT_TRUE(same(e.omega_deg, f.omega_deg) && same(e.node_deg, f.node_deg) && e.incl_deg == f.incl_deg)
            << in.omega_deg << " " << in.node_deg << " " << in.incl_deg;
    }
    // In the ecliptic the two part: the dialogue advances the node alone.
    const OrbitAngles flat{100.0, 200.0, 0.0};
    EXPECT_NE(orbits.elements(flat).node_deg, elements_1950_to_2000(flat).node_deg);
}

// Generated files of both kinds, read whole and in pieces of 777 bytes.
TEST(FileBlocks, GeneratedFilesOfBothKindsAreWrittenAlike) {
    // Most of their lines are converted.
    EXPECT_GT(run(SummaryOrbitConverter(dialogue_checks), generated_summary(1000, 1), Turning::in_blocks)
                  .counts.converted,
              800);
    EXPECT_GT(run(WqfConverter(WqfOptions{WqfDirection::to_2000, false}, dialogue_checks), generated_wqf(1000, 3),
                  Turning::in_blocks)
                  .counts.converted,
              800);
    for (const Checks checks : {dialogue_checks, lenient_checks, strict_checks}) {
        const SummaryOrbitConverter summary(checks);
        expect_same(summary, generated_summary(20000, 1));
        expect_same(summary, generated_summary(3000, 2), 777);
        for (const WqfDirection direction : {WqfDirection::to_2000, WqfDirection::to_1950}) {
            const WqfConverter wqf(WqfOptions{direction, false}, checks);
            expect_same(wqf, generated_wqf(20000, 3));
            expect_same(wqf, generated_wqf(3000, 4), 777);
        }
    }
}

// A bad field, a value the checks refuse, a "(2000)" label or a marked
// first line after 0, 1, a block less one, a block, a block and one, and
// 5000 good lines: the same refusal, after the same bytes.
TEST(FileBlocks, ARefusalComesAfterTheSameBytes) {
    const std::string summary_good = generated_summary(6000, 5);
    const std::string wqf_good = generated_wqf(6000, 6);
    const std::vector<std::string> summary_bad = test_files::summary_bad_lines();
    const std::vector<std::string> wqf_bad = test_files::wqf_bad_lines();
    for (const std::size_t good : {0, 1, 1023, 1024, 1025, 5000}) {
        SCOPED_TRACE(good);
        // The header counts as a line of the summary orbit file.
        // Each refused, the range (the third) by the strict checks alone.
        for (std::size_t b = 0; b < summary_bad.size(); ++b)
            for (const Checks checks : {dialogue_checks, strict_checks})
                EXPECT_EQ(expect_same(SummaryOrbitConverter(checks),
                                      test_files::first_lines(summary_good, good) + summary_bad[b] + summary_good)
                              .empty(),
                          b == 2 && !checks.values);
        for (std::size_t b = 0; b < wqf_bad.size(); ++b)
            for (const Checks checks : {dialogue_checks, strict_checks})
                EXPECT_EQ(expect_same(WqfConverter(WqfOptions{WqfDirection::to_2000, false}, checks),
                                      test_files::first_lines(wqf_good, good) + wqf_bad[b] + wqf_good)
                              .empty(),
                          b == 2 && !checks.values);
    }
    // The marker on the first line, refused before any line is written.
    const std::string first = "       1  2  3.45    - 1  2  3.4  0";
    const std::string marked = first + std::string(static_cast<std::size_t>(wqf::marker.first - 1) - first.size(), ' ') +
                               std::string(wqf_marker(WqfDirection::to_2000)) + "\r\n" + wqf_good;
    const Outcome refused = run(WqfConverter(WqfOptions{WqfDirection::to_2000, true}, strict_checks), marked,
                                Turning::in_blocks);
    EXPECT_TRUE(refused.error.starts_with("AlreadyConvertedError")) << refused.error;
    EXPECT_EQ(refused.bytes, "");
    // A file of another kind, refused after all its lines were written.
    expect_same(WqfConverter(WqfOptions{WqfDirection::to_2000, false}, strict_checks),
                std::string(3000, 'x') + "\r\nno points\r\n");
}

}  // namespace
}  // namespace eqconv::files
