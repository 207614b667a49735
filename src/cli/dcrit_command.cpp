// The dcrit command: the D-criteria between the orbits of two tables, or of
// one table with itself, on one equinox.
//
// The tables are read whole into arrays of orbits (about 40 bytes and an
// identifier a row); the pairs are written as the comparison streams them,
// in the memory of a few blocks of rows whatever the number of pairs.
#include "dcrit_command.hpp"

#include "eqconv/d_criteria.hpp"
#include "eqconv/errors.hpp"
#include "eqconv/frames.hpp"
#include "eqconv/quoting.hpp"
#include "eqconv/tables.hpp"
#include "eqconv/output_files.hpp"
#include "eqconv/value_ranges.hpp"
#include "help.hpp"
#include "options.hpp"
#include "process/standard_streams.hpp"
#include "table_command.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace eqconv::cli {
namespace {

using process::StandardInput;

DCriterion criterion_option(std::string_view text) {
    if (text == "sh") return DCriterion::southworth_hawkins;
    if (text == "d") return DCriterion::drummond;
    if (text == "h") return DCriterion::jopek;
    if (text == "n") return DCriterion::valsecchi;
    throw UsageError("invalid criterion " + quoted(text, argument) + ": sh, d, h or n");
}

double below_option(std::string_view text) {
    double d = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec != std::errc() || end != text.data() + text.size() || !(d >= 0.0) || !std::isfinite(d))
        throw UsageError("invalid distance " + quoted(text, argument) + " for '--below': a number from 0");
    return d;
}

std::size_t nearest_option(std::string_view text) {
    std::size_t k = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), k);
    if (ec != std::errc() || end != text.data() + text.size() || k == 0)
        throw UsageError("invalid number of pairs " + quoted(text, argument) + " for '--nearest': a whole number from 1");
    return k;
}

// The columns of q, e and Vg, named or the format's own.
struct ExtraColumns {
    std::optional<std::string> q, e, vg;
};

// One table read into arrays, on its own equinox.
struct Table {
    std::string name;
    Epoch epoch;
    std::vector<OrbitShape> orbits;         // D_SH, D_D, D_H
    std::vector<Encounter> encounters;      // D_N
    std::vector<std::string> identifiers;   // a row's first field, else its line
    std::uint64_t skipped = 0;              // rows with a value missing
};

struct ReadOptions {
    TableReaderOptions reader;
    TableRoles roles;
    ExtraColumns extra;
    bool encounters = false;
};

// Reads the table `name` ('-': standard input) whole.
Table read_table(const std::string& name, const ReadOptions& o, const std::optional<std::string_view>& given,
                 std::string_view option) {
    std::optional<files::InputFile> file;
    StandardInput standard_input;
    ByteSource* source = &standard_input;
    const std::string source_name = name == "-" ? "standard input" : name;
    if (name != "-") {
        file.emplace(name);
        source = &file->source();
    }
    TableReader reader(*source, source_name, o.reader);
    Table t;
    t.name = reader.source();
    t.epoch = table_epoch(reader, given, option);
    const TableRoleColumns roles = reader.resolve(o.roles);
    const bool gmn = reader.format() == TableFormat::gmn;
    const bool mdc = reader.format() == TableFormat::mdc;
    std::vector<std::size_t> needed;
    std::optional<EquatorToEcliptic> to_ecliptic;
    if (o.encounters) {
        const std::optional<std::size_t> vg = column_or_own(reader, o.extra.vg, gmn ? "Vgeo" : mdc ? "Vg" : "");
        if (!vg) throw TableError(missing_column(reader, "geocentric velocity", "--vg"));
        if (roles.sollong.empty()) throw TableError(missing_column(reader, "solar longitude", "--sollong"));
        if (!roles.radec.empty()) {
            needed = {roles.radec[0][0], roles.radec[0][1]};
            try {
                to_ecliptic.emplace(t.epoch);
            } catch (const EpochError& e) {
                throw UsageError(e.what());
            }
        } else if (!roles.ecliptic.empty()) {
            needed = {roles.ecliptic[0][0], roles.ecliptic[0][1]};
        } else {
            throw TableError(missing_column(reader, "the radiant", "--radec' or '--ecliptic"));
        }
        needed.push_back(*vg);
        needed.push_back(roles.sollong[0]);
    } else {
        const std::optional<std::size_t> q = column_or_own(reader, o.extra.q, gmn || mdc ? "q" : "");
        const std::optional<std::size_t> e = column_or_own(reader, o.extra.e, gmn || mdc ? "e" : "");
        if (!q) throw TableError(missing_column(reader, "perihelion distance", "--q"));
        if (!e) throw TableError(missing_column(reader, "eccentricity", "--e"));
        if (roles.orbit.empty()) throw TableError(missing_column(reader, "the orbit", "--orbit"));
        needed = {*q, *e, roles.orbit[0][0], roles.orbit[0][1], roles.orbit[0][2]};
    }
    reader.decide_header(needed);
    double v[5] = {};
    while (reader.next()) {
        bool missing = false;
        for (std::size_t k = 0; k < needed.size(); ++k) {
            const std::optional<double> x = reader.number(needed[k]);
            if (!x) missing = true;
            else if (!std::isfinite(*x)) bad_value(reader, needed[k], "the value is not finite");
            else v[k] = *x;
        }
        if (missing) {
            ++t.skipped;
            continue;
        }
        // An angle out of its range is a wrong column or a bad value, refused
        // as the table command refuses it.
        const auto check = [&](std::size_t k, const ValueRange& range) {
            if (!range.holds(v[k]))
                bad_value(reader, needed[k], std::string(range.noun) + " outside " + range.bounds());
        };
        if (o.encounters) {
            check(0, signed_angle_range);
            check(3, signed_angle_range);
            if (std::abs(v[1]) > 90.0) bad_value(reader, needed[1], "a latitude or declination beyond 90 degrees");
            if (v[2] < 0.0) bad_value(reader, needed[2], "a negative velocity");
            const EclipticDirection d = to_ecliptic ? to_ecliptic->apply({v[0], v[1]}) : EclipticDirection{v[0], v[1]};
            t.encounters.push_back({d.lon_deg, d.lat_deg, v[2], v[3]});
        } else {
            if (v[0] < 0.0) bad_value(reader, needed[0], "a negative perihelion distance");
            if (v[1] < 0.0) bad_value(reader, needed[1], "a negative eccentricity");
            check(2, signed_angle_range);
            check(3, signed_angle_range);
            check(4, incl_range);
            t.orbits.push_back({v[0], v[1], v[2], v[3], v[4]});
        }
        const TableField first = reader.field(0);
        t.identifiers.emplace_back(first.text.empty() ? std::to_string(reader.line()) : std::string(first.text));
        // A tab or line break in an identifier would break the line of its
        // pair: written as a blank.
        for (char& c : t.identifiers.back())
            if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    }
    return t;
}

// Brings table `t` from its equinox to `to`.
void bring_to(Table& t, const Epoch& to) {
    if (same_epoch(t.epoch, to)) return;
    std::optional<eqconv::EclipticTransform> transform;
    try {
        transform.emplace(t.epoch, to);
    } catch (const EpochError& e) {
        throw UsageError("the tables' equinoxes " + quoted(t.epoch.text, argument) + " and " + quoted(to.text, argument) +
                         " cannot be compared: " + e.what());
    }
    for (OrbitShape& o : t.orbits) {
        const OrbitAngles a = transform->elements({o.omega_deg, o.node_deg, o.incl_deg});
        o.omega_deg = a.omega_deg;
        o.node_deg = a.node_deg;
        o.incl_deg = a.incl_deg;
    }
    for (Encounter& e : t.encounters) {
        const EclipticDirection d = transform->direction({e.radiant_lon_deg, e.radiant_lat_deg});
        e.radiant_lon_deg = d.lon_deg;
        e.radiant_lat_deg = d.lat_deg;
        e.sollong_deg = transform->solar_longitude(e.sollong_deg);
    }
    t.epoch = to;
}

void report_skipped(const Table& t) {
    if (t.skipped == 0) return;
    std::fprintf(stderr, "eqconv: %s: %llu %s skipped: a value needed is missing\n", t.name.c_str(),
                 static_cast<unsigned long long>(t.skipped), t.skipped == 1 ? "row" : "rows");
}

constexpr Option dcrit_option_list[] = {
    Option{"criterion", 0, "C", "sh  Southworth and Hawkins (1963), the default\n"
                                "d   Drummond (1981)\n"
                                "h   Jopek's hybrid (1993)\n"
                                "n   Valsecchi et al. (1999), D_N from the\n"
                                "      geocentric radiant, velocity and solar\n"
                                "      longitude (U in units of the Earth's mean\n"
                                "      orbital speed, weights 1)"},
    Option{"from-a", 0, "EPOCH", "the equinox of A; gmn and mdc default to the one\n"
                                 "  recorded by 'eqconv table', else J2000; csv and\n"
                                 "  ufoorbit need it"},
    Option{"from-b", 0, "EPOCH", "the same for B"},
    Option{"format", 0, "FORMAT", "auto (the default), csv, gmn, mdc or ufoorbit"},
    delimiter_choice_option,
    orbit_columns_option,
    Option{"q", 0, "COL"},
    Option{"e", 0, "COL", "perihelion distance (au), eccentricity"},
    Option{"radec", 0, "RA,DEC", "the geocentric radiant (D_N)"},
    Option{"ecliptic", 0, "LON,LAT", "the same in ecliptic coordinates, when no --radec"},
    Option{"sollong", 0, "COL", "the solar longitude (D_N)"},
    Option{"vg", 0, "COL", "the geocentric velocity, km/s (D_N)"},
    Option{"below", 0, "D", "only the pairs with D at most D"},
    Option{"nearest", 0, "K", "only the K pairs of smallest D of each row of A\n"
                              "  (fewer where B has fewer), in increasing D"},
    Option{"digits", 0, "N", "decimals of D, 0 to 15 (default 6)"},
    help_option,
};
const CommandHelp dcrit_command{dcrit_help, {dcrit_option_list, 25}, dcrit_notes, dcrit_examples};

}  // namespace

int run_dcrit(std::span<const std::string_view> args) {
    const ParsedArguments parsed = parse_arguments(args, dcrit_command.options);
    if (help_asked(parsed, dcrit_command)) return 0;
    const DCriterion criterion = criterion_option(parsed.value("criterion").value_or("sh"));
    ReadOptions o;
    o.reader = table_reader_options(parsed);
    o.roles = table_roles(parsed);
    o.encounters = criterion == DCriterion::valsecchi;
    if (const auto c = parsed.value("q")) o.extra.q = column_option(*c, "q");
    if (const auto c = parsed.value("e")) o.extra.e = column_option(*c, "e");
    if (const auto c = parsed.value("vg")) o.extra.vg = column_option(*c, "vg");
    PairSelection select;
    if (const auto b = parsed.value("below")) select.below = below_option(*b);
    if (const auto k = parsed.value("nearest")) select.nearest = nearest_option(*k);
    const int digits = parsed.value("digits") ? digits_option(*parsed.value("digits")) : 6;
    if (parsed.operands.empty()) throw UsageError("name the table of orbits to compare");
    if (parsed.operands.size() > 2) throw UsageError("at most two tables are compared");
    const bool within = parsed.operands.size() == 1;
    if (within && parsed.value("from-b")) throw UsageError("option '--from-b' is for a second table");
    if (!within && parsed.operands[0] == "-" && parsed.operands[1] == "-")
        throw UsageError("standard input can be only one of the tables");

    Table a = read_table(std::string(parsed.operands[0]), o, parsed.value("from-a"), "--from-a");
    std::optional<Table> b;
    if (!within) {
        b = read_table(std::string(parsed.operands[1]), o, parsed.value("from-b"), "--from-b");
        // Both on A's equinox.
        bring_to(*b, a.epoch);
    }
    report_skipped(a);
    if (b) report_skipped(*b);

    StdioSink out(stdout, "standard output");
    const std::vector<std::string>& ids_b = b ? b->identifiers : a.identifiers;
    std::string text;
    const PairSink sink = [&](std::span<const OrbitPair> pairs) {
        text.clear();
        // The largest double in fixed notation: 309 digits, the point, 15
        // decimals and a sign.
        char number[std::numeric_limits<double>::max_exponent10 + 20];
        for (const OrbitPair& p : pairs) {
            text += a.identifiers[p.a];
            text += '\t';
            text += ids_b[p.b];
            text += '\t';
            const auto r = std::to_chars(number, number + sizeof number, p.d, std::chars_format::fixed, digits);
            text.append(number, r.ptr);
            text += '\n';
        }
        out.write(text);
    };
    if (o.encounters) {
        if (within) compare_encounters_within(a.encounters, select, sink);
        else compare_encounters(a.encounters, b->encounters, select, sink);
    } else {
        if (within) compare_orbits_within(a.orbits, criterion, select, sink);
        else compare_orbits(a.orbits, b->orbits, criterion, select, sink);
    }
    out.flush();
    return 0;
}

const CommandHelp& dcrit_command_help() { return dcrit_command; }

}  // namespace eqconv::cli
