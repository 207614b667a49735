// Uses the eqconv library as an installed package: a radiant precessed from
// 1950.0 to 2000.0 and taken from B1950 to J2000, an orbit's angular elements
// moved to the FK5 system, and a WQF data line converted in memory.
#include <eqconv/elements.hpp>
#include <eqconv/errors.hpp>
#include <eqconv/files.hpp>
#include <eqconv/frames.hpp>
#include <eqconv/precession.hpp>
#include <eqconv/sexagesimal.hpp>

#include <cstdio>

int main() {
    const eqconv::RaDec radiant = eqconv::newcomb_precess(1950.0, 2000.0, {192.4, 14.8});
    std::printf("radiant 2000.0: %.3f %.3f\n", radiant.ra_deg, radiant.dec_deg);

    const eqconv::OrbitAngles orbit = eqconv::elements_1950_to_2000({246.3, 278.7, 143.4});
    std::printf("elements 2000.0: %.3f %.3f %.3f\n", orbit.omega_deg, orbit.node_deg, orbit.incl_deg);

    // The same radiant taken rigorously from B1950 (FK4) to J2000 (FK5).
    const eqconv::PositionTransform fk4_to_fk5(eqconv::parse_epoch("B1950"), eqconv::parse_epoch("J2000"));
    const eqconv::RaDec rigorous = fk4_to_fk5.apply({192.4, 14.8});
    std::printf("radiant J2000: %.3f %.3f\n", rigorous.ra_deg, rigorous.dec_deg);

    const eqconv::Sexagesimal ra = eqconv::degrees_to_hms(radiant.ra_deg);
    std::printf("right ascension: %dh %dm %.2fs\n", ra.whole, ra.minutes, ra.seconds);

    eqconv::StringSource in("       1  2  3.45    - 1  2  3.4  0\r\n");
    eqconv::StringSink out;
    try {
        eqconv::convert_wqf(in, out, eqconv::WqfOptions{}, "example line");
    } catch (const eqconv::Error& e) {
        std::fprintf(stderr, "eqconv: %s\n", e.what());
        return 1;
    }
    std::fwrite(out.bytes().data(), 1, out.bytes().size(), stdout);
    return 0;
}
