// Positions between the frames of two epochs, against ERFA called directly
// (eraFk45z, eraFk54z, eraPmat06), against the dialogue's precession for plain
// years, and against a published example.
#include <eqconv/frames.hpp>

#include "eqconv/precession.hpp"
#include "frames/vector_blocks.hpp"

#include <erfa.h>
#include <erfam.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace eqconv {
namespace {

using frames_detail::VariantAccess;
using frames_detail::VectorVariant;

// Agreement with the ERFA routines called directly, degrees on the sky.
constexpr double kErfaTolerance = 1e-9;

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Angle between two directions given in degrees, in degrees.
double separation(const RaDec& a, const RaDec& b) {
    return eraSeps(a.ra_deg * ERFA_DD2R, a.dec_deg * ERFA_DD2R, b.ra_deg * ERFA_DD2R,
                   b.dec_deg * ERFA_DD2R) *
           ERFA_DR2D;
}

// Difference of two right ascensions, degrees, in (-180, 180].
double alpha_diff(double a, double b) { return std::remainder(a - b, 360.0); }

RaDec radec_of(double ra, double dec) {
    return {eraAnp(ra) * ERFA_DR2D, dec * ERFA_DR2D};
}

// The ERFA references, called as a user of ERFA would.
RaDec erfa_fk45z(RaDec p) {
    double ra = 0.0;
    double dec = 0.0;
    eraFk45z(p.ra_deg * ERFA_DD2R, p.dec_deg * ERFA_DD2R, 1950.0, &ra, &dec);
    return radec_of(ra, dec);
}
RaDec erfa_fk54z(RaDec p) {
    double ra = 0.0;
    double dec = 0.0;
    double pmr = 0.0;
    double pmd = 0.0;
    eraFk54z(p.ra_deg * ERFA_DD2R, p.dec_deg * ERFA_DD2R, 1950.0, &ra, &dec, &pmr, &pmd);
    return radec_of(ra, dec);
}
// J2000 -> mean of date (forward) or back (transposed), with eraPmat06.
RaDec erfa_pmat06(const Epoch& date, RaDec p, bool forward) {
    double rbp[3][3];
    eraPmat06(date.tt_jd1, date.tt_jd2, rbp);
    double v[3];
    double w[3];
    eraS2c(p.ra_deg * ERFA_DD2R, p.dec_deg * ERFA_DD2R, v);
    if (forward) {
        eraRxp(rbp, v, w);
    } else {
        eraTrxp(rbp, v, w);
    }
    double ra = 0.0;
    double dec = 0.0;
    eraC2s(w, &ra, &dec);
    return radec_of(ra, dec);
}

RaDec convert(const char* from, const char* to, RaDec p) {
    return PositionTransform(parse_epoch(from), parse_epoch(to)).apply(p);
}

// Positions that exercise the poles, alpha near 0 and 360, and ordinary
// places.
const std::vector<RaDec> kPositions = {
    {0.0, 0.0},        {359.9999999, 10.0}, {1e-9, -30.0},   {123.4, 90.0},
    {0.0, -90.0},      {90.0, 89.9999},     {200.5, -45.25}, {45.0, 45.0},
    {180.0, 0.0},      {300.0, 60.0},       {271.5, -89.99}, {101.28, -16.72},
};

// Dates far apart and near the present.
const std::vector<const char*> kDates = {"1000-01-01", "3000-01-01", "2026-12-14T06:30",
                                         "J1900", "JD2451545"};

void expect_in_range(const RaDec& r) {
    EXPECT_GE(r.ra_deg, 0.0);
    EXPECT_LT(r.ra_deg, 360.0);
    EXPECT_GE(r.dec_deg, -90.0);
    EXPECT_LE(r.dec_deg, 90.0);
}

// Agreement on the sky, and in alpha wherever alpha means something.
void expect_agrees(const RaDec& got, const RaDec& want) {
    expect_in_range(got);
    EXPECT_LE(separation(got, want), kErfaTolerance)
        << got.ra_deg << " " << got.dec_deg << " vs " << want.ra_deg << " " << want.dec_deg;
    if (std::fabs(want.dec_deg) < 89.999) {
        EXPECT_LE(std::fabs(alpha_diff(got.ra_deg, want.ra_deg)) * std::cos(want.dec_deg * ERFA_DD2R),
                  kErfaTolerance);
    }
}

TEST(PositionsAgainstErfa, B1950ToJ2000IsFk45z) {
    const PositionTransform t(parse_epoch("B1950"), parse_epoch("J2000"));
    for (const RaDec& p : kPositions) {
        SCOPED_TRACE(std::to_string(p.ra_deg) + " " + std::to_string(p.dec_deg));
        expect_agrees(t.apply(p), erfa_fk45z(p));
    }
}

TEST(PositionsAgainstErfa, J2000ToB1950IsFk54z) {
    const PositionTransform t(parse_epoch("J2000"), parse_epoch("B1950"));
    for (const RaDec& p : kPositions) {
        SCOPED_TRACE(std::to_string(p.ra_deg) + " " + std::to_string(p.dec_deg));
        expect_agrees(t.apply(p), erfa_fk54z(p));
    }
}

TEST(PositionsAgainstErfa, J2000ToDateAndBackArePmat06AndItsTranspose) {
    for (const char* d : kDates) {
        const Epoch date = parse_epoch(d);
        const PositionTransform there(parse_epoch("J2000"), date);
        const PositionTransform back(date, parse_epoch("J2000"));
        for (const RaDec& p : kPositions) {
            SCOPED_TRACE(std::string(d) + ": " + std::to_string(p.ra_deg) + " " +
                         std::to_string(p.dec_deg));
            expect_agrees(there.apply(p), erfa_pmat06(date, p, true));
            expect_agrees(back.apply(p), erfa_pmat06(date, p, false));
        }
    }
}

TEST(PositionsAgainstErfa, DateToDateGoesThroughJ2000) {
    const Epoch from = parse_epoch("1000-01-01");
    const Epoch to = parse_epoch("3000-01-01");
    const PositionTransform t(from, to);
    for (const RaDec& p : kPositions) {
        SCOPED_TRACE(std::to_string(p.ra_deg) + " " + std::to_string(p.dec_deg));
        expect_agrees(t.apply(p), erfa_pmat06(to, erfa_pmat06(from, p, false), true));
    }
}

TEST(PositionsAgainstErfa, B1950ToDateAndBackGoThroughJ2000) {
    for (const char* d : {"1000-01-01", "3000-01-01", "2026-12-14T06:30"}) {
        const Epoch date = parse_epoch(d);
        const PositionTransform there(parse_epoch("B1950"), date);
        const PositionTransform back(date, parse_epoch("B1950"));
        for (const RaDec& p : kPositions) {
            SCOPED_TRACE(std::string(d) + ": " + std::to_string(p.ra_deg) + " " +
                         std::to_string(p.dec_deg));
            expect_agrees(there.apply(p), erfa_pmat06(date, erfa_fk45z(p), true));
            expect_agrees(back.apply(p), erfa_fk54z(erfa_pmat06(date, p, false)));
        }
    }
}

// There and back again.  Through the rotations of IAU 2006 the start comes
// back to rounding (tolerance 1e-9 degree).  Through FK4 it comes back to
// the closure of ERFA's own pair eraFk45z / eraFk54z, which are not exact
// inverses of each other: called directly they return within 6.5e-9 degree
// (2.3e-5") of the start over the whole sky, so the tolerance there is 1e-8
// degree.
TEST(PositionsRoundTrip, BackToTheStart) {
    struct Pair {
        const char* a;
        const char* b;
        double tolerance;
    };
    const std::vector<Pair> pairs = {
        {"J2000", "1000-01-01", 1e-9}, {"J2000", "3000-01-01", 1e-9},
        {"1000-01-01", "3000-01-01", 1e-9}, {"2026-12-14", "J2000", 1e-9},
        {"B1950", "J2000", 1e-8},      {"J2000", "B1950", 1e-8},
        {"B1950", "2026-12-14", 1e-8},
    };
    for (const Pair& pair : pairs) {
        const PositionTransform there(parse_epoch(pair.a), parse_epoch(pair.b));
        const PositionTransform back(parse_epoch(pair.b), parse_epoch(pair.a));
        for (const RaDec& p : kPositions) {
            SCOPED_TRACE(std::string(pair.a) + " -> " + pair.b + ": " + std::to_string(p.ra_deg) +
                         " " + std::to_string(p.dec_deg));
            EXPECT_LE(separation(back.apply(there.apply(p)), p), pair.tolerance);
        }
    }
}

// Plain years are the dialogue's precession, bit for bit, including its alpha
// of exactly 360 for a value a hair below zero and its reading of a delta
// beyond a pole.
TEST(PositionsPlainYears, BitForBitThePrecessionOfTheDialogue) {
    const std::vector<std::pair<double, double>> years = {
        {1950.0, 2000.0}, {2000.0, 1950.0}, {1900.0, 2100.0}, {1987.25, 2026.0},
        {1950.0, 1950.0}, {-500.5, 2000.0},
    };
    const std::vector<RaDec> positions = {
        {0.0, 0.0},   {359.9, 0.0}, {123.4, 90.0}, {0.0, -90.0}, {90.0, 89.9}, {10.0, 100.0},
        {-10.0, 20.0}, {370.0, 20.0}, {45.0, 45.0}, {-1e-15, 0.0}, {200.5, -45.25},
    };
    for (const auto& [from, to] : years) {
        const PositionTransform t(parse_epoch(std::to_string(from)), parse_epoch(std::to_string(to)));
        for (const RaDec& p : positions) {
            SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to) + ": " +
                         std::to_string(p.ra_deg) + " " + std::to_string(p.dec_deg));
            const RaDec dialogue = newcomb_precess(from, to, p);
            const double alpha = dialogue.ra_deg;
            const double delta = dialogue.dec_deg;
            const RaDec got = t.apply(p);
            EXPECT_TRUE(same_bits(got.ra_deg, alpha)) << got.ra_deg << " vs " << alpha;
            EXPECT_TRUE(same_bits(got.dec_deg, delta)) << got.dec_deg << " vs " << delta;
        }
    }
}

// rotation() is the matrix apply() turns directions with, on the routes
// that are a rotation: Newcomb's between plain years, read back as the
// dialogue does, bit for bit; ERFA's eraS2c, eraRxp, eraC2s with the matrix
// between J2000 and dates, alpha wrapped, to 1e-12 degree.  None on the
// routes through the FK4 to FK5 transformation.
TEST(PositionsRotation, TheMatrixOfTheRoutesThatAreRotations) {
    const PositionTransform plain(parse_epoch("1950"), parse_epoch("2000"));
    ASSERT_TRUE(plain.rotation().has_value());
    const Matrix3 newcomb = newcomb_precession_matrix(1950.0, 2000.0);
    EXPECT_EQ(std::memcmp(plain.rotation()->m, newcomb.m, sizeof newcomb.m), 0);
    for (const RaDec& p : kPositions) {
        const RaDec a = plain.apply(p);
        const RaDec b = rotate_ra_dec(*plain.rotation(), p);
        EXPECT_TRUE(same_bits(a.ra_deg, b.ra_deg) && same_bits(a.dec_deg, b.dec_deg));
    }
    for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
             {"J2000", "2026-12-14"}, {"J2100", "J2000"}, {"J1900", "2026-12-14T06:30"}, {"J2000", "J2000"}}) {
        SCOPED_TRACE(std::string(from) + " -> " + to);
        const PositionTransform t(parse_epoch(from), parse_epoch(to));
        ASSERT_TRUE(t.rotation().has_value());
        Matrix3 r = *t.rotation();
        for (const RaDec& p : kPositions) {
            double v[3];
            double w[3];
            double ra = 0.0;
            double dec = 0.0;
            eraS2c(p.ra_deg * ERFA_DD2R, p.dec_deg * ERFA_DD2R, v);
            eraRxp(r.m, v, w);
            eraC2s(w, &ra, &dec);
            EXPECT_LE(separation(t.apply(p), radec_of(ra, dec)), 1e-12);
        }
    }
    for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
             {"B1950", "J2000"}, {"J2000", "B1950"}, {"B1950", "2026-12-14"}, {"J2030", "B1950"}}) {
        EXPECT_FALSE(PositionTransform(parse_epoch(from), parse_epoch(to)).rotation().has_value()) << from << to;
    }
}

TEST(PositionsEqualEpochs, IdentityWithAlphaInRange) {
    for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
             {"J2000", "J2000.0"}, {"B1950", "B1950"}, {"2025-12-14", "JD2461023.5"}}) {
        SCOPED_TRACE(std::string(from) + " -> " + to);
        const PositionTransform t(parse_epoch(from), parse_epoch(to));
        const RaDec a = t.apply({-10.0, 20.0});
        EXPECT_EQ(a.ra_deg, 350.0);
        EXPECT_EQ(a.dec_deg, 20.0);
        EXPECT_EQ(t.apply({370.0, -20.0}).ra_deg, 10.0);
        EXPECT_EQ(t.apply({360.0, 0.0}).ra_deg, 0.0);
        EXPECT_FALSE(std::signbit(t.apply({-0.0, -0.0}).ra_deg));
        EXPECT_EQ(t.apply({123.456789, 90.0}).ra_deg, 123.456789);
        // A delta beyond the pole is the same direction, in range.
        const RaDec beyond = t.apply({10.0, 100.0});
        EXPECT_NEAR(beyond.ra_deg, 190.0, 1e-12);
        EXPECT_NEAR(beyond.dec_deg, 80.0, 1e-12);
    }
}

// A value that is not a number never comes out as one, on any route.
TEST(PositionsEqualEpochs, NotANumberStaysNotANumber) {
    const double nan = std::nan("");
    for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
             {"1950", "2000"}, {"J2000", "J2000"}, {"B1950", "J2000"}, {"J2000", "B1950"},
             {"J2000", "2026-12-14"}, {"B1950", "2026-12-14"}, {"2026-12-14", "B1950"}}) {
        SCOPED_TRACE(std::string(from) + " -> " + to);
        const PositionTransform t(parse_epoch(from), parse_epoch(to));
        const RaDec a = t.apply({nan, 10.0});
        const RaDec d = t.apply({10.0, nan});
        EXPECT_TRUE(std::isnan(a.ra_deg) || std::isnan(a.dec_deg));
        EXPECT_TRUE(std::isnan(d.ra_deg) || std::isnan(d.dec_deg));
    }
}

// J2000 names the catalogue frame, the date of J2000.0 the mean equator and
// equinox of that date: they differ by the frame bias, which ERFA's
// eraBi00 gives as dpsibi = -0.041775", depsbi = -0.0068192", dra =
// -0.0146" (under 25 milliarcseconds on the sky, tolerance 1e-6").
TEST(PositionsEqualEpochs, J2000AndTheDateOfJ2000DifferByTheFrameBias) {
    const PositionTransform t(parse_epoch("J2000"), parse_epoch("2000-01-01T12:00"));
    double largest = 0.0;
    for (const RaDec& p : kPositions) {
        largest = std::max(largest, separation(t.apply(p), p) * 3600.0);
    }
    EXPECT_GT(largest, 0.010);
    EXPECT_LT(largest, 0.025);
}

// Meeus, Astronomical Algorithms, 2nd ed. (1998), Example 21.b: theta
// Persei, alpha = 2h44m11.986s, delta = +49 13' 42.48" (J2000.0, FK5), proper
// motion +0.03425 s and -0.0895" a year, carried to 2028 November 13.19 TD
// = JD 2462088.69: alpha = 2h46m11.331s, delta = +49 20' 54.54".  Meeus uses
// the IAU 1976 precession; the IAU 2006 model differs from it there by
// 0.06" (0.0062 s in alpha, 0.05" in delta), so the tolerance is 0.1".
// The proper motion is not part of the conversion and is applied here, as
// in the example.
TEST(PositionsPublished, MeeusExample21b) {
    const double years = (2462088.69 - 2451545.0) / 365.25;
    const RaDec j2000 = {(2.0 + 44.0 / 60.0 + (11.986 + 0.03425 * years) / 3600.0) * 15.0,
                         49.0 + 13.0 / 60.0 + (42.48 - 0.0895 * years) / 3600.0};
    const RaDec got = convert("J2000", "JD2462088.69", j2000);
    const RaDec meeus = {(2.0 + 46.0 / 60.0 + 11.331 / 3600.0) * 15.0,
                         49.0 + 20.0 / 60.0 + 54.54 / 3600.0};
    EXPECT_NEAR(alpha_diff(got.ra_deg, meeus.ra_deg) * std::cos(meeus.dec_deg * ERFA_DD2R) * 3600.0,
                0.0, 0.1);
    EXPECT_NEAR((got.dec_deg - meeus.dec_deg) * 3600.0, 0.0, 0.1);
}

// count directions spread evenly over the sphere (longitude, latitude in
// degrees), from the seed.
void add_random_directions(unsigned seed, int count, std::vector<double>& lon, std::vector<double>& lat) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> any_lon(0.0, 360.0);
    std::uniform_real_distribution<double> any_sin(-1.0, 1.0);
    for (int k = 0; k < count; ++k) {
        lon.push_back(any_lon(random));
        lat.push_back(std::asin(any_sin(random)) * ERFA_DR2D);
    }
}

// The span form against apply() on every route, those to B1950 included:
// random positions and the edges (the poles, alpha near 0 and 360, delta
// near +-90, positions that land near a pole or at alpha 0), n not a
// multiple of four or eight.  Each variant this machine has (AVX-512, AVX2,
// scalar) within 1e-11 degree of apply() (alpha modulo 360; the E-terms of
// B1950 move a position by up to 0.34"), `exact` bit for bit; in place the
// same; `fast` is the best variant; the vector variants turn most positions
// in the kernel.
TEST(PositionsInBlocks, AgreeWithApplyOnEveryRoute) {
    std::vector<double> ra;
    std::vector<double> dec;
    add_random_directions(17, 20000, ra, dec);
    for (const double a : {0.0, 1e-15, 1e-9, 180.0, 359.999999999, 360.0 - 1e-13, 360.0}) {
        for (const double d : {-90.0, -89.9999999, -89.5, -0.0, 0.0, 1e-12, 45.0, 89.43, 89.5, 89.9999999, 90.0}) {
            ra.push_back(a);
            dec.push_back(d);
        }
    }
    // Where each precession lands near the pole: the poles of the other frames.
    for (const double a : {0.0, 90.0, 179.5, 180.0, 180.6, 270.0}) {
        for (const double d : {89.3, 89.4, 89.45, 89.5, 89.55, 89.6, 89.7, 89.72, 89.74, 89.8}) {
            ra.push_back(a);
            dec.push_back(d);
            ra.push_back(a);
            dec.push_back(-d);
        }
    }
    // Where the routes to B1950 land at alpha 0 or a hair below 360.
    const PositionTransform to_j2000(parse_epoch("B1950"), parse_epoch("J2000"));
    for (const double a : {0.0, 1e-13, 360.0 - 1e-13}) {
        for (const double d : {-60.0, 0.0, 60.0}) {
            const RaDec p = to_j2000.apply({a, d});
            ra.push_back(p.ra_deg);
            dec.push_back(p.dec_deg);
        }
    }
    ra.push_back(10.0);
    dec.push_back(20.0);  // 1 past a multiple of four

    const std::vector<std::pair<std::string, std::string>> routes = {
        {"1950", "2000"},     {"2000", "1950"},    {"1000", "3000"},       {"B1950", "J2000"},
        {"J2000", "B1950"},   {"J2000", "2100-01-01"}, {"1000-01-01", "3000-01-01"},
        {"B1950", "2100-01-01"}, {"1850-01-01", "B1950"}, {"J2000", "J2000"}};
    const std::size_t n = ra.size();
    for (const auto& [from, to] : routes) {
        const PositionTransform t(parse_epoch(from), parse_epoch(to));
        std::vector<double> ra_exact(n), dec_exact(n), ra_best(n), dec_best(n);
        t.apply(ra, dec, ra_exact, dec_exact, PositionTransform::Evaluation::exact);
        t.apply(ra, dec, ra_best, dec_best);
        for (std::size_t k = 0; k < n; ++k) {
            const RaDec want = t.apply({ra[k], dec[k]});
            ASSERT_TRUE(same_bits(ra_exact[k], want.ra_deg) && same_bits(dec_exact[k], want.dec_deg))
                << from << to << k;
        }
        for (const VectorVariant variant : {VectorVariant::avx512, VectorVariant::avx2, VectorVariant::scalar}) {
            if (!frames_detail::variant_available(variant)) continue;
            const int v = static_cast<int>(variant);
            std::vector<double> ra_fast(n), dec_fast(n);
            VariantAccess::apply(t, variant, ra, dec, ra_fast, dec_fast);
            std::vector<double> ra_in_place = ra;
            std::vector<double> dec_in_place = dec;
            VariantAccess::apply(t, variant, ra_in_place, dec_in_place, ra_in_place, dec_in_place);
            if (variant == frames_detail::best_variant()) {
                EXPECT_EQ(ra_best, ra_fast) << from << to;
                EXPECT_EQ(dec_best, dec_fast) << from << to;
            }
            double worst = 0.0;
            std::size_t not_as_apply = 0;
            for (std::size_t k = 0; k < n; ++k) {
                ASSERT_TRUE(same_bits(ra_in_place[k], ra_fast[k]) && same_bits(dec_in_place[k], dec_fast[k]))
                    << from << to << k << " variant " << v;
                if (!same_bits(ra_fast[k], ra_exact[k]) || !same_bits(dec_fast[k], dec_exact[k])) ++not_as_apply;
                ASSERT_GE(ra_fast[k], 0.0);
                ASSERT_LE(ra_fast[k], 360.0);
                ASSERT_LE(std::fabs(dec_fast[k]), 90.0);
                worst = std::max({worst, std::fabs(alpha_diff(ra_fast[k], ra_exact[k])),
                                  std::fabs(dec_fast[k] - dec_exact[k])});
            }
            EXPECT_LE(worst, 1e-11) << from << " -> " << to << " variant " << v;
            // The vector functions differ from the scalar ones in the last
            // bits here and there: none differing would mean that every
            // position was handed to apply() and the kernel went untested.
            if (variant != VectorVariant::scalar && from != to) {
                EXPECT_GT(not_as_apply, n / 100) << from << " -> " << to << " variant " << v;
            }
        }
    }
}

// The span forms of EquatorToEcliptic and of EclipticTransform's direction
// and solar_longitude against their scalar forms, each variant the machine has: random
// directions, the poles and the directions that land near a pole (the
// ecliptic poles on the equator, the poles of the other ecliptic), n not a
// multiple of eight.  Within 1e-11 degree (longitude modulo 360), `exact`
// bit for bit.
TEST(PositionsInBlocks, EclipticDirectionsAgreeWithTheScalarForms) {
    std::vector<double> a;
    std::vector<double> b;
    add_random_directions(23, 5000, a, b);
    for (const double lon : {0.0, 90.0, 180.0, 270.0, 359.99999}) {
        for (const double lat : {-90.0, -66.56, -66.5, 0.0, 66.5, 66.56, 89.99, 89.999, 90.0}) {
            a.push_back(lon);
            b.push_back(lat);
        }
    }
    const std::size_t n = a.size();
    const auto check = [&](const char* what, const auto& scalar, const auto& span, const auto& variant_span) {
        std::vector<double> lon_exact(n), lat_exact(n);
        span(lon_exact, lat_exact, PositionTransform::Evaluation::exact);
        for (std::size_t k = 0; k < n; ++k) {
            const EclipticDirection want = scalar(a[k], b[k]);
            ASSERT_TRUE(same_bits(lon_exact[k], want.lon_deg) && same_bits(lat_exact[k], want.lat_deg)) << what << k;
        }
        for (const VectorVariant variant : {VectorVariant::avx512, VectorVariant::avx2}) {
            if (!frames_detail::variant_available(variant)) continue;
            std::vector<double> lon(n), lat(n);
            variant_span(variant, lon, lat);
            double worst = 0.0;
            for (std::size_t k = 0; k < n; ++k) {
                ASSERT_TRUE(lon[k] >= 0.0 && lon[k] < 360.0 && std::fabs(lat[k]) <= 90.0) << what << k;
                worst = std::max({worst, std::fabs(alpha_diff(lon[k], lon_exact[k])), std::fabs(lat[k] - lat_exact[k])});
            }
            EXPECT_LE(worst, 1e-11) << what << " variant " << static_cast<int>(variant);
        }
    };
    for (const char* epoch : {"B1950", "J2000", "1000-01-01"}) {
        const EquatorToEcliptic t(parse_epoch(epoch));
        check(
            epoch, [&](double ra, double dec) { return t.apply(RaDec{ra, dec}); },
            [&](std::vector<double>& lon, std::vector<double>& lat, PositionTransform::Evaluation e) {
                t.apply(a, b, lon, lat, e);
            },
            [&](VectorVariant v, std::vector<double>& lon, std::vector<double>& lat) {
                VariantAccess::apply(t, v, a, b, lon, lat);
            });
    }
    for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
             {"1950", "2000"}, {"J2000", "3000-01-01"}, {"B1950", "2100-01-01"}, {"J2000", "J2000"}}) {
        const EclipticTransform t(parse_epoch(from), parse_epoch(to));
        check(
            from, [&](double lon, double lat) { return t.direction({lon, lat}); },
            [&](std::vector<double>& lon, std::vector<double>& lat, PositionTransform::Evaluation e) {
                t.direction(a, b, lon, lat, e);
            },
            [&](VectorVariant v, std::vector<double>& lon, std::vector<double>& lat) {
                VariantAccess::direction(t, v, a, b, lon, lat);
            });
        // Solar longitudes: the directions (L, 0), in place.
        check(
            from, [&](double lon, double) { return EclipticDirection{t.solar_longitude(lon), 0.0}; },
            [&](std::vector<double>& lon, std::vector<double>& lat, PositionTransform::Evaluation e) {
                lon = a;
                t.solar_longitude(lon, lon, e);
                std::fill(lat.begin(), lat.end(), 0.0);
            },
            [&](VectorVariant v, std::vector<double>& lon, std::vector<double>& lat) {
                lon = a;
                VariantAccess::solar_longitude(t, v, lon, lon);
                std::fill(lat.begin(), lat.end(), 0.0);
            });
    }
}

// A NaN or a value outside the ordinary ranges takes the scalar path.
TEST(PositionsInBlocks, UnusualValuesAsApplyGivesThem) {
    const PositionTransform t(parse_epoch("B1950"), parse_epoch("J2000"));
    const std::vector<double> ra = {NAN, 10.0, 1e6, 10.0, -30.0};
    const std::vector<double> dec = {10.0, NAN, 10.0, 100.0, -95.0};
    std::vector<double> ra_out(ra.size()), dec_out(ra.size());
    t.apply(ra, dec, ra_out, dec_out);
    for (std::size_t k = 0; k < ra.size(); ++k) {
        const RaDec want = t.apply({ra[k], dec[k]});
        EXPECT_TRUE(same_bits(ra_out[k], want.ra_deg) && same_bits(dec_out[k], want.dec_deg)) << k;
    }
}

// apply_in_range: the span form where every value lies within alpha_range
// and delta_range (the ends included); false for the first value outside,
// wherever it stands in a block (the tail of a length not a multiple of
// four or eight included), with each variant the machine has.
TEST(PositionsInBlocks, InRangeTurnsAsApplyAndRefusesWhatLiesOutside) {
    std::vector<double> ra;
    std::vector<double> dec;
    add_random_directions(23, 1001, ra, dec);
    for (const auto& [a, d] : {std::pair{0.0, -90.0}, {360.0, 90.0}, {-0.0, -0.0}, {359.9, 89.99}}) {
        ra.push_back(a);
        dec.push_back(d);
    }
    const std::size_t n = ra.size();
    for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
             {"1950", "2000"}, {"J2000", "2100-01-01"}, {"B1950", "J2000"}, {"J2000", "B1950"}, {"J2000", "J2000"}}) {
        const PositionTransform t(parse_epoch(from), parse_epoch(to));
        for (const VectorVariant variant : {VectorVariant::avx512, VectorVariant::avx2, VectorVariant::scalar}) {
            if (!frames_detail::variant_available(variant)) continue;
            std::vector<double> ra_want(n), dec_want(n), ra_out(n), dec_out(n);
            VariantAccess::apply(t, variant, ra, dec, ra_want, dec_want);
            ASSERT_TRUE(VariantAccess::apply_in_range(t, variant, ra, dec, ra_out, dec_out)) << from << to;
            EXPECT_EQ(ra_out, ra_want) << from << to;
            EXPECT_EQ(dec_out, dec_want) << from << to;
            for (const std::size_t at : {std::size_t{0}, std::size_t{13}, n - 2, n - 1}) {
                for (const auto& [a, d] : {std::pair{-1e-300, 0.0}, {360.00000000001, 0.0}, {10.0, 90.00000000001},
                                           {10.0, -90.00000000001}, {NAN, 0.0}, {0.0, NAN}, {INFINITY, 0.0}}) {
                    std::vector<double> bad_ra = ra;
                    std::vector<double> bad_dec = dec;
                    bad_ra[at] = a;
                    bad_dec[at] = d;
                    EXPECT_FALSE(VariantAccess::apply_in_range(t, variant, bad_ra, bad_dec, ra_out, dec_out))
                        << from << to << " at " << at << " " << a << " " << d;
                }
            }
        }
        std::vector<double> ra_out(n), dec_out(n);
        EXPECT_TRUE(t.apply_in_range(ra, dec, ra_out, dec_out, PositionTransform::Evaluation::exact));
        for (std::size_t k = 0; k < n; ++k) {
            const RaDec want = t.apply({ra[k], dec[k]});
            ASSERT_TRUE(same_bits(ra_out[k], want.ra_deg) && same_bits(dec_out[k], want.dec_deg)) << from << to << k;
        }
    }
}

}  // namespace
}  // namespace eqconv
