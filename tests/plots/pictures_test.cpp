// The pictures written to memory: a map of more radiants than one block of
// dots, each drawn once with its shower's colour; the bins of an activity
// profile at the edges of the circle.
#include <eqconv/sky_pictures.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>

namespace eqconv {
namespace {

std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(RadiantMap, EveryRadiantOnceAcrossBlocksWithItsShowersColour) {
    StringSink out;
    RadiantMapStyle style;
    style.colour = MapColour::shower;
    style.epoch = "J2000";
    RadiantMap map(out, style);
    // 10,000 radiants (three blocks of 4096 dots): one in three a
    // Geminid, one in seven a Quadrantid, the rest sporadic; and a radiant
    // that is not a number, left out.
    std::size_t gem = 0, qua = 0;
    for (int i = 0; i < 10000; ++i) {
        const char* code = i % 3 == 0 ? "GEM" : i % 7 == 0 ? "QUA" : "";
        gem += i % 3 == 0;
        qua += i % 3 != 0 && i % 7 == 0;
        map.add(std::fmod(i * 0.37, 360.0), std::fmod(i * 0.11, 180.0) - 90.0, 30.0, code);
    }
    map.add(std::numeric_limits<double>::quiet_NaN(), 0.0, 30.0, "GEM");
    map.finish();
    const std::string& svg = out.bytes();
    EXPECT_EQ(occurrences(svg, "h0"), 10000u);
    EXPECT_EQ(map.count(), 10000u);
    EXPECT_NE(svg.find(">GEM " + std::to_string(gem) + "</text>"), std::string::npos);
    EXPECT_NE(svg.find(">QUA " + std::to_string(qua) + "</text>"), std::string::npos);
    EXPECT_NE(svg.find(">sporadic " + std::to_string(10000 - gem - qua) + "</text>"), std::string::npos);
    // The shower of most members takes the first colour, through the class
    // of its dots (given in the order the codes came: GEM first).
    std::smatch m;
    ASSERT_TRUE(std::regex_search(svg, m, std::regex(R"(<style>(.*)</style>)")));
    EXPECT_NE(m[1].str().find(".s0{stroke:#1f77b4}"), std::string::npos) << m[1];
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(ActivityProfile, BinsAtTheEdgesOfTheCircle) {
    // Bins of 7 degrees: 52, the last 357 to 360 only 3 wide.
    ActivityProfile p(7.0);
    for (const double l : {0.0, 6.999, 7.0, 359.9, -0.5, 360.0, 720.5})
        p.add(l, "");
    p.add(std::numeric_limits<double>::quiet_NaN(), "");
    const std::string csv = p.csv(0, false);
    EXPECT_EQ(occurrences(csv, "\n"), 53u);
    EXPECT_EQ(csv.substr(0, 27), "sollong,count\n0,4\n7,1\n14,0\n");
    EXPECT_NE(csv.find("\n357,2\n"), std::string::npos) << csv;  // 359.9 and -0.5
    EXPECT_EQ(p.count(), 7u);
}

}  // namespace
}  // namespace eqconv
