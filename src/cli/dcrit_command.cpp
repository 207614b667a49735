// The dcrit command: the D-criteria between the orbits of two tables, or of
// one table with itself, on one equinox.
//
// The tables are read whole into arrays of orbits (about 40 bytes and an
// identifier a row); the pairs are written as the comparison streams them,
// in the memory of a few blocks of rows whatever the number of pairs.
#include "dcrit_command.hpp"

#include "eqconv/d_criteria.hpp"
#include "eqconv/orbit_groups.hpp"
#include "eqconv/errors.hpp"
#include "eqconv/frames.hpp"
#include "eqconv/quoting.hpp"
#include "eqconv/tables.hpp"
#include "eqconv/output_files.hpp"
#include "eqconv/value_ranges.hpp"
#include "file_commands.hpp"
#include "help.hpp"
#include "options.hpp"
#include "process/standard_streams.hpp"
#include "table_command.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace eqconv::cli {
namespace {

using process::StandardInput;

// The choice also decides what is read: "n" makes read_options ask for encounters, the other three
// for orbits. The match is exact, so "SH" is a usage error.
DCriterion criterion_option(std::string_view text) {
    if (text == "sh") return DCriterion::southworth_hawkins;
    if (text == "d") return DCriterion::drummond;
    if (text == "h") return DCriterion::jopek;
    if (text == "n") return DCriterion::valsecchi;
    throw UsageError("invalid criterion " + quoted(text, argument) + ": sh, d, h or n");
}

double below_option(std::string_view text) {
    double d = 0.0;
    // from_chars stops at the first character it cannot use, so `end` has to be the end of the
    // text: "0.1x" parses as 0.1 and is still refused. It also accepts "inf" and "nan", hence the
    // test for a finite value; written as !(d >= 0.0), the sign test refuses NaN too.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec != std::errc() || end != text.data() + text.size() || !(d >= 0.0) || !std::isfinite(d))
        throw UsageError("invalid distance " + quoted(text, argument) + " for '--below': a number from 0");
    return d;
}

std::size_t nearest_option(std::string_view text) {
    std::size_t k = 0;
    // For an unsigned type from_chars takes no minus sign, so "-1" fails to parse, and a number
    // too large for size_t comes back as an error in `ec`. Zero parses and is refused by its own
    // test.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), k);
    if (ec != std::errc() || end != text.data() + text.size() || k == 0)
        throw UsageError("invalid number of pairs " + quoted(text, argument) + " for '--nearest': a whole number from 1");
    return k;
}

// The columns of q, e and Vg, named or the format's own.
struct ExtraColumns {
    // An empty value means the user named no column; read_table then looks for the column under
    // the format's own name.
    std::optional<std::string> q, e, vg;
};

// The identifiers of a table's rows, one after another in one string: a
// few bytes a row, without a string object each.
class Identifiers {
public:
    void add(std::string_view id) {
        text_ += id;
        ends_.push_back(text_.size());
    }
    // The view points into text_, so a later add() or shrink_to_fit() can invalidate it. `row`
    // must be below size(); it is not checked.
    std::string_view operator[](std::size_t row) const {
        // A row starts where the one before it ended. After adding "M1", "" and "J7", text_ is
        // "M1J7" and ends_ is 2, 2, 4: row 1 is empty and row 2 is the two characters from offset
        // 2.
        const std::size_t begin = row == 0 ? 0 : ends_[row - 1];
        return std::string_view(text_).substr(begin, ends_[row] - begin);
    }
    std::size_t size() const { return ends_.size(); }
    void shrink_to_fit() {
        text_.shrink_to_fit();
        ends_.shrink_to_fit();
    }

private:
    std::string text_;
    // The offset in text_ just past each row's identifier; it never decreases.
    std::vector<std::size_t> ends_;
};

// One table read into arrays, on its own equinox.
struct Table {
    std::string name;
    // The equinox the angles below are on; bring_to changes it together with them.
    Epoch epoch;
    // A table fills either this array or `encounters`, as ReadOptions::encounters says, and the
    // other stays empty. The filled one, `identifiers` and `lines` share one index: entry i of
    // each is the same row.
    std::vector<OrbitShape> orbits;         // D_SH, D_D, D_H
    std::vector<Encounter> encounters;      // D_N
    Identifiers identifiers;                // see identifier_columns
    // Ascending, since rows are added in reading order; write_with_groups relies on that to find
    // the rows again.
    std::vector<std::uint64_t> lines;       // the line of each row compared
    std::uint64_t skipped = 0;              // rows with a value missing
};

struct ReadOptions {
    TableReaderOptions reader;
    TableRoles roles;
    ExtraColumns extra;
    std::optional<std::string> id;
    // True for D_N: the radiant, velocity and solar longitude are read instead of q, e and the
    // orbit's angles.
    bool encounters = false;
};

// The columns that name a row: the one given, else the format's own
// identifier (ufoorbit: the meteor's unit and local time, _ID1/_localtime;
// mdc: the shower's code and the number of its set of parameters,
// Code/AdNo; gmn: the trajectory's identifier, the first field), else the
// first field.  Several are joined with '/'.
std::vector<std::size_t> identifier_columns(TableReader& reader, const std::optional<std::string>& named) {
    if (named) return {reader.column(*named)};
    std::vector<std::string_view> names;
    if (reader.format() == TableFormat::ufoorbit) names = {"_ID1", "_localtime"};
    if (reader.format() == TableFormat::mdc) names = {"Code", "AdNo"};
    std::vector<std::size_t> columns;
    // Either both of the format's columns are used or neither. If "Code" is found but "AdNo" is
    // not, the first is already in the list, so the handler clears it and the first field serves
    // instead.
    try {
        for (const std::string_view name : names) columns.push_back(reader.column(name));
    } catch (const TableError&) {
        columns.clear();
    }
    if (columns.empty()) columns.push_back(0);
    return columns;
}

// Takes off blanks and double quotes in any mixture from both ends and leaves those inside: ` "J5
// 12" ` becomes `J5 12`. The result is a view of the caller's characters, not a copy.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '"')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '"')) text.remove_suffix(1);
    return text;
}

// Reads the table `name` ('-': standard input) whole.
Table read_table(const std::string& name, const ReadOptions& o, const std::optional<std::string_view>& given,
                 std::string_view option) {
    // Declared before the reader, which works on the source inside it, so that the file stays open
    // until the reader is gone.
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
    // The order of this list is the order of v[] below: radiant longitude, radiant latitude,
    // velocity, solar longitude for encounters; q, e, perihelion argument, node, inclination for
    // orbits. The range checks and the error positions use the same index, so the two must change
    // together.
    std::vector<std::size_t> needed;
    TableRoleColumns eccentricity_columns;
    // Set only when the radiant is given as right ascension and declination; when it is empty the
    // radiant is taken as ecliptic already.
    std::optional<EquatorToEcliptic> to_ecliptic;
    if (o.encounters) {
        const std::optional<std::size_t> vg = column_or_own(reader, o.extra.vg, gmn ? "Vgeo" : mdc ? "Vg" : "");
        if (!vg) throw TableError(missing_column(reader, "geocentric velocity", "--vg"));
        if (roles.sollong.empty()) throw TableError(missing_column(reader, "solar longitude", "--sollong"));
        // Equatorial columns win where the table has both kinds. Their conversion is built on the
        // table's own equinox, before any move to the other table's.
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
        // A blank e is 1 - q/a where the table gives a (the IAU MDC lists).
        eccentricity_columns.q = q;
        eccentricity_columns.e = e;
        // Unlike q and e, a missing semi-major axis column is no error, since it only serves to
        // fill in a blank e: q 0.9 and a 3.0 give 1 - 0.3 = 0.7.
        eccentricity_columns.a = roles.a ? roles.a : column_or_own(reader, std::nullopt, gmn || mdc ? "a" : "");
    }
    const std::vector<std::size_t> id_columns = identifier_columns(reader, o.id);
    // Comes after all columns are resolved and before the first row is read, because the decision
    // takes the list of columns needed.
    reader.decide_header(needed);
    // Five values at most, reused from row to row. No old value can leak into a new row: a row
    // that leaves an entry unset is skipped before v is used.
    double v[5] = {};
    std::string id;
    while (reader.next()) {
        bool missing = false;
        // The loop goes on after a missing value, so a value later in the same row that is not
        // finite is still reported rather than hidden by the skip.
        for (std::size_t k = 0; k < needed.size(); ++k) {
            // Entry 1 is e only when orbits are read; for encounters it is the radiant's latitude
            // and is read as a plain number.
            const std::optional<double> x =
                !o.encounters && k == 1 ? reader.eccentricity(eccentricity_columns) : reader.number(needed[k]);
            if (!x) missing = true;
            else if (!std::isfinite(*x)) bad_value(reader, needed[k], "the value is not finite");
            else v[k] = *x;
        }
        // Tested before the ranges: a row with a gap is counted and left out, even if another of
        // its values is out of range.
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
            // The latitude has its own test because the signed angle range serves for longitudes;
            // 90 and -90 themselves pass.
            if (std::abs(v[1]) > 90.0) bad_value(reader, needed[1], "a latitude or declination beyond 90 degrees");
            check(2, geocentric_velocity_range);
            // Encounters are stored in ecliptic coordinates whichever columns they came from,
            // which is what bring_to expects.
            const EclipticDirection d = to_ecliptic ? to_ecliptic->apply({v[0], v[1]}) : EclipticDirection{v[0], v[1]};
            t.encounters.push_back({d.lon_deg, d.lat_deg, v[2], v[3]});
        } else {
            check(0, perihelion_distance_range);
            check(1, eccentricity_range);
            check(2, signed_angle_range);
            check(3, signed_angle_range);
            check(4, incl_range);
            t.orbits.push_back({v[0], v[1], v[2], v[3], v[4]});
        }
        // The string is reused to save an allocation a row; Identifiers copies its characters.
        id.clear();
        for (const std::size_t c : id_columns) {
            // The separator goes in only when something stands before it: "54" and "3" give
            // "54/3", a blank first field gives "3" alone, and a blank second one leaves "54/".
            if (!id.empty()) id += '/';
            id += trimmed(reader.field(c).text);
        }
        // A row without an identifier is named by its line number, so that its pairs can still be
        // traced to the table.
        if (id.empty() || id == "/") id = std::to_string(reader.line());
        // A tab or line break in an identifier would break the line of its
        // pair: written as a blank.
        for (char& c : id)
            if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        // Added only once the row has passed every test and its orbit or encounter is stored, so
        // that the arrays stay in step.
        t.identifiers.add(id);
        t.lines.push_back(reader.line());
    }
    // The arrays live through the whole comparison, so the spare capacity left by their growth is
    // given back.
    t.orbits.shrink_to_fit();
    t.encounters.shrink_to_fit();
    t.identifiers.shrink_to_fit();
    return t;
}

// Brings table `t` from its equinox to `to`.
void bring_to(Table& t, const Epoch& to) {
    // On equal equinoxes the values stay exactly as read, without the rounding of a needless
    // transform.
    if (same_epoch(t.epoch, to)) return;
    // Optional only so that it can be built inside the try block and used after it.
    std::optional<eqconv::EclipticTransform> transform;
    try {
        transform.emplace(t.epoch, to);
    } catch (const EpochError& e) {
        throw UsageError("the tables' equinoxes " + quoted(t.epoch.text, argument) + " and " + quoted(to.text, argument) +
                         " cannot be compared: " + e.what());
    }
    // The three angles are turned together, as each new one depends on the old ones. q and e
    // describe the size and shape of the orbit and do not change with the equinox.
    for (OrbitShape& o : t.orbits) {
        const OrbitAngles a = transform->elements({o.omega_deg, o.node_deg, o.incl_deg});
        o.omega_deg = a.omega_deg;
        o.node_deg = a.node_deg;
        o.incl_deg = a.incl_deg;
    }
    // Only one of the two loops has anything to do, as a table holds one kind of row. The velocity
    // is a speed and stays as it is.
    for (Encounter& e : t.encounters) {
        const EclipticDirection d = transform->direction({e.radiant_lon_deg, e.radiant_lat_deg});
        e.radiant_lon_deg = d.lon_deg;
        e.radiant_lat_deg = d.lat_deg;
        e.sollong_deg = transform->solar_longitude(e.sollong_deg);
    }
    // Keeps the label true to the values; a second call with the same `to` then returns at once.
    t.epoch = to;
}

void report_skipped(const Table& t) {
    // The message goes to standard error, so it never mixes with the pairs on standard output.
    if (t.skipped == 0) return;
    std::fprintf(stderr, "eqconv: %s: %llu %s skipped: a value needed is missing\n", t.name.c_str(),
                 static_cast<unsigned long long>(t.skipped), t.skipped == 1 ? "row" : "rows");
}

// The options that name a column, each also for one table only (--q-b).
constexpr std::string_view per_table_options[] = {"orbit", "q", "e", "radec", "ecliptic", "sollong", "vg", "id"};

// The options of one table, "a" or "b": an option for that table only
// (--q-b) replaces the one for both (--q), and those for the other table
// are left out.
ParsedArguments table_arguments(const ParsedArguments& parsed, std::string_view side) {
    // The option for both tables that `name` is for one table, and which.
    struct PerTable {
        std::string_view base, side;
    };
    const auto per_table = [](std::string_view name) -> std::optional<PerTable> {
        // Splits "q-b" into "q" and "b": its length is that of "q" plus two and a '-' follows the
        // base. Plain "q" fails the length test, and "from-a" is not split because "from" is not
        // in the list.
        for (const std::string_view o : per_table_options)
            if (name.size() == o.size() + 2 && name.starts_with(o) && name[o.size()] == '-')
                return PerTable{o, name.substr(o.size() + 1)};
        return std::nullopt;
    };
    // Collected in a pass of its own, so that the order on the command line does not matter: in
    // "--q-a 5 --q 3" as in "--q 3 --q-a 5", table A gets 5.
    std::vector<std::string_view> own;
    for (const ParsedOption& option : parsed.options)
        if (const auto p = per_table(option.name); p && p->side == side) own.push_back(p->base);
    ParsedArguments out;
    out.operands = parsed.operands;
    for (const ParsedOption& option : parsed.options) {
        // With "--q 3 --q-b 7 --e 4", side "a" gets q 3 and e 4, and side "b" gets q 7 and e 4.
        // The suffix is dropped on the way, so later code looks up base names only.
        if (const auto p = per_table(option.name)) {
            if (p->side == side) out.options.push_back({p->base, option.value});
        } else if (std::find(own.begin(), own.end(), option.name) == own.end()) {
            out.options.push_back(option);
        }
    }
    return out;
}

// Expects arguments already reduced to one table by table_arguments; options still carrying "-a"
// or "-b" are not looked at here.
ReadOptions read_options(const ParsedArguments& parsed, DCriterion criterion) {
    ReadOptions o;
    o.reader = table_reader_options(parsed);
    o.roles = table_roles(parsed);
    o.encounters = criterion == DCriterion::valsecchi;
    if (const auto c = parsed.value("q")) o.extra.q = column_option(*c, "q");
    if (const auto c = parsed.value("e")) o.extra.e = column_option(*c, "e");
    if (const auto c = parsed.value("vg")) o.extra.vg = column_option(*c, "vg");
    if (const auto c = parsed.value("id")) o.id = column_option(*c, "id");
    return o;
}

std::size_t min_members_option(std::string_view text) {
    std::size_t n = 0;
    // As in nearest_option, the whole text must be a number: a sign, a trailing character, an
    // overflow or 0 is refused.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n == 0)
        throw UsageError("invalid number of orbits " + quoted(text, argument) +
                         " for '--min-members': a whole number from 1");
    return n;
}

// Table A again, every byte as it was, with the column "group" appended
// by the table writer (in the table's own style): each row compared gets its
// group, a row left out an empty field.  Written as 'eqconv table' writes
// (-o FILE: all or nothing).
void write_with_groups(const ParsedArguments& parsed, const Table& a, const std::vector<std::int64_t>& labels,
                       const ReadOptions& o) {
    TableConversion c;
    c.reader = o.reader;
    // Both equinoxes are the table's own, so the conversion has nothing to turn and the appended
    // column is the only change.
    c.from = a.epoch.text;
    c.to = a.epoch.text;
    c.roles = o.roles;
    // The width of the widest label, and at least 2: labels 7 and 112 give 3.
    std::size_t width = 2;
    for (const std::int64_t label : labels) width = std::max(width, std::to_string(label).size());
    std::size_t next = 0;
    c.appended.columns = {AppendedColumn{"group", "", width}};
    c.appended.fields = [&](const TableRow& row, std::span<std::string> fields) {
        if (next < a.lines.size() && a.lines[next] == row.line()) fields[0] = std::to_string(labels[next++]);
    };
    ParsedArguments files;
    // A fresh set of arguments with one operand and at most "output", since convert_files plans
    // its run from these. Without an output the table goes to standard output.
    files.operands = {parsed.operands[0]};
    if (const auto output = parsed.value("output")) files.options.push_back({"output", *output});
    // The last argument suppresses the report of lines converted and copied, as nothing is really
    // converted here.
    convert_files(
        files, [&c](ByteSource& in, ByteSink& out, const std::string&, const std::string& name) {
            return convert_table(in, out, c, name);
        },
        true);
}

// A column option for one table needs its "-a" and "-b" entries here and its base name in
// per_table_options; without the latter, table_arguments would pass "x-b" on under that name and
// read_options would not find it.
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
    Option{"id", 0, "COL", "the identifier of each row (default: the format's\n"
                           "  own, else the first field)"},
    Option{"orbit-a", 0, "PERI,NODE,INCL"},
    Option{"q-a", 0, "COL"},
    Option{"e-a", 0, "COL"},
    Option{"radec-a", 0, "RA,DEC"},
    Option{"ecliptic-a", 0, "LON,LAT"},
    Option{"sollong-a", 0, "COL"},
    Option{"vg-a", 0, "COL"},
    Option{"id-a", 0, "COL", "the same for A only"},
    Option{"orbit-b", 0, "PERI,NODE,INCL"},
    Option{"q-b", 0, "COL"},
    Option{"e-b", 0, "COL"},
    Option{"radec-b", 0, "RA,DEC"},
    Option{"ecliptic-b", 0, "LON,LAT"},
    Option{"sollong-b", 0, "COL"},
    Option{"vg-b", 0, "COL"},
    Option{"id-b", 0, "COL", "the same for B only"},
    Option{"below", 0, "D", "only the pairs with D at most D"},
    Option{"nearest", 0, "K", "only the K pairs of smallest D of each row of A\n"
                              "  (fewer where B has fewer), in increasing D"},
    Option{"count", 0, {}, "write only the number of pairs"},
    Option{"groups", 0, {}, "write each orbit's group (A alone, with --below)"},
    Option{"append", 0, {}, "with --groups: table A itself with the column\n"
                            "  'group' appended"},
    output_option,
    Option{"min-members", 0, "N", "groups by DBSCAN's rule: cores have N orbits or\n"
                                  "  more within D, themselves included (default 2:\n"
                                  "  single linkage)"},
    Option{"digits", 0, "N", "decimals of D, 0 to 15 (default 6)"},
    help_option,
};
const CommandHelp dcrit_command{dcrit_help, {dcrit_option_list, 25}, dcrit_notes, dcrit_examples};

}  // namespace

int run_dcrit(std::span<const std::string_view> args) {
    const ParsedArguments parsed = parse_arguments(args, dcrit_command.options);
    // Asked before any option is checked, so that help is shown even next to a combination refused
    // below.
    if (help_asked(parsed, dcrit_command)) return 0;
    const DCriterion criterion = criterion_option(parsed.value("criterion").value_or("sh"));
    PairSelection select;
    if (const auto b = parsed.value("below")) select.below = below_option(*b);
    if (const auto k = parsed.value("nearest")) select.nearest = nearest_option(*k);
    const int digits = parsed.value("digits") ? digits_option(*parsed.value("digits")) : 6;
    const bool count = parsed.has("count");
    const bool groups = parsed.has("groups");
    const std::size_t min_members = parsed.value("min-members") ? min_members_option(*parsed.value("min-members")) : 2;
    if (parsed.operands.empty()) throw UsageError("name the table of orbits to compare");
    if (parsed.operands.size() > 2) throw UsageError("at most two tables are compared");
    const bool within = parsed.operands.size() == 1;
    // Tests the ending of the name, so "--from-b" is caught along with the column options. The
    // "-a" options remain allowed with one table, where they act like the plain ones.
    for (const ParsedOption& option : parsed.options)
        if (within && option.name.ends_with("-b"))
            throw UsageError("option '--" + std::string(option.name) + "' is for a second table");
    if (!within && parsed.operands[0] == "-" && parsed.operands[1] == "-")
        throw UsageError("standard input can be only one of the tables");
    if (parsed.has("min-members") && !groups) throw UsageError("option '--min-members' is for '--groups'");
    const bool append = parsed.has("append");
    if ((append || parsed.has("output")) && !groups) throw UsageError("options '--append' and '--output' go with '--groups'");
    if (parsed.has("output") && !append) throw UsageError("option '--output' writes the table of '--append'");
    // The first reading finds the groups and write_with_groups opens the table again by name,
    // which a stream read to its end does not allow.
    if (append && parsed.operands[0] == "-")
        throw UsageError("option '--append' reads table A twice: name a file, not standard input");
    if (groups) {
        if (!within) throw UsageError("option '--groups' takes one table");
        if (!parsed.has("below")) throw UsageError("option '--groups' needs '--below'");
        if (count || parsed.has("nearest"))
            throw UsageError("option '--groups' cannot be given with '--count' or '--nearest'");
    }

    // A is read first because its equinox is the one B is brought to.
    Table a = read_table(std::string(parsed.operands[0]), read_options(table_arguments(parsed, "a"), criterion),
                         parsed.value("from-a"), "--from-a");
    std::optional<Table> b;
    if (!within) {
        b = read_table(std::string(parsed.operands[1]), read_options(table_arguments(parsed, "b"), criterion),
                       parsed.value("from-b"), "--from-b");
        // Both on A's equinox.
        bring_to(*b, a.epoch);
    }
    // Reported only after both tables are read and on one equinox, so a run that fails earlier
    // prints just its error.
    report_skipped(a);
    if (b) report_skipped(*b);

    StdioSink out(stdout, "standard output");
    std::string text;
    const bool encounters = criterion == DCriterion::valsecchi;
    if (groups) {
        // labels[i] is the group of row i of table A, the index its identifiers and lines use too.
        const std::vector<std::int64_t> labels =
            encounters ? encounter_groups(a.encounters, select.below, min_members)
                       : orbit_groups(a.orbits, criterion, select.below, min_members);
        // This path writes through convert_files, which opens its own output; nothing has been put
        // into `out` or `text` by then.
        if (append) {
            write_with_groups(parsed, a, labels, read_options(table_arguments(parsed, "a"), criterion));
            return 0;
        }
        for (std::size_t row = 0; row < labels.size(); ++row) {
            text += a.identifiers[row];
            text += '\t';
            text += std::to_string(labels[row]);
            text += '\n';
            // Written out in pieces of about 64 KiB, so the buffer stays small for a long table;
            // what is left goes out after the loop.
            if (text.size() > 65536) {
                out.write(text);
                text.clear();
            }
        }
        out.write(text);
        out.flush();
        return 0;
    }
    std::uint64_t pairs_found = 0;
    // Within one table both indices of a pair refer to A, so its identifiers serve for both. This
    // is a reference, not a copy.
    const Identifiers& ids_b = b ? b->identifiers : a.identifiers;
    const PairSink sink = [&](std::span<const OrbitPair> pairs) {
        // For a count the pairs are only added up, which saves formatting them; the sum is written
        // once after the comparison, and is "0" when no pair was found.
        if (count) {
            pairs_found += pairs.size();
            return;
        }
        // Emptied for each block but keeping its capacity, so memory follows the largest block and
        // not the number of pairs.
        text.clear();
        // The largest double in fixed notation: 309 digits, the point, 15
        // decimals and a sign.
        char number[std::numeric_limits<double>::max_exponent10 + 20];
        for (const OrbitPair& p : pairs) {
            text += a.identifiers[p.a];
            text += '\t';
            text += ids_b[p.b];
            text += '\t';
            // The result needs no error check: 326 characters at most go into a buffer of 308 + 20
            // = 328, as long as `digits` is at most 15. Raising that limit means enlarging the
            // buffer.
            const auto r = std::to_chars(number, number + sizeof number, p.d, std::chars_format::fixed, digits);
            text.append(number, r.ptr);
            text += '\n';
        }
        out.write(text);
    };
    if (encounters) {
        if (within) compare_encounters_within(a.encounters, select, sink);
        else compare_encounters(a.encounters, b->encounters, select, sink);
    } else {
        if (within) compare_orbits_within(a.orbits, criterion, select, sink);
        else compare_orbits(a.orbits, b->orbits, criterion, select, sink);
    }
    if (count) out.write(std::to_string(pairs_found) + "\n");
    out.flush();
    return 0;
}

const CommandHelp& dcrit_command_help() { return dcrit_command; }

}  // namespace eqconv::cli
