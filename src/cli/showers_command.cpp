/*
 * Runs the command that associates table rows with known meteor showers. run_showers() turns the
 * arguments into one TableShowerAssociation, refusing options that conflict, and loads the
 * reference table. convert_files() then drives a callback that runs associate_table() on an input
 * with those shared settings and adds its shower counts to a common total, which is printed after
 * the last input if asked for. The small helpers each parse or check one kind of option value.
 */
#include "showers_command.hpp"

#include "eqconv/errors.hpp"
#include "eqconv/quoting.hpp"
#include "eqconv/showers.hpp"
#include "file_commands.hpp"
#include "help.hpp"
#include "options.hpp"
#include "table_command.hpp"
#include "value_commands.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace eqconv::cli {
namespace {

// The value name is {} for switches such as keep, summary and quiet, which are tested with has();
// the others carry a value. Newlines and indents in the help texts are there for the --help
// layout.
constexpr Option showers_option_list[] = {
    Option{"reference", 0, "REF", "gmn (the default: the GMN table of 2023-05-18,\n"
                                  "  built in) or a FILE: a table of the GMN layout,\n"
                                  "  an established showers list or an IAU MDC list"},
    Option{"format", 0, "FORMAT", "auto (the default: from the content), csv, gmn,\n"
                                  "  mdc or ufoorbit"},
    Option{"from", 0, "EPOCH", "the epoch of the radiants: needed for csv and\n"
                               "  ufoorbit; gmn and mdc default to the equinox\n"
                               "  recorded by an earlier conversion, else J2000"},
    Option{"sollong-from", 0, "EPOCH", "the epoch of the solar longitudes (default: that\n"
                                       "  of the radiants)"},
    Option{"ecliptic", 0, "LON,LAT", "the geocentric radiant's ecliptic longitude and\n"
                                     "  latitude"},
    Option{"radec", 0, "RA,DEC", "the geocentric radiant's right ascension and\n"
                                 "  declination"},
    Option{"sollong", 0, "COL", "the solar longitude"},
    Option{"vg", 0, "COL", "the geocentric velocity, km/s"},
    Option{"code-columns", 0, "NO,CODE", "the columns of the IAU number and code to fill\n"
                                         "  (default: gmn's own; iau_no,iau_code appended to\n"
                                         "  other tables)"},
    Option{"keep", 0, {}, "keep the table's own codes and append two columns"},
    Option{"sol-window", 0, "DEG", "W: the solar longitude window (default 1; 5 for\n"
                                   "  an IAU MDC reference)"},
    Option{"radius", 0, "DEG", "R: a fixed radius for the radiant (default: the\n"
                               "  GMN table's dispersion times F; 3 for the other\n"
                               "  references)"},
    Option{"disp-factor", 0, "F", "F: the factor of the GMN table's dispersion\n"
                                  "  (default 1)"},
    Option{"vg-percent", 0, "P", "P: the largest difference in Vg, percent of the\n"
                                 "  reference's (default 10)"},
    delimiter_choice_option,
    Option{"summary", 0, {}, "print the members of each shower on standard error"},
    output_option,
    directory_option,
    Option{"quiet", 'q', {}, "do not report the rows associated and the lines\n"
                             "  copied"},
    help_option,
};
const CommandHelp showers_command{showers_help, {showers_option_list, 25}, showers_notes, showers_examples};

// "NO,CODE".
std::array<std::string, 2> code_columns(std::string_view value) {
    // Exactly one comma with text on both sides is accepted. "iau_no,iau_code" has its comma at 6
    // and splits into "iau_no" and "iau_code"; "a", ",b", "a," and "a,b,c" are refused. A column
    // whose name holds a comma cannot be given here.
    const std::size_t comma = value.find(',');
    if (comma == std::string_view::npos || value.find(',', comma + 1) != std::string_view::npos || comma == 0 ||
        comma + 1 == value.size())
        throw UsageError("option '--code-columns' takes two columns separated by a comma");
    return {std::string(value.substr(0, comma)), std::string(value.substr(comma + 1))};
}

// Gives the option's text unchanged, or an empty string when it was not given. The parsed epoch is
// thrown away: the call is there so that a bad one fails now, under its option's name, before any
// table is opened.
std::string epoch_text(const ParsedArguments& parsed, std::string_view name) {
    const std::optional<std::string_view> v = parsed.value(name);
    if (!v) return {};
    read_epoch(*v, "--" + std::string(name));  // a usage error for a bad one
    return std::string(*v);
}

// Reads a number in (0, high], or nothing when the option is absent, which lets the caller keep
// its default. `high` should be a whole number, since the message prints it as an int: 180.0 gives
// "a number above 0, at most 180".
std::optional<double> positive(const ParsedArguments& parsed, std::string_view name, double high) {
    const std::optional<std::string_view> v = parsed.value(name);
    if (!v) return std::nullopt;
    const std::string range = "a number above 0, at most " + std::to_string(static_cast<int>(high));
    const double x = number_option(*v, name, 0.0, high, range);
    // number_option() is given 0 as its lower bound, so zero itself is turned away here, with the
    // same wording of the range.
    if (!(x > 0.0))
        throw UsageError("invalid number " + quoted(*v, argument) + " for '--" + std::string(name) + "': write " + range);
    return x;
}

ShowerTable reference(const ParsedArguments& parsed) {
    const std::optional<std::string_view> r = parsed.value("reference");
    // The word gmn always means the built-in table; a file of that name has to be given with a
    // path, such as ./gmn.
    if (!r || *r == "gmn") return ShowerTable::gmn();
    if (r->empty()) throw UsageError("option '--reference' names no table: gmn or a FILE");
    return ShowerTable::read_file(std::string(*r));
}

// The members of each shower of all the inputs, on standard error.
void print_summary(const std::vector<ShowerCount>& counts) {
    for (const ShowerCount& c : counts) {
        // A negative number marks the sporadics. Their line keeps the empty middle field, so every
        // line has three tab-separated columns.
        if (c.iau_no < 0)
            std::fprintf(stderr, "sporadic\t\t%llu\n", static_cast<unsigned long long>(c.members));
        else
            std::fprintf(stderr, "%s\t%d\t%llu\n", c.code.c_str(), c.iau_no, static_cast<unsigned long long>(c.members));
    }
}

}  // namespace

int run_showers(std::span<const std::string_view> args) {
    const ParsedArguments parsed = parse_arguments(args, showers_command.options);
    // Comes before the checks below, so help is shown even beside options that exclude each other.
    if (help_asked(parsed, showers_command)) return 0;
    TableShowerAssociation a;
    a.reader = table_reader_options(parsed);
    a.from = epoch_text(parsed, "from");
    a.sollong_from = epoch_text(parsed, "sollong-from");
    const TableRoles roles = table_roles(parsed);
    // Two checks work together. This one refuses more than one of either kind; the next one
    // refuses half a pair. '--radec' alone passes here and fails there, while giving neither
    // passes both.
    if (roles.radec.size() + roles.ecliptic.size() > 1 || roles.sollong.size() > 1)
        throw UsageError("name one radiant ('--ecliptic' or '--radec') and one '--sollong'");
    if (!roles.empty() && (roles.radec.size() + roles.ecliptic.size() != 1 || roles.sollong.size() != 1))
        throw UsageError("name both the radiant ('--ecliptic' or '--radec') and '--sollong', or neither");
    a.roles = roles;
    if (const auto vg = parsed.value("vg")) a.vg = column_option(*vg, "vg");
    if (const auto c = parsed.value("code-columns")) a.code_columns = code_columns(*c);
    a.keep = parsed.has("keep");
    if (a.keep && a.code_columns) throw UsageError("options '--keep' and '--code-columns' exclude each other");
    // These two stay unset when not given, which is different from holding a default. The next two
    // overwrite their defaults only when the option is present.
    a.criteria.sol_window_deg = positive(parsed, "sol-window", 180.0);
    a.criteria.radius_deg = positive(parsed, "radius", 180.0);
    if (const auto f = positive(parsed, "disp-factor", 1000.0)) a.criteria.disp_factor = *f;
    if (const auto p = positive(parsed, "vg-percent", 1000.0)) a.criteria.vg_percent = *p;
    // Asks whether the option was given, because disp_factor holds a number either way and cannot
    // tell.
    if (a.criteria.radius_deg && parsed.has("disp-factor"))
        throw UsageError("options '--radius' and '--disp-factor' exclude each other");
    // Loaded once, after the option checks and before any input is converted, so an unreadable
    // reference stops the command before convert_files() starts.
    const ShowerTable table = reference(parsed);
    // Shower counts of all the inputs together, in order of first
    // appearance, the sporadics last.
    std::vector<ShowerCount> total;
    // Maps a shower's number and code to its position in `total`. Both are in the key, so the same
    // number under another code is counted separately.
    std::map<std::pair<int, std::string>, std::size_t> index;
    convert_files(
        parsed,
        [&](ByteSource& in, ByteSink& out, const std::string&, const std::string& name) {
            std::vector<ShowerCount> counts;
            // The counts are merged after this returns, so an input that throws adds nothing to
            // the total.
            const ConversionCounts c = associate_table(in, out, a, table, name, &counts);
            for (const ShowerCount& s : counts) {
                // emplace() leaves an existing key alone and returns its old position; a new key
                // gets the position that push_back is about to fill. With 3 members of a shower in
                // one file and 2 in the next, the second finds the first's entry and makes it 5.
                const auto [at, added] = index.emplace(std::make_pair(s.iau_no, s.code), total.size());
                if (added) total.push_back({s.iau_no, s.code, 0});
                total[at->second].members += s.members;
            }
            return c;
        },
        parsed.has("quiet"));
    if (parsed.has("summary")) {
        // Must wait until all inputs are done: it moves entries, after which the positions kept in
        // `index` no longer hold. The stable form keeps the order of first appearance among the
        // showers.
        std::stable_partition(total.begin(), total.end(), [](const ShowerCount& c) { return c.iau_no >= 0; });
        print_summary(total);
    }
    return 0;
}

// Refers to a constant at namespace scope, so callers may keep the reference or its address for
// the whole run.
const CommandHelp& showers_command_help() { return showers_command; }

}  // namespace eqconv::cli
