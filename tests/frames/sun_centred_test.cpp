// Sun-centred ecliptic coordinates on J2000 against ERFA called here: the
// radiant taken to the J2000 ecliptic through eraFk45z and eraEqec06, the
// Sun through eraEpv00 and eraEcm06.
#include <eqconv/sun_centred.hpp>

#include <erfa.h>
#include <erfam.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace eqconv {
namespace {

// An angle difference in degrees, in (-180, 180].
double difference(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    return d;
}

// The B1950 ecliptic: the FK4 equator turned by the obliquity of B1950.0,
// 23.445788 degrees (the Explanatory Supplement's 23 26' 44.836").
constexpr double obliquity_1950 = 23.445788;

// (lambda, beta) on the B1950 ecliptic to alpha, delta on the FK4 equator,
// then FK4 to FK5 with ERFA (E-terms removed), then to the J2000 ecliptic.
void b1950_ecliptic_to_j2000_ecliptic(double lon, double lat, double& lon_out, double& lat_out) {
    double v[3];
    eraS2c(lon * ERFA_DD2R, lat * ERFA_DD2R, v);
    double r[3][3];
    eraIr(r);
    eraRx(-obliquity_1950 * ERFA_DD2R, r);
    double e[3];
    eraRxp(r, v, e);
    double ra = 0.0, dec = 0.0;
    eraC2s(e, &ra, &dec);
    double ra5 = 0.0, dec5 = 0.0;
    eraFk45z(ra, dec, 1950.0, &ra5, &dec5);
    eraEqec06(ERFA_DJ00, 0.0, ra5, dec5, &lon_out, &lat_out);
    lon_out *= ERFA_DR2D;
    lat_out *= ERFA_DR2D;
}

TEST(SunCentred, J2000EclipticIsTheDifferenceWrappedIntoTheCircle) {
    const SunCentredFrame frame(parse_epoch("J2000"));
    struct Case {
        double lon, lat, sollong, expected_lon;
    };
    // Across 0/360 both ways; the apex direction; a pole.
    for (const Case c : {Case{10.0, 5.0, 350.0, 20.0}, Case{350.0, -5.0, 10.0, 340.0}, Case{170.0, 1.0, 260.0, 270.0},
                         Case{261.0, 0.0, 261.0, 0.0}, Case{100.0, 90.0, 40.0, 60.0}}) {
        const SunCentredDirection d = frame.from_ecliptic({c.lon, c.lat}, c.sollong);
        EXPECT_NEAR(d.lon_deg, c.expected_lon, 1e-12) << c.lon << " " << c.sollong;
        EXPECT_GE(d.lon_deg, 0.0);
        EXPECT_LT(d.lon_deg, 360.0);
        EXPECT_NEAR(d.lat_deg, c.lat, 1e-12);
    }
}

TEST(SunCentred, EquatorialRadiantsAgainstErfa) {
    struct Case {
        double ra, dec, sollong;
    };
    const std::vector<Case> cases = {{112.3, 32.6, 261.4}, {48.2, 58.1, 140.0}, {0.5, -89.0, 10.0},
                                     {359.9, 0.1, 359.9},  {270.0, 66.56, 0.0}};
    // J2000: eraEqec06 at J2000.0 (IAU 2006 ecliptic), less the solar
    // longitude as given: 1e-9 degree.
    const SunCentredFrame j2000(parse_epoch("J2000"));
    for (const Case c : cases) {
        double lon = 0.0, lat = 0.0;
        eraEqec06(ERFA_DJ00, 0.0, c.ra * ERFA_DD2R, c.dec * ERFA_DD2R, &lon, &lat);
        const SunCentredDirection d = j2000.from_equatorial(RaDec{c.ra, c.dec}, c.sollong);
        EXPECT_NEAR(difference(d.lon_deg, lon * ERFA_DR2D - c.sollong), 0.0, 1e-9) << c.ra << " " << c.dec;
        EXPECT_NEAR(d.lat_deg, lat * ERFA_DR2D, 1e-9);
    }
    // B1950: the radiant by eraFk45z then eraEqec06 (1e-9 degree); the
    // solar longitude through the B1950 ecliptic and eraFk45z.  The frame
    // turns the Sun between the B1950 and IAU 1976 J2000 ecliptics without
    // the E-terms of aberration (a 0.35" effect), so 2e-4 degree.
    const SunCentredFrame b1950(parse_epoch("B1950"));
    for (const Case c : cases) {
        double ra5 = 0.0, dec5 = 0.0, lon = 0.0, lat = 0.0;
        eraFk45z(c.ra * ERFA_DD2R, c.dec * ERFA_DD2R, 1950.0, &ra5, &dec5);
        eraEqec06(ERFA_DJ00, 0.0, ra5, dec5, &lon, &lat);
        double sun = 0.0, sun_lat = 0.0;
        b1950_ecliptic_to_j2000_ecliptic(c.sollong, 0.0, sun, sun_lat);
        const SunCentredDirection d = b1950.from_equatorial(RaDec{c.ra, c.dec}, c.sollong);
        EXPECT_NEAR(difference(d.lon_deg, lon * ERFA_DR2D - sun), 0.0, 2e-4) << c.ra << " " << c.dec;
        EXPECT_NEAR(d.lat_deg, lat * ERFA_DR2D, 1e-9);
    }
}

TEST(SunCentred, B1950EclipticRadiantsAgainstErfa) {
    // Through the FK4 equator, eraFk45z and eraEqec06; the E-terms again
    // allow 2e-4 degree.
    const SunCentredFrame b1950(parse_epoch("B1950"));
    for (const auto& [lon, lat, sollong] : {std::array{107.3, 10.4, 261.2}, std::array{330.0, -45.0, 45.0},
                                             std::array{0.1, 80.0, 300.0}}) {
        double rl = 0.0, rb = 0.0, sun = 0.0, sun_lat = 0.0;
        b1950_ecliptic_to_j2000_ecliptic(lon, lat, rl, rb);
        b1950_ecliptic_to_j2000_ecliptic(sollong, 0.0, sun, sun_lat);
        const SunCentredDirection d = b1950.from_ecliptic({lon, lat}, sollong);
        EXPECT_NEAR(difference(d.lon_deg, rl - sun), 0.0, 2e-4) << lon << " " << lat;
        EXPECT_NEAR(d.lat_deg, rb, 2e-4);
    }
}

TEST(SunCentred, TheSunAtAnInstantAgainstErfa) {
    // The Geminids' maximum of 2018: the Sun from eraEpv00 (the Earth's
    // heliocentric position turned round) on the ecliptic of eraEcm06 at
    // J2000.0.
    const Instant t = instant_from_julian_date(2458466.0, 0.44, TimeScale::tt);
    double pv_h[2][3], pv_b[2][3];
    eraEpv00(t.tt_jd1, t.tt_jd2, pv_h, pv_b);
    double sun[3] = {-pv_h[0][0], -pv_h[0][1], -pv_h[0][2]};
    double m[3][3];
    eraEcm06(ERFA_DJ00, 0.0, m);
    double e[3];
    eraRxp(m, sun, e);
    double sun_lon = 0.0, sun_lat = 0.0;
    eraC2s(e, &sun_lon, &sun_lat);
    double lon = 0.0, lat = 0.0;
    eraEqec06(ERFA_DJ00, 0.0, 112.7 * ERFA_DD2R, 32.5 * ERFA_DD2R, &lon, &lat);
    const SunCentredDirection d = SunCentredFrame(parse_epoch("J2000")).from_equatorial(RaDec{112.7, 32.5}, t);
    EXPECT_NEAR(difference(d.lon_deg, (lon - sun_lon) * ERFA_DR2D), 0.0, 1e-9);
    EXPECT_NEAR(d.lat_deg, lat * ERFA_DR2D, 1e-9);
    // About 207 degrees: the Geminids' radiant as the field maps it.
    EXPECT_NEAR(d.lon_deg, 207.5, 1.0);
}

TEST(SunCentred, TheInverseGivesTheRadiantBack) {
    for (const char* epoch : {"J2000", "B1950", "2030-06-01", "1950"}) {
        const SunCentredFrame frame(parse_epoch(epoch));
        for (const auto& [lon, lat, sollong] : {std::array{107.3, 10.4, 261.2}, std::array{359.99, -45.0, 0.01},
                                                 std::array{0.0, 0.0, 359.0}}) {
            const EclipticDirection back = frame.to_ecliptic(frame.from_ecliptic({lon, lat}, sollong), sollong);
            EXPECT_NEAR(difference(back.lon_deg, lon), 0.0, 1e-9) << epoch << " " << lon;
            EXPECT_NEAR(back.lat_deg, lat, 1e-9) << epoch;
        }
    }
}

TEST(SunCentred, SpansAgreeWithTheScalarFormsAlsoInPlace) {
    // More than one block of 512, through the B1950 route.
    const SunCentredFrame frame(parse_epoch("B1950"));
    const std::size_t n = 1300;
    std::vector<double> a(n), b(n), sol(n);
    for (std::size_t i = 0; i < n; ++i) {
        a[i] = std::fmod(i * 7.31, 360.0);
        b[i] = std::fmod(i * 3.7, 178.0) - 89.0;
        sol[i] = std::fmod(i * 11.9, 360.0);
    }
    std::vector<double> lo(a), la(b);
    frame.from_equatorial(lo, la, sol, lo, la);
    std::vector<double> el(n), eb(n);
    frame.from_ecliptic(a, b, sol, el, eb);
    std::vector<double> il(n), ib(n);
    frame.to_ecliptic(el, eb, sol, il, ib);
    for (std::size_t i = 0; i < n; ++i) {
        const SunCentredDirection q = frame.from_equatorial(RaDec{a[i], b[i]}, sol[i]);
        EXPECT_NEAR(difference(lo[i], q.lon_deg), 0.0, 1e-11) << i;
        EXPECT_NEAR(la[i], q.lat_deg, 1e-11) << i;
        const SunCentredDirection e = frame.from_ecliptic({a[i], b[i]}, sol[i]);
        EXPECT_NEAR(difference(el[i], e.lon_deg), 0.0, 1e-11) << i;
        EXPECT_NEAR(eb[i], e.lat_deg, 1e-11) << i;
        EXPECT_NEAR(difference(il[i], a[i]), 0.0, 1e-9) << i;
        EXPECT_NEAR(ib[i], b[i], 1e-9) << i;
    }
}

TEST(SunCentred, APlainYearOtherThan1950Or2000IsRefused) {
    EXPECT_THROW(SunCentredFrame(parse_epoch("1987.25")), EpochError);
}

}  // namespace
}  // namespace eqconv
