// The map projections against their formulas evaluated by hand (Snyder,
// Map Projections: A Working Manual, USGS PP 1395, 1987; Snyder & Voxland,
// An Album of Map Projections, USGS PP 1453, 1989), and their inverses.
#include <eqconv/projections.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace eqconv {
namespace {

constexpr double pi = std::numbers::pi;

TEST(Projections, PointsWhereTheFormulasPutThem) {
    struct Case {
        Projection p;
        double lon, lat, centre, x, y;
    };
    const double r30 = pi / 6.0;
    for (const Case c : {
             // The centre; longitude increasing to the left: 30 degrees
             // less than the centre lies to the right.
             Case{Projection::sinusoidal, 270.0, 0.0, 270.0, 0.0, 0.0},
             Case{Projection::sinusoidal, 240.0, 30.0, 270.0, r30 * std::cos(r30), r30},
             Case{Projection::plate_carree, 300.0, -45.0, 270.0, -r30, -pi / 4.0},
             // Across 0/360: 10 degrees is 100 to the left of 270.
             Case{Projection::plate_carree, 10.0, 0.0, 270.0, -100.0 * pi / 180.0, 0.0},
             // Hammer at 90 degrees from the centre on the equator:
             // 2 sqrt2 sin(-45deg) / sqrt(1 + cos 45deg) = -2 / sqrt(1 + 1/sqrt2).
             Case{Projection::hammer, 270.0, 0.0, 180.0, -2.0 / std::sqrt(1.0 + 1.0 / std::sqrt(2.0)), 0.0},
             Case{Projection::hammer, 123.0, 90.0, 180.0, 0.0, std::sqrt(2.0)},
             // The meridian opposite the centre lands on the right edge.
             Case{Projection::plate_carree, 90.0, 0.0, 270.0, pi, 0.0},
             Case{Projection::hammer, 90.0, 0.0, 270.0, 2.0 * std::sqrt(2.0), 0.0},
         }) {
        const PlanePoint q = project(c.p, c.lon, c.lat, c.centre);
        EXPECT_NEAR(q.x, c.x, 1e-12) << projection_name(c.p) << " " << c.lon << " " << c.lat;
        EXPECT_NEAR(q.y, c.y, 1e-12) << projection_name(c.p) << " " << c.lon << " " << c.lat;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(project(Projection::hammer, nan, 0.0, 270.0).x));
}

TEST(Projections, UnprojectIsTheInverseInsideAndEmptyOutside) {
    for (const Projection p : {Projection::sinusoidal, Projection::hammer, Projection::plate_carree}) {
        for (double lon = 0.5; lon < 360.0; lon += 17.0)
            for (double lat = -88.5; lat < 90.0; lat += 11.0) {
                const std::optional<SkyDirection> d = unproject(p, project(p, lon, lat, 270.0), 270.0);
                ASSERT_TRUE(d) << projection_name(p) << " " << lon << " " << lat;
                EXPECT_NEAR(d->lon_deg, lon, 1e-9) << projection_name(p) << " " << lat;
                EXPECT_NEAR(d->lat_deg, lat, 1e-9) << projection_name(p);
            }
        const PlanePoint e = projection_extent(p);
        EXPECT_FALSE(unproject(p, {e.x * 1.01, 0.0}, 270.0)) << projection_name(p);
        EXPECT_FALSE(unproject(p, {0.0, -e.y * 1.01}, 270.0)) << projection_name(p);
    }
    // Inside the bounding box but beyond the outline.
    EXPECT_FALSE(unproject(Projection::sinusoidal, {3.0, 1.2}, 270.0));
    EXPECT_FALSE(unproject(Projection::hammer, {2.6, 1.0}, 270.0));
}

TEST(Projections, Names) {
    for (const Projection p : {Projection::sinusoidal, Projection::hammer, Projection::plate_carree})
        EXPECT_EQ(projection_named(projection_name(p)), p);
    EXPECT_FALSE(projection_named("mollweide"));
}

}  // namespace
}  // namespace eqconv
