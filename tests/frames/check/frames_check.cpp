// A self-check of the frames module that needs no test framework, so that
// it also runs where GoogleTest is not built (the Windows cross-build, under
// wine): a few conversions of each kind against ERFA called directly and
// against the dialogue's own routines.  Prints one line a check and a
// closing "N passed, N failed"; exit status 1 when any check failed.
#include <eqconv/frames.hpp>

#include "eqconv/elements.hpp"
#include "eqconv/precession.hpp"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

int passed = 0;
int failed = 0;

void check(bool ok, const char* what, double a, double b) {
    std::printf("%s %s: %.17g vs %.17g\n", ok ? "ok  " : "FAIL", what, a, b);
    ok ? ++passed : ++failed;
}

double seps_deg(const eqconv::RaDec& a, double ra, double dec) {
    return eraSeps(a.ra_deg * ERFA_DD2R, a.dec_deg * ERFA_DD2R, ra, dec) * ERFA_DR2D;
}

}  // namespace

int main() {
    using namespace eqconv;
    const RaDec positions[] = {{0.0, 0.0}, {359.9999999, 10.0}, {123.4, 90.0}, {200.5, -45.25}};
    const Epoch b1950 = parse_epoch("B1950");
    const Epoch j2000 = parse_epoch("J2000");
    const Epoch date = parse_epoch("1000-01-01");

    // B1950 <-> J2000 against eraFk45z / eraFk54z, J2000 -> date against
    // eraPmat06: 1e-9 degree on the sky.
    const PositionTransform fk45(b1950, j2000);
    const PositionTransform fk54(j2000, b1950);
    const PositionTransform to_date(j2000, date);
    double rbp[3][3];
    eraPmat06(date.tt_jd1, date.tt_jd2, rbp);
    for (const RaDec& p : positions) {
        double ra = 0.0, dec = 0.0, pr = 0.0, pd = 0.0;
        eraFk45z(p.ra_deg * ERFA_DD2R, p.dec_deg * ERFA_DD2R, 1950.0, &ra, &dec);
        check(seps_deg(fk45.apply(p), ra, dec) <= 1e-9, "B1950 -> J2000 = eraFk45z",
              seps_deg(fk45.apply(p), ra, dec), 1e-9);
        eraFk54z(p.ra_deg * ERFA_DD2R, p.dec_deg * ERFA_DD2R, 1950.0, &ra, &dec, &pr, &pd);
        check(seps_deg(fk54.apply(p), ra, dec) <= 1e-9, "J2000 -> B1950 = eraFk54z",
              seps_deg(fk54.apply(p), ra, dec), 1e-9);
        double v[3], w[3];
        eraS2c(p.ra_deg * ERFA_DD2R, p.dec_deg * ERFA_DD2R, v);
        eraRxp(rbp, v, w);
        eraC2s(w, &ra, &dec);
        check(seps_deg(to_date.apply(p), ra, dec) <= 1e-9, "J2000 -> 1000-01-01 = eraPmat06",
              seps_deg(to_date.apply(p), ra, dec), 1e-9);
    }

    // Plain years: the dialogue's precession, bit for bit.
    const PositionTransform newcomb(parse_epoch("1950"), parse_epoch("2000"));
    for (const RaDec& p : positions) {
        const RaDec dialogue = newcomb_precess(1950.0, 2000.0, p);
        const double alpha = dialogue.ra_deg, delta = dialogue.dec_deg;
        const RaDec got = newcomb.apply(p);
        check(std::memcmp(&got.ra_deg, &alpha, sizeof alpha) == 0 &&
                  std::memcmp(&got.dec_deg, &delta, sizeof delta) == 0,
              "1950 -> 2000 = the dialogue's precession bit for bit", got.ra_deg, alpha);
    }

    // Elements 1950 -> 2000: the dialogue's conversion, bit for bit.
    const EclipticTransform elm(parse_epoch("1950"), parse_epoch("2000"));
    {
        const OrbitAngles dialogue = elements_1950_to_2000({100.0, 200.0, 30.0});
        const double w = dialogue.omega_deg, n = dialogue.node_deg, i = dialogue.incl_deg;
        const OrbitAngles got = elm.elements({100.0, 200.0, 30.0});
        check(got.omega_deg == w && got.node_deg == n && got.incl_deg == i,
              "elements 1950 -> 2000 = the dialogue's conversion bit for bit", got.node_deg, n);
    }

    // Solar longitude J2000 -> 1000-01-01 against eraEcm06: 1e-9 degree.
    const EclipticTransform ecl(j2000, date);
    {
        double of_date[3][3], at_j2000[3][3], v[3], w[3], u[3];
        eraEcm06(date.tt_jd1, date.tt_jd2, of_date);
        eraEcm06(ERFA_DJ00, 0.0, at_j2000);
        const double l = 262.2 * ERFA_DD2R;
        v[0] = std::cos(l), v[1] = std::sin(l), v[2] = 0.0;
        eraTrxp(at_j2000, v, u);
        eraRxp(of_date, u, w);
        const double want = eraAnp(std::atan2(w[1], w[0])) * ERFA_DR2D;
        const double got = ecl.solar_longitude(262.2);
        check(std::fabs(got - want) <= 1e-9, "solar longitude J2000 -> 1000-01-01 = eraEcm06",
              got, want);
    }

    // An epoch error says what is wrong.
    try {
        parse_epoch("2026-13-01");
        check(false, "epoch 2026-13-01 refused", 0.0, 0.0);
    } catch (const EpochError& e) {
        check(std::strstr(e.what(), "month 13") != nullptr, "epoch 2026-13-01 refused", 0.0, 0.0);
    }

    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
