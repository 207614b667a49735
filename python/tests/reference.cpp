// The C++ library's results for the Python package's tests to compare with:
// reads requests from standard input, one a line,
//   radec    FROM TO ra dec
//   elements FROM TO omega node incl
//   sollong  FROM TO longitude
// (epochs as eqconv::parse_epoch reads them, numbers as strtod reads them)
// and writes each result on a line, every number with 17 significant
// digits, so that it reads back as the same double.
#include "eqconv/epoch.hpp"
#include "eqconv/frames.hpp"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string what;
        std::string from;
        std::string to;
        in >> what >> from >> to;
        double v[3] = {0.0, 0.0, 0.0};
        std::string number;
        for (double& x : v) {
            if (in >> number) x = std::strtod(number.c_str(), nullptr);
        }
        const eqconv::Epoch a = eqconv::parse_epoch(from);
        const eqconv::Epoch b = eqconv::parse_epoch(to);
        if (what == "radec") {
            const eqconv::RaDec r = eqconv::PositionTransform(a, b).apply({v[0], v[1]});
            std::printf("%.17g %.17g\n", r.ra_deg, r.dec_deg);
        } else if (what == "elements") {
            const eqconv::OrbitAngles e = eqconv::EclipticTransform(a, b).elements({v[0], v[1], v[2]});
            std::printf("%.17g %.17g %.17g\n", e.omega_deg, e.node_deg, e.incl_deg);
        } else if (what == "sollong") {
            std::printf("%.17g\n", eqconv::EclipticTransform(a, b).solar_longitude(v[0]));
        } else {
            std::fprintf(stderr, "reference: unknown request \"%s\"\n", what.c_str());
            return 2;
        }
    }
    return 0;
}
