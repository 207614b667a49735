// The table command through the real program: the library's bytes to a
// file, to standard output and into a directory; the equinox record's
// refusal and --force; a bad row reported at FILE:LINE:COLUMN with the
// target left as it was; the usage errors.
#include "program.hpp"
#include "fixtures.hpp"

#include "eqconv/drift.hpp"
#include "eqconv/tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace eqconv::e2e {
namespace {

using test_tables::fixture;

std::string library(const std::string& input, const std::string& from, const std::string& to) {
    TableConversion c;
    c.from = from;
    c.to = to;
    StringSource in(input);
    StringSink out;
    convert_table(in, out, c, "x");
    return out.bytes();
}

TEST(CliTable, GmnToFileThenRefusedThenForced) {
    Sandbox box;
    const std::string gmn = fixture("traj_summary_fixture.txt");
    box.write("traj.txt", gmn);
    e2e::Run r = run_eqconv({"table", "--to=date", "traj.txt", "-o", "date.txt"}, "", box);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(box.read("date.txt"), library(gmn, "", "date"));

    // The converted file records its equinox: another --from is refused and
    // the target keeps what it held.
    box.write("again.txt", "old");
    r = run_eqconv({"table", "--from=J2000", "--to=B1950", "date.txt", "-o", "again.txt"}, "", box);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "eqconv: date.txt records that it was converted to the equinox \"date\", not \"J2000\": refused "
              "('--force' converts it all the same)\n");
    EXPECT_EQ(box.read("again.txt"), "old");
    r = run_eqconv({"table", "--from=J2000", "--to=B1950", "--force", "date.txt", "-o", "again.txt"}, "", box);
    EXPECT_EQ(r.status, 0) << r.err;
    // Back from the record to J2000 through standard streams.
    r = run_eqconv({"table", "--to=J2000", "-"}, box.read("date.txt"), box);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, library(box.read("date.txt"), "", "J2000"));

    // A record that cannot be read is named with its file.
    std::string unreadable = gmn;
    unreadable.insert(unreadable.find('\n'), " [eqconv: equinox J2000.5.5]");
    box.write("unreadable.txt", unreadable);
    r = run_eqconv({"table", "--to=B1950", "unreadable.txt"}, "", box);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "eqconv: unreadable.txt: invalid epoch to convert from (recorded in the file): bad epoch "
              "\"J2000.5.5\": a Julian epoch is written J and a year, such as J2000 or J2026.95; write a year such "
              "as 1950, B1950, J2000, J2026.95, a date 2026-12-14[T06:30] or JD2461023.5\n");
    EXPECT_EQ(r.out, "");
}

// A real summary converted to its own frame comes back byte for byte; on
// J2000 by definition, it refuses another --from (status 1, the output left
// as it was) unless --force.
TEST(CliTable, GmnSummaryKeptOnItsOwnFrameAndAnotherFromRefused) {
    Sandbox box;
    const std::string gmn = fixture("traj_summary_fixture.txt");
    box.write("traj.txt", gmn);
    e2e::Run r = run_eqconv({"table", "-q", "--to=J2000", "traj.txt"}, "", box);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, gmn);
    box.write("out.txt", "old");
    r = run_eqconv({"table", "--from=B1950", "--to=J2000", "traj.txt", "-o", "out.txt"}, "", box);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "eqconv: traj.txt is a GMN trajectory summary, on J2000 by definition, and records no other "
                     "equinox: converting it from \"B1950\" refused ('--force' converts it all the same)\n");
    EXPECT_EQ(box.read("out.txt"), "old");
    r = run_eqconv({"table", "-q", "--force", "--from=B1950", "--to=J2000", "traj.txt", "-o", "out.txt"}, "", box);
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(CliTable, SeveralFormatsIntoADirectory) {
    Sandbox box;
    box.write("streamfulldata.txt", fixture("streamfulldata_fixture.txt"));
    box.write("showers.csv", "name,ra,dec\nGEM,112.5,32.5\n");
    e2e::Run r = run_eqconv({"table", "--from=J2000", "--to=B1950", "-d", ".", "--radec=ra,dec", "showers.csv"}, "", box);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("is the input file"), std::string::npos) << r.err;
    std::filesystem::create_directory(box.file("out"));
    r = run_eqconv({"table", "--to=B1950", "-d", "out", "streamfulldata.txt"}, "", box);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(box.read("out/streamfulldata.txt"), library(fixture("streamfulldata_fixture.txt"), "", "B1950"));
}

TEST(CliTable, BadRowNamedAndNothingReplaced) {
    Sandbox box;
    box.write("s.csv", "name,ra,dec\nGEM,112.5,32.5\nPER,48.2,\n");
    box.write("out.csv", "before");
    const e2e::Run r = run_eqconv({"table", "--from=B1950", "--to=J2000", "--radec=ra,dec", "s.csv", "-o", "out.csv"}, "", box);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "eqconv: s.csv:3:10: right ascension and declination go together: this value is missing where the "
              "others of the row are given\n");
    EXPECT_EQ(box.read("out.csv"), "before");
}

// A right ascension written with an exponent keeps its style, and one that
// rounds to 360 in it is written as 0 (J2000 0h is B1950 359.36 degrees,
// 3.6e+02 with one decimal): a circle's angle stays in [0, 360).
TEST(CliTable, RightAscensionsWithAnExponentStayOnTheCircle) {
    Sandbox box;
    box.write("a.csv", "ra,dec\n3.6e2,0\n0e0,0\n1.0e-3,0\n1.0e1,0\n");
    const e2e::Run r =
        run_eqconv({"table", "-q", "--from=J2000", "--to=B1950", "--radec=ra,dec", "a.csv"}, "", box);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "ra,dec\n0.0e+00,0\n0e+00,0\n0.0e+00,0\n9.4e+00,0\n");
}

TEST(CliTable, UsageErrors) {
    Sandbox box;
    const std::vector<std::vector<std::string>> cases = {
        {"table", "--from=J2000"},
        {"table", "--to=J2000", "--format=xls"},
        {"table", "--to=J2000", "--radec=ra"},
        {"table", "--to=J2000", "--orbit=a,b"},
        {"table", "--to=2026-13-01"},
        {"table", "--to=J2000", "--digits=16"},
        {"table", "--to=J2000", "--delimiter=x"},
    };
    for (const auto& args : cases) {
        const e2e::Run r = run_eqconv(args, "", box);
        EXPECT_EQ(r.status, 2) << args.back() << ": " << r.err;
        EXPECT_NE(r.err.find("Try 'eqconv table --help'"), std::string::npos) << r.err;
    }
    const e2e::Run help = run_eqconv({"table", "--help"}, "", box);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: eqconv table"), std::string::npos);
}

// Each data row's LaSun, Ra, De, dRa and dDe (NaN where blank).
struct DriftRow {
    double sollong, ra, dec, dra, ddec;
    double unit;      // of Ra's and De's last decimal written (the larger)
    double sol_unit;  // of LaSun's
    bool moved() const { return !std::isnan(dra) && !std::isnan(ddec) && !std::isnan(sollong); }
};
std::vector<DriftRow> drift_rows(const std::string& mdc) {
    StringSource in(mdc);
    TableReader reader(in, "x");
    const std::size_t columns[] = {reader.column("LaSun"), reader.column("Ra"), reader.column("De"),
                                   reader.column("dRa"), reader.column("dDe")};
    std::vector<DriftRow> rows;
    while (reader.next()) {
        double v[5];
        for (int k = 0; k < 5; ++k) v[k] = reader.number(columns[k]).value_or(std::nan(""));
        auto unit_of = [&](std::size_t column) {
            const std::string_view text = reader.field(column).text;
            const std::size_t point = text.find('.');
            return std::pow(10.0, point == std::string_view::npos ? 0 : -static_cast<int>(text.size() - point - 1));
        };
        rows.push_back({v[0], v[1], v[2], v[3], v[4], std::max(unit_of(columns[1]), unit_of(columns[2])),
                        unit_of(columns[0])});
    }
    return rows;
}

// Radiants moved to one solar longitude: each row as drift_radiant moves it,
// written with the field's two decimals (half a unit of the last one), and
// LaSun rewritten to it.
// A row without its drift is kept where it is, and counted on standard
// error (also with -q).
TEST(CliTable, DriftMovesEachRowsRadiantToOneSolarLongitude) {
    Sandbox box;
    const std::string mdc = fixture("streamfulldata_fixture.txt");
    box.write("s.txt", mdc);
    const double to = 200.0;  // GEM at 262.1 steps back, CAP and PER forward
    for (const char* per : {"day", "degree"}) {
        SCOPED_TRACE(per);
        const e2e::Run r = run_eqconv({"table", "--to=J2000", "--drift=dRa,dDe", std::string("--per=") + per,
                                       "--to-sollong=200", "-q", "s.txt", "-o", "-"},
                                      "", box);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "eqconv: input file \"s.txt\": 4 rows not moved along the drift (its drift or solar "
                         "longitude missing)\n");
        const std::vector<DriftRow> before = drift_rows(mdc), after = drift_rows(r.out);
        ASSERT_EQ(after.size(), 20u);
        const DriftUnit unit = std::string(per) == "day" ? DriftUnit::per_day : DriftUnit::per_degree;
        for (std::size_t k = 0; k < before.size(); ++k) {
            const DriftRow& b = before[k];
            if (!b.moved()) {
                EXPECT_EQ(after[k].ra, b.ra);
                EXPECT_EQ(after[k].dec, b.dec);
                EXPECT_EQ(after[k].sollong, b.sollong);
                continue;
            }
            const RaDec want = drift_radiant({b.ra, b.dec}, b.dra, b.ddec, unit, b.sollong, to);
            // Written with the field's own decimals (none to two).
            EXPECT_NEAR(after[k].ra, want.ra_deg, after[k].unit / 2 + 1e-9) << k;
            EXPECT_NEAR(after[k].dec, want.dec_deg, after[k].unit / 2 + 1e-9) << k;
            EXPECT_EQ(after[k].sollong, to);
            EXPECT_EQ(after[k].dra, b.dra);
            EXPECT_EQ(after[k].ddec, b.ddec);
        }
    }
}

// Converting and moving at once is converting with 'eqconv table', then
// moving with 'eqconv drift' the written values (two decimals: a hundredth
// of tolerance).
TEST(CliTable, DriftAfterAnEquinoxConversionIsTheTwoStepsInTurn) {
    Sandbox box;
    box.write("s.txt", fixture("streamfulldata_fixture.txt"));
    e2e::Run r = run_eqconv({"table", "--to=B1950", "--drift=dRa,dDe", "--per=day", "--to-sollong=150.5", "s.txt",
                             "-o", "both.txt"},
                            "", box);
    ASSERT_EQ(r.status, 0) << r.err;
    r = run_eqconv({"table", "--to=B1950", "s.txt", "-o", "b1950.txt"}, "", box);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<DriftRow> both = drift_rows(box.read("both.txt")), b1950 = drift_rows(box.read("b1950.txt"));
    ASSERT_EQ(both.size(), 20u);
    for (std::size_t k = 0; k < b1950.size(); ++k) {
        const DriftRow& b = b1950[k];
        if (!b.moved()) continue;
        auto text = [](double x) {
            std::ostringstream s;
            s.precision(17);
            s << x;
            return s.str();
        };
        r = run_eqconv({"drift", "--per=day", "--dra=" + text(b.dra), "--ddec=" + text(b.ddec),
                        "--from-sollong=" + text(b.sollong), "--to-sollong=150.5", "--ra=" + text(b.ra),
                        "--dec=" + text(b.dec)},
                       "", box);
        ASSERT_EQ(r.status, 0) << r.err;
        double ra = 0, dec = 0;
        std::istringstream(r.out) >> ra >> dec;
        // Both written with the field's decimals: a unit apart, and what
        // the drift makes of half a unit of the solar longitude written.
        const double tolerance = both[k].unit + 0.6 * b.sol_unit * std::max(std::fabs(b.dra), std::fabs(b.ddec));
        EXPECT_NEAR(both[k].ra, ra, tolerance) << k;
        EXPECT_NEAR(both[k].dec, dec, tolerance) << k;
        EXPECT_EQ(both[k].sollong, 150.5);
    }
    // The file records the equinox as any conversion does.
    EXPECT_NE(box.read("both.txt").find("[eqconv: equinox B1950]"), std::string::npos);
}

TEST(CliTable, DriftRefusals) {
    Sandbox box;
    box.write("s.txt", fixture("streamfulldata_fixture.txt"));
    box.write("s.csv", "name,ra,dec,sol,dra,ddec\nGEM,112.5,32.5,262.1,1.01,-0.15\n");
    box.write("out.txt", "before");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        // The unit is never assumed.
        {{"table", "--to=J2000", "--drift=dRa,dDe", "--to-sollong=130", "s.txt"},
         2,
         "eqconv: option '--per' is required (for example --per=day)\n"
         "Try 'eqconv table --help' for more information.\n"},
        {{"table", "--from=J2000", "--to=J2000", "--radec=ra,dec", "--drift=dra,ddec", "--per=day", "--to-sollong=1",
          "s.csv"},
         2,
         "eqconv: option '--drift' needs the radiant ('--radec') and its solar longitude ('--sollong')\n"
         "Try 'eqconv table --help' for more information.\n"},
        {{"table", "--from=J2000", "--to=J2000", "--radec=ra,dec", "--sollong=sol", "--drift=dra,ddec", "--per=day",
          "s.csv"},
         2,
         "eqconv: option '--to-sollong' is required (for example --to-sollong=142.5)\n"
         "Try 'eqconv table --help' for more information.\n"},
        {{"table", "--to=J2000", "--per=day", "s.txt"},
         2,
         "eqconv: options '--per' and '--to-sollong' go with '--drift'\n"
         "Try 'eqconv table --help' for more information.\n"},
    };
    for (const auto& c : cases) {
        const e2e::Run r = run_eqconv(c.args, "", box);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_EQ(r.err, c.err);
    }
    EXPECT_EQ(box.read("out.txt"), "before");
}

}  // namespace
}  // namespace eqconv::e2e
