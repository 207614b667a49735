#include "table_command.hpp"

#include "eqconv/epoch.hpp"
#include "eqconv/errors.hpp"
#include "eqconv/quoting.hpp"
#include "eqconv/tables.hpp"
#include "file_commands.hpp"
#include "help.hpp"
#include "sun_centred_columns.hpp"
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
    std::array<std::string, N> names;
    std::size_t k = 0;
    for (;;) {
        const std::size_t comma = value.find(',');
        if (k == N) throw UsageError("option '--" + std::string(option) + "' takes " + std::to_string(N) + " columns");
        names[k] = std::string(value.substr(0, comma));
        if (names[k].empty()) throw UsageError("option '--" + std::string(option) + "' names an empty column");
        ++k;
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    if (k != N)
        throw UsageError("option '--" + std::string(option) + "' takes " + std::to_string(N) +
                         " columns separated by commas");
    return names;
}

std::string epoch_option(std::string_view text, std::string_view option) {
    if (text != "date") read_epoch(text, option);  // a usage error for a bad one
    return std::string(text);
}

// The equinox a table records, named with its file when it cannot be read.
Epoch recorded_epoch(const TableReader& reader, const std::string& text) {
    try {
        return parse_epoch(text);
    } catch (const EpochError& e) {
        throw TableError(reader.source() + ": invalid equinox recorded in the file: " + e.what());
    }
}

char delimiter_option(std::string_view text) {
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
            shift = 10 * static_cast<unsigned>(k + 1);
            digits.remove_suffix(1);
        }
    }
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || n == 0 ||
        n > (std::uint64_t{1} << 40 >> shift))
        throw UsageError("invalid size " + quoted(text, argument) + " for '--" + std::string(option) +
                         "': a number of bytes from 1 to 1T, with an optional K, M or G");
    return static_cast<std::size_t>(n << shift);
}

}  // namespace

TableReaderOptions table_reader_options(const ParsedArguments& parsed) {
    TableReaderOptions o;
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
    for (const ParsedOption& o : parsed.options) {
        if (o.name == "radec") roles.radec.push_back(columns<2>(o.value, o.name));
        if (o.name == "ecliptic") roles.ecliptic.push_back(columns<2>(o.value, o.name));
        if (o.name == "orbit") roles.orbit.push_back(columns<3>(o.value, o.name));
        if (o.name == "sollong") roles.sollong.push_back(column_option(o.value, o.name));
    }
    return roles;
}

std::string column_option(std::string_view value, std::string_view option) {
    return columns<1>(value, option)[0];
}

bool same_epoch(const Epoch& a, const Epoch& b) {
    return a.kind == b.kind && a.year == b.year && a.tt_jd1 + a.tt_jd2 == b.tt_jd1 + b.tt_jd2;
}

Epoch table_epoch(const TableReader& reader, const std::optional<std::string_view>& given, std::string_view option) {
    const std::optional<std::string> recorded = reader.recorded_equinox();
    if (given && *given == "date")
        throw UsageError("option '" + std::string(option) +
                         "' cannot be \"date\": convert the table to one equinox first with 'eqconv table'");
    if (given) {
        const Epoch e = read_epoch(*given, option);
        if (recorded && (*recorded == "date" || !same_epoch(recorded_epoch(reader, *recorded), e)))
            throw Error(reader.source() + " records that it was converted to the equinox " +
                        quoted(*recorded, given_text) + ", not " + quoted(*given, given_text) + ": refused");
        return e;
    }
    if (recorded) {
        if (*recorded == "date")
            throw UsageError(reader.source() +
                             " was converted to the equinox of each row's date: convert it to one equinox first");
        return recorded_epoch(reader, *recorded);
    }
    if (reader.format() == TableFormat::gmn || reader.format() == TableFormat::mdc) return parse_epoch("J2000");
    throw UsageError(reader.source() + " is a " + std::string(table_format_name(reader.format())) +
                     " table, which does not say its equinox: give it with '" + std::string(option) + "'");
}

std::optional<std::size_t> column_or_own(const TableReader& reader, const std::optional<std::string>& named,
                                         std::string_view own_name) {
    if (named) return reader.column(*named);
    if (own_name.empty()) return std::nullopt;
    try {
        return reader.column(own_name);
    } catch (const TableError&) {
        return std::nullopt;
    }
}

void bad_value(const TableReader& reader, std::size_t column, const std::string& why) {
    const TableField f = reader.field(column);
    const std::string& s = reader.source();
    throw BadFieldError(s + ":" + std::to_string(f.line) + ":" + std::to_string(f.column) + ": " + why, s, f.line,
                        static_cast<int>(f.column), static_cast<int>(f.column));
}

std::string missing_column(const TableReader& reader, std::string_view what, std::string_view option) {
    return reader.source() + " has no column of " + std::string(what) + ": name it with '" + std::string(option) + "'";
}

int digits_option(std::string_view text) {
    int n = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 0 || n > 15)
        throw UsageError("invalid number of decimals " + quoted(text, argument) + " for '--digits': 0 to 15");
    return n;
}

namespace {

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
    Option{"sun-centred", 0, "LON,LAT", "append two columns so named: each row's radiant\n"
                                        "  in sun-centred ecliptic coordinates on J2000\n"
                                        "  (lambda - lambda_sun, beta); without --to the\n"
                                        "  table stays on its equinox (named files only)"},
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
    if (help_asked(parsed, table_command)) return 0;
    TableConversion c;
    const std::optional<std::string_view> to = parsed.value("to");
    const std::optional<std::string_view> sun_centred = parsed.value("sun-centred");
    if (!to && !sun_centred) throw UsageError("say the epoch to convert to with '--to'");
    if (to) c.to = epoch_option(*to, "--to");
    if (const auto from = parsed.value("from")) c.from = epoch_option(*from, "--from");
    c.reader = table_reader_options(parsed);
    if (const auto d = parsed.value("digits")) c.digits = digits_option(*d);
    c.force = parsed.has("force");
    c.keep = parsed.has("keep");
    c.roles = table_roles(parsed);
    for (const ParsedOption& o : parsed.options)
        if (o.name == "perihelion") c.roles.perihelion.push_back(columns<2>(o.value, o.name));
    if (const auto date = parsed.value("date")) {
        if (date->empty()) throw UsageError("option '--date' names an empty column");
        c.roles.date = std::string(*date);
    }
    if (const auto drift = parsed.value("drift")) {
        // Radiants moved along their drift after the conversion.
        const bool roles_named = !c.roles.empty();
        if (roles_named && (c.roles.radec.empty() || c.roles.sollong.empty()))
            throw UsageError("option '--drift' needs the radiant ('--radec') and its solar longitude ('--sollong')");
        c.drift = TableDrift{columns<2>(*drift, "drift"), drift_unit_option(parsed),
                             sollong_option(parsed, "to-sollong", "142.5")};
    } else if (parsed.has("per") || parsed.has("to-sollong")) {
        throw UsageError("options '--per' and '--to-sollong' go with '--drift'");
    }
    try {
        // Rows are reported as FILE:LINE:COLUMN.
        convert_files(
            parsed,
            [&c, &sun_centred](ByteSource& in, ByteSink& out, const std::string& description,
                               const std::string& name) {
                if (!sun_centred) return convert_table(in, out, c, name);
                // The columns and equinox of each file, read before it converts.
                if (description == "standard input")
                    throw UsageError("option '--sun-centred' takes tables from named files, not standard input");
                TableConversion with_columns = c;
                append_sun_centred(with_columns, columns<2>(*sun_centred, "sun-centred"), name);
                return convert_table(in, out, with_columns, name);
            },
            parsed.has("quiet"));
    } catch (const AlreadyConvertedError& e) {
        throw Error(std::string(e.what()) + " ('--force' converts it all the same)");
    }
    return 0;
}

const CommandHelp& table_command_help() { return table_command; }

}  // namespace eqconv::cli
