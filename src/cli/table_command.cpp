/*
 * Turns the arguments of the table command into one TableConversion and runs it over the files.
 * Small parsers check the text of each option and throw UsageError for what they do not take;
 * run_table collects their results, checks the options that depend on each other, and hands
 * convert_files a callback that calls convert_table. The parsers for reader options, column roles
 * and decimals lie outside the unnamed namespaces, so that other commands can share them.
 */
#include "table_command.hpp"

#include "eqconv/errors.hpp"
#include "eqconv/quoting.hpp"
#include "eqconv/tables.hpp"
#include "file_commands.hpp"
#include "help.hpp"
#include "options.hpp"
#include "value_commands.hpp"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace eqconv::cli {
namespace {


// "A,B,C" into exactly N column names.
template <std::size_t N>
std::array<std::string, N> columns(std::string_view value, std::string_view option) {
    // Cuts one name off the front of `value` in each pass. With N = 2, "RA,DEC" gives "RA" with a
    // comma at 2, then "DEC" with no comma, which ends the loop with k = 2.
    std::array<std::string, N> names;
    std::size_t k = 0;
    for (;;) {
        const std::size_t comma = value.find(',');
        // Tested before the name is stored: for "A,B,C" with N = 2 the third pass finds k == 2 and
        // throws instead of writing past the array.
        if (k == N) throw UsageError("option '--" + std::string(option) + "' takes " + std::to_string(N) + " columns");
        names[k] = std::string(value.substr(0, comma));
        // Catches an empty value and a stray comma alike: "A," leaves an empty rest for the second
        // pass.
        if (names[k].empty()) throw UsageError("option '--" + std::string(option) + "' names an empty column");
        ++k;
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    // Too few names, as "A" for N = 2; too many have already thrown in the loop.
    if (k != N)
        throw UsageError("option '--" + std::string(option) + "' takes " + std::to_string(N) +
                         " columns separated by commas");
    return names;
}

std::string epoch_option(std::string_view text, std::string_view option) {
    // The word 'date' stands for each row's own date and is passed on unread. For other texts the
    // parsed epoch is dropped: the conversion keeps the text, and this call only makes a bad one
    // fail before a file is opened.
    if (text != "date") read_epoch(text, option);  // a usage error for a bad one
    return std::string(text);
}

char delimiter_option(std::string_view text) {
    // A shell may pass \t as a backslash and a letter, so those two characters count as a tab too.
    if (text == "tab" || text == "\\t") return '\t';
    if (text.size() == 1 && (text == "," || text == ";" || text == "\t" || text == "|")) return text[0];
    throw UsageError("invalid delimiter " + quoted(text, argument) + ": one of , ; | or tab");
}

// "BYTES" with an optional K, M or G: a count of bytes from 1 up.
std::size_t byte_count_option(std::string_view text, std::string_view option) {
    std::string_view digits = text;
    unsigned shift = 0;
    if (!digits.empty()) {
        const std::string_view suffixes = "KMG";
        if (const std::size_t k = suffixes.find(digits.back()); k != std::string_view::npos) {
            // K, M and G shift by 10, 20 and 30 bits: "64M" leaves the digits "64" and becomes 64
            // << 20 = 67108864. Small letters are not suffixes and fail as digits below.
            shift = 10 * static_cast<unsigned>(k + 1);
            digits.remove_suffix(1);
        }
    }
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The limit is shifted down rather than n up, so the test cannot overflow: with G the limit is
    // 2^40 >> 30 = 1024, which takes 1024G and refuses 1025G. A suffix alone, as "K", leaves no
    // digits and is refused.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || n == 0 ||
        n > (std::uint64_t{1} << 40 >> shift))
        throw UsageError("invalid size " + quoted(text, argument) + " for '--" + std::string(option) +
                         "': a number of bytes from 1 to 1T, with an optional K, M or G");
    return static_cast<std::size_t>(n << shift);
}

}  // namespace

TableReaderOptions table_reader_options(const ParsedArguments& parsed) {
    TableReaderOptions o;
    // 'auto' leaves the format unset, just as leaving the option out does.
    if (const auto format = parsed.value("format"); format && *format != "auto") {
        o.format = table_format_named(*format);
        if (!o.format) throw UsageError("invalid format " + quoted(*format, argument) + ": auto, csv, gmn, gmn-csv, mdc or ufoorbit");
    }
    if (const auto d = parsed.value("delimiter")) o.delimiter = delimiter_option(*d);
    if (const auto m = parsed.value("max-record")) o.max_record = byte_count_option(*m, "max-record");
    return o;
}

TableRoles table_roles(const ParsedArguments& parsed) {
    TableRoles roles;
    // Walks the whole list instead of asking for one value by name, so each occurrence of an
    // option adds its own group of columns, in the order of the list. That order matters to
    // callers that use the first group. --perihelion and --date are read in run_table.
    for (const ParsedOption& o : parsed.options) {
        if (o.name == "radec") roles.radec.push_back(columns<2>(o.value, o.name));
        if (o.name == "ecliptic") roles.ecliptic.push_back(columns<2>(o.value, o.name));
        if (o.name == "orbit") roles.orbit.push_back(columns<3>(o.value, o.name));
        if (o.name == "sollong") roles.sollong.push_back(column_option(o.value, o.name));
    }
    return roles;
}

std::string column_option(std::string_view value, std::string_view option) {
    // With N = 1 a comma already starts a second name, so a list fails the count check.
    return columns<1>(value, option)[0];
}

int digits_option(std::string_view text) {
    int n = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars reads a minus sign, hence the test for n < 0, and stops at the first character it
    // cannot use, so "3x" is caught by the end pointer. It takes no plus sign: "+3" is refused.
    if (ec != std::errc() || end != text.data() + text.size() || n < 0 || n > 15)
        throw UsageError("invalid number of decimals " + quoted(text, argument) + " for '--digits': 0 to 15");
    return n;
}

namespace {

// parse_arguments reads the command line against these entries, so a name changed here must also
// change where run_table and the parsers above look it up.
constexpr Option table_option_list[] = {
    Option{"format", 0, "FORMAT", "auto (the default: from the content), csv, gmn,\n"
                                  "  gmn-csv, mdc or ufoorbit"},
    Option{"from", 0, "EPOCH", "the epoch of the input: needed for csv and ufoorbit;\n"
                               "  gmn and mdc default to the equinox recorded by an\n"
                               "  earlier conversion, else J2000 (gmn-csv J2000)"},
    Option{"to", 0, "EPOCH", "the epoch of the output"},
    Option{"radec", 0, "RA,DEC", "right ascension and declination"},
    Option{"ecliptic", 0, "LON,LAT", "an ecliptic longitude and latitude"},
    Option{"sollong", 0, "COL", "a solar longitude"},
    orbit_columns_option,
    Option{"perihelion", 0, "LON,LAT", "longitude (node + peri) and latitude\n"
                                       "  (asin(sin i sin peri)) of perihelion, recomputed\n"
                                       "  from the row's first converted orbit"},
    Option{"date", 0, "COL", "each row's date, for the EPOCH 'date'"},
    Option{"drift", 0, "DRA,DDEC", "move each row's radiant (the first --radec) along\n"
                                   "  its drift in these columns from its solar\n"
                                   "  longitude (the first --sollong) to --to-sollong"},
    Option{"per", 0, "UNIT", "the unit of the drift, required with --drift: day\n"
                             "  (degrees a day) or degree (degrees per degree of\n"
                             "  solar longitude)"},
    Option{"to-sollong", 0, "L", "the solar longitude to move the radiants to,\n"
                                 "  degrees on the equinox of --to"},
    delimiter_choice_option,
    max_record_option,
    Option{"digits", 0, "N", "write N decimals, 0 to 15 (default: as each field\n"
                             "  has)"},
    output_option,
    directory_option,
    Option{"keep", 0, {}, "keep the columns as they are and append the\n"
                          "  converted ones, named NAME_EPOCH (RAgeo_B1950)"},
    Option{"force", 0, {}, "convert a gmn or mdc file whose recorded equinox\n"
                           "  is not the one given with --from"},
    Option{"quiet", 'q', {}, "do not report the rows converted and the lines\n"
                             "  copied"},
    help_option,
};
const CommandHelp table_command{table_help, {table_option_list, 25}, table_notes, table_examples};

}  // namespace

int run_table(std::span<const std::string_view> args) {
    const ParsedArguments parsed = parse_arguments(args, table_command.options);
    // Help is answered before the check for --to, so it can be asked for without the required
    // option.
    if (help_asked(parsed, table_command)) return 0;
    TableConversion c;
    const std::optional<std::string_view> to = parsed.value("to");
    if (!to) throw UsageError("say the epoch to convert to with '--to'");
    c.to = epoch_option(*to, "--to");
    if (const auto from = parsed.value("from")) c.from = epoch_option(*from, "--from");
    c.reader = table_reader_options(parsed);
    if (const auto d = parsed.value("digits")) c.digits = digits_option(*d);
    c.force = parsed.has("force");
    c.keep = parsed.has("keep");
    c.roles = table_roles(parsed);
    // Read here and not in table_roles, which serves commands without this option.
    for (const ParsedOption& o : parsed.options)
        if (o.name == "perihelion") c.roles.perihelion.push_back(columns<2>(o.value, o.name));
    if (const auto date = parsed.value("date")) {
        if (date->empty()) throw UsageError("option '--date' names an empty column");
        // The name is taken whole, not through column_option, so a comma in it is kept.
        c.roles.date = std::string(*date);
    }
    if (const auto drift = parsed.value("drift")) {
        // Radiants moved along their drift after the conversion.
        const bool roles_named = !c.roles.empty();
        // Once some role is named, the radiant and its solar longitude must both be among the
        // roles. With none named the test is skipped.
        if (roles_named && (c.roles.radec.empty() || c.roles.sollong.empty()))
            throw UsageError("option '--drift' needs the radiant ('--radec') and its solar longitude ('--sollong')");
        // --per and --to-sollong are required from here on: both calls throw UsageError when their
        // option is absent. The "142.5" is only the example shown in that message, not a default.
        c.drift = TableDrift{columns<2>(*drift, "drift"), drift_unit_option(parsed),
                             sollong_option(parsed, "to-sollong", "142.5")};
    } else if (parsed.has("per") || parsed.has("to-sollong")) {
        // Without --drift these two would have no effect, so they are refused rather than ignored.
        throw UsageError("options '--per' and '--to-sollong' go with '--drift'");
    }
    try {
        // Rows are reported as FILE:LINE:COLUMN.
        convert_files(
            parsed,
            [&c](ByteSource& in, ByteSink& out, const std::string&, const std::string& name) {
                // `c` is captured by reference, so it must stay unchanged in scope until
                // convert_files returns.
                return convert_table(in, out, c, name);
            },
            parsed.has("quiet"));
    } catch (const AlreadyConvertedError& e) {
        // Adds the option that overrides the refusal to the message; other errors pass through as
        // they are.
        throw Error(std::string(e.what()) + " ('--force' converts it all the same)");
    }
    return 0;
}

const CommandHelp& table_command_help() { return table_command; }

}  // namespace eqconv::cli
