// The conversions of the commands: positions bit for bit the dialogue's
// precession between plain years, elements through the orbit's vectors both
// ways, continuous at every inclination, and the epochs the command line
// takes (the models themselves are tested against ERFA in tests/frames).
#include "cli/options.hpp"
#include "eqconv/frames.hpp"
#include "eqconv/elements.hpp"
#include "eqconv/precession.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace eqconv::cli {
namespace {

Epoch year(double y) { return read_epoch(std::to_string(y), "--from"); }

TEST(Transforms, PositionsAreTheDialoguesPrecessionBitForBit) {
    const struct {
        double from, to, alpha, delta;
    } cases[] = {
        {1950, 2000, 123.4, 12.3}, {2000, 1950, 0.0, 0.0}, {1950, 1992.44, 359.9, -89.9}, {1900, 2100, 45, 45},
    };
    for (const auto& c : cases) {
        const RaDec p = PositionTransform(year(c.from), year(c.to)).apply({c.alpha, c.delta});
        const RaDec expected = newcomb_precess(c.from, c.to, {c.alpha, c.delta});
        EXPECT_EQ(p.ra_deg, expected.ra_deg);
        EXPECT_EQ(p.dec_deg, expected.dec_deg);
    }
}

// Away from the ecliptic the elements are the dialogue's, bit for bit; the
// conversion back is its inverse.
TEST(Transforms, ElementsBothWays) {
    const EclipticTransform forward(year(1950), year(2000));
    const EclipticTransform back(year(2000), year(1950));
    for (const OrbitAngles o : {OrbitAngles{100, 200, 30}, OrbitAngles{0.5, 359.5, 179.5}, OrbitAngles{246.3, 278.7, 143.4},
                          OrbitAngles{10, 20, 0.001}}) {
        const OrbitAngles moved = forward.elements(o);
        const OrbitAngles dialogue = elements_1950_to_2000({o.omega_deg, o.node_deg, o.incl_deg});
        EXPECT_EQ(moved.omega_deg, dialogue.omega_deg);
        EXPECT_EQ(moved.node_deg, dialogue.node_deg);
        EXPECT_EQ(moved.incl_deg, dialogue.incl_deg);
        const OrbitAngles again = back.elements(moved);
        EXPECT_NEAR(again.omega_deg, o.omega_deg, 1e-9);
        EXPECT_NEAR(again.node_deg, o.node_deg, 1e-9);
        EXPECT_NEAR(again.incl_deg, o.incl_deg, 1e-9);
    }
}

// An orbit in the ecliptic of 1950 lies at the angle between the two
// ecliptics from that of 2000: pi_A, 47.0029" a century (Lieske et al. 1977,
// A&A 58, 1), 23.51" over 1950-2000; the FK4 equinox correction and the two
// obliquities leave it within 0.1".  Its longitude of perihelion omega +
// Omega goes on smoothly as i goes to 0, where the dialogue jumps.
TEST(Transforms, ElementsAreContinuousInTheInclination) {
    const EclipticTransform forward(year(1950), year(2000));
    const OrbitAngles flat = forward.elements({10, 20, 0});
    EXPECT_NEAR(flat.incl_deg * 3600, 23.51, 0.1);
    const double perihelion = std::fmod(flat.omega_deg + flat.node_deg, 360.0);
    for (const double i : {1e-9, 1e-6, 1e-4, 1e-3}) {
        SCOPED_TRACE(i);
        const OrbitAngles o = forward.elements({10, 20, i});
        EXPECT_NEAR(o.incl_deg, flat.incl_deg, 2 * i);
        EXPECT_NEAR(std::fmod(o.omega_deg + o.node_deg, 360.0), perihelion, 2 * i);
    }
}

TEST(Transforms, PairsThatCannotBeConvertedAreRefused) {
    // Of the plain years elements take only 1950 and 2000; a plain year is
    // not paired with the other forms.
    EXPECT_THROW(EclipticTransform(year(1950), year(2026)), EpochError);
    EXPECT_THROW(EclipticTransform(year(1900), year(2000)), EpochError);
    EXPECT_THROW(PositionTransform(year(1950), read_epoch("J2000", "--to")), EpochError);
    EXPECT_THROW(EclipticTransform(read_epoch("B1950", "--from"), year(2000)), EpochError);
    const OrbitAngles same = EclipticTransform(year(2000), year(2000)).elements({1, 2, 3});
    EXPECT_EQ(same.omega_deg, 1);
    EXPECT_EQ(same.incl_deg, 3);
}

TEST(Transforms, EpochsInEveryForm) {
    for (const char* text : {"1950", "1987.25", "-500.5", "B1950", "J2000", "J2026.95", "2026-12-14",
                             "2026-12-14T06:30", "JD2461023.5"})
        EXPECT_NO_THROW(read_epoch(text, "--from")) << text;
    EXPECT_EQ(read_epoch("1987.25", "--from").year, 1987.25);
    EXPECT_EQ(read_epoch("1987.25", "--from").kind, EpochKind::decimal_year);
    for (const char* text : {"", "1950,5", "2000x", "10000", "nan", ".", "B1975", "2026-13-01", "JD"}) {
        SCOPED_TRACE(text);
        try {
            read_epoch(text, "--to");
            ADD_FAILURE() << "taken";
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("invalid epoch for '--to': bad epoch \"", 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace eqconv::cli
