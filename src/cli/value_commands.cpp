#include "value_commands.hpp"

#include "eqconv/drift.hpp"
#include "eqconv/errors.hpp"
#include "eqconv/quoting.hpp"
#include "eqconv/value_ranges.hpp"
#include "eqconv/sun.hpp"
#include "help.hpp"
#include "options.hpp"
#include "process/standard_streams.hpp"
#include "convert/angle_text.hpp"
#include "eqconv/lines.hpp"
#include "eqconv/frames.hpp"
#include "convert/block_kinds.hpp"
#include "convert/line_block.hpp"
#include "convert/value_lines.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace eqconv::cli {

using process::BufferedOutput;
using process::FileIdentity;
using process::SourceShowingOutput;
using process::StandardInput;
using process::standard_input_identity;
using process::standard_output_identity;
using namespace convert;
namespace {

// --digits: decimals of degrees, 6 unless given (1e-6 degree, 0.0036").
int read_digits(std::optional<std::string_view> text) {
    if (!text) return 6;
    const std::string_view t = *text;
    if (t.empty() || t.size() > 2 || t.find_first_not_of("0123456789") != std::string_view::npos ||
        std::stoi(std::string(t)) > max_digits)
        throw UsageError("invalid number of digits " + quoted(t, argument) + " for '--digits': write a whole number from 0 to " +
                         std::to_string(max_digits));
    return std::stoi(std::string(t));
}

// On standard input an annotation after a position may not begin with a
// number, which is more likely a value read wrongly (12 30 45 read as
// degrees) than a note.
void refuse_number_after_position(PositionForm in, std::string_view line, std::size_t end) {
    refuse_numeric_annotation(line, end,
                              in == PositionForm::sexagesimal
                                  ? "put a word first to keep a number in the annotation"
                                  : "for h m s and d m s separated by blanks use '--in=hms'; put a word first "
                                    "to keep a number in the annotation");
}

// What one command does to one line: reads its values at the start of the
// line, converts them and appends them to `out`; returns the offset where
// the annotation starts.  Throws ValueError.  refuse_number_after: what an
// annotation on standard input may not begin with (see above).
struct RadecLine {
    PositionTransform transform;
    PositionForm in;
    bool hms_out;
    int digits;

    void refuse_number_after(std::string_view line, std::size_t end) const {
        refuse_number_after_position(in, line, end);
    }

    std::size_t convert(std::string_view line, std::string& out) const {
        std::size_t end = 0;
        put_position(out, transform.apply(read_position(line, in, end)), hms_out, digits);
        return end;
    }
};

struct ElementsLine {
    void refuse_number_after(std::string_view, std::size_t) const {}

    EclipticTransform transform;
    int digits;

    std::size_t convert(std::string_view line, std::string& out) const {
        std::size_t end = 0;
        put_orbit(out, transform.elements(read_orbit(line, end)), digits);
        return end;
    }
};

struct LongitudeLine {
    void refuse_number_after(std::string_view, std::size_t) const {}

    EclipticTransform transform;
    int digits;

    std::size_t convert(std::string_view line, std::string& out) const {
        std::size_t end = 0;
        put_circle(out, transform.solar_longitude(read_longitude(line, end)), digits);
        return end;
    }
};

// Says once on standard error that an instant lies outside the years of
// the Earth's ephemeris.
void warn_outside_ephemeris_years(const std::string& instant) {
    std::fprintf(stderr,
                 "eqconv: warning: %s lies outside 1900 to 2100, the years of the Earth's ephemeris (ERFA "
                 "eraEpv00): the Sun's longitude is less accurate there\n",
                 instant.c_str());
}

struct SunLine {
    // The ecliptic of the longitudes: a fixed epoch's (`sun`), the mean one
    // of each instant's date, or the true one of its date with nutation and
    // aberration (the apparent longitude).
    enum class Ecliptic { fixed, of_date, apparent };
    std::optional<SolarLongitude> sun;
    Ecliptic ecliptic;
    TimeScale scale;
    int digits;
    mutable bool warned = false;

    std::size_t convert(std::string_view line, std::string& out) const {
        std::size_t end = 0;
        const Instant t = read_instant(line, scale, end);
        if (!warned && !within_ephemeris_years(t)) {
            warned = true;
            warn_outside_ephemeris_years(format_instant(t, scale, 0));
        }
        const double longitude = ecliptic == Ecliptic::fixed     ? sun->at(t)
                                 : ecliptic == Ecliptic::of_date ? solar_longitude_of_date(t)
                                                                 : apparent_solar_longitude(t);
        put_circle(out, longitude, digits);
        return end;
    }
    void refuse_number_after(std::string_view, std::size_t) const {}
};

struct DriftLine {
    double d_alpha;
    double d_delta;
    DriftUnit unit;
    double from_sollong;
    double to_sollong;
    PositionForm in;
    bool hms_out;
    int digits;

    RaDec apply(RaDec p) const { return drift_radiant(p, d_alpha, d_delta, unit, from_sollong, to_sollong); }
    void refuse_number_after(std::string_view line, std::size_t end) const {
        refuse_number_after_position(in, line, end);
    }

    std::size_t convert(std::string_view line, std::string& out) const {
        std::size_t end = 0;
        put_position(out, apply(read_position(line, in, end)), hms_out, digits);
        return end;
    }
};

// The lines of radec, elements and sollong that go through a LineBlock.
PositionKind block_kind(const RadecLine& c) { return {c.transform, c.in, c.hms_out}; }
OrbitKind block_kind(const ElementsLine& c) { return {c.transform}; }
LongitudeKind block_kind(const LongitudeLine& c) { return {c.transform}; }

// One line of standard input read by the strict scanner: copied as it is,
// or converted with its annotation after it, ended by a line feed.  A
// fault names the line and column, and leaves nothing of the line.
template <typename Converter>
void convert_line(const Converter& converter, std::string_view record, std::uint64_t line, bool cut,
                  std::string& buffer) {
    const std::size_t line_start = buffer.size();
    try {
        if (line == 1 && record.starts_with("\xEF\xBB\xBF"))
            throw Error("standard input:1:1: expected a value, found a UTF-8 byte-order mark (bytes EF BB "
                        "BF): remove it");
        if (cut)
            throw Error("standard input:" + std::to_string(line) + ":" + std::to_string(records::max_record + 1) +
                        ": expected a line of at most " + std::to_string(records::max_record) +
                        " bytes, found a longer one");
        if (is_copied_line(record)) {
            buffer.append(record);
        } else {
            const std::size_t end = converter.convert(record, buffer);
            converter.refuse_number_after(record, end);
            buffer.append(record.substr(end));
        }
    } catch (const ValueError& e) {
        buffer.resize(line_start);  // nothing of the refused line
        throw Error("standard input:" + std::to_string(line) + ":" + std::to_string(e.column()) + ": " + e.what());
    }
    buffer.push_back('\n');
}

// Standard input, line by line: copied lines as they are, every other line
// converted with its annotation after it; each line ends in LF.  The
// output is shown before each read.  The plain lines of a command with a
// block_kind go through a LineBlock, which is finished before a line it
// does not take and before each read.
template <typename Converter>
void convert_lines(const Converter& converter, BufferedOutput& out) {
    StandardInput standard_input;
    SourceShowingOutput in(standard_input, out);
    const auto read_all = [&](auto&& take, auto&& finish) {
        records::RecordReader reader(in, false, finish);
        std::string_view record;
        std::uint64_t line = 0;
        while (reader.next(record)) {
            ++line;
            const bool cut = reader.last_was_cut();
            if (!cut && !(line == 1 && record.starts_with("\xEF\xBB\xBF")) && take(record)) continue;
            finish();
            convert_line(converter, record, line, cut, out.buffer());
            out.line_done();
        }
        finish();
    };
    if constexpr (requires { block_kind(converter); }) {
        const auto kind = block_kind(converter);
        LineBlock block(kind, converter.digits, out);
        read_all([&](std::string_view record) { return block.take(record); }, [&] { block.finish(); });
    } else {
        read_all([](std::string_view) { return false; }, [] {});
    }
}

// The operands, as one line of values separated by blanks: each value
// group converted to a line of its own.  A fault names the operand and the
// column in it.
template <typename Converter>
void convert_operands(const Converter& converter, std::span<const std::string_view> operands, BufferedOutput& out) {
    std::string joined;
    std::vector<std::size_t> starts;
    for (const std::string_view op : operands) {
        if (op.find_first_not_of(" \t") == std::string_view::npos)
            throw Error("operand " + std::to_string(starts.size() + 1) + ": expected a value, found an empty argument");
        if (!joined.empty()) joined.push_back(' ');
        starts.push_back(joined.size());
        joined.append(op);
    }
    std::size_t pos = 0;
    while (joined.find_first_not_of(" \t", pos) != std::string::npos) {
        try {
            pos += converter.convert(std::string_view(joined).substr(pos), out.buffer());
        } catch (const ValueError& e) {
            const std::size_t at = pos + e.column() - 1;
            std::size_t k = starts.size() - 1;
            while (k > 0 && starts[k] > at) --k;
            if (e.at_end())
                throw Error("expected " + e.expected() + " after operand " + std::to_string(k + 1) +
                            ", found no more operands");
            throw Error("operand " + std::to_string(k + 1) + ", column " + std::to_string(at - starts[k] + 1) +
                        ": " + e.what());
        }
        out.buffer().push_back('\n');
        out.line_done();
    }
}

template <typename Converter>
void run(const Converter& converter, std::span<const std::string_view> operands) {
    // "-": standard input, as no operand.
    const bool standard_input = operands.empty() || (operands.size() == 1 && operands[0] == "-");
    for (const std::string_view op : operands)
        if (op == "-" && !standard_input)
            throw UsageError("standard input ('-') comes alone, in place of the values");
    StdioSink standard_output(stdout, "standard output");
    BufferedOutput out(standard_output);
    if (standard_input) {
        // A file that is both would grow while it is read, until the disk
        // is full.
        const std::optional<FileIdentity> input = standard_input_identity();
        if (input && input == standard_output_identity())
            throw FileError("standard input is also standard output: refused, nothing was written", "-");
    }
    try {
        if (standard_input)
            convert_lines(converter, out);
        else
            convert_operands(converter, operands, out);
    } catch (const Error&) {
        // The lines converted before the fault are written, then the fault
        // is reported.
        try {
            out.flush();
        } catch (const Error&) {
        }
        throw;
    }
    out.flush();
}

// What a value command makes of its options: a converter and the values
// it converts (operands, or none for standard input), or, for a form of
// the command that converts no values, the text it writes.
template <typename Converter>
struct Values {
    Converter converter;
    std::vector<std::string_view> operands;
};
template <typename Converter>
using Declared = std::variant<Values<Converter>, std::string>;

// The runner of every value command: the arguments read against the
// command's options, --help answered, then the command declared from the
// options by `declare` (which throws UsageError) and run.
template <typename Declare>
int run_value_command(std::span<const std::string_view> args, const CommandHelp& command, Declare declare) {
    const ParsedArguments parsed = parse_arguments(args, command.options);
    if (help_asked(parsed, command)) return 0;
    const auto declared = declare(parsed);
    if (const auto* values = std::get_if<0>(&declared)) {
        run(values->converter, values->operands);
        return 0;
    }
    StdioSink standard_output(stdout, "standard output");
    BufferedOutput out(standard_output);
    out.buffer() = std::get<1>(declared);
    out.flush();
    return 0;
}

Epoch epoch_option(const ParsedArguments& parsed, std::string_view name, std::string_view fallback) {
    return read_epoch(parsed.value(name).value_or(fallback), "--" + std::string(name));
}

// A transform of the frames, its refusal of a pair a usage error.
template <typename Transform>
Transform between(const Epoch& from, const Epoch& to) {
    try {
        return Transform(from, to);
    } catch (const EpochError& e) {
        throw UsageError(e.what());
    }
}

// The transform from --from to --to (default 2000).  --from is the plain
// year 1950 when not given, as the dialogue converts from, unless --to names
// B1950, which is converted from J2000 (the one other catalogue frame).  A
// pair refused because of a default, which the user did not write, says so.
template <typename Transform>
Transform transform_between(const ParsedArguments& parsed) {
    const bool from_given = parsed.value("from").has_value();
    Epoch from = epoch_option(parsed, "from", "1950");
    const Epoch to = epoch_option(parsed, "to", "2000");
    if (!from_given && to.kind == EpochKind::b1950) from = epoch_option(parsed, "from", "J2000");
    try {
        return between<Transform>(from, to);
    } catch (const UsageError&) {
        const bool to_given = parsed.value("to").has_value();
        // Refused for a plain year of its own (elements take only 1950 and
        // 2000), not for the default.
        if (parsed.value("from").has_value() == to_given || (to_given ? to : from).kind == EpochKind::decimal_year)
            throw;
        const std::string given(to_given ? *parsed.value("to") : *parsed.value("from"));
        throw UsageError(to_given ? "'--from' defaults to the plain year 1950, which cannot be paired with " +
                                        quoted(given, given_text) + ": write '--from B1950' for the FK4 system at B1950.0"
                                  : "'--to' defaults to the plain year 2000, which cannot be paired with " +
                                        quoted(given, given_text) + ": write '--to J2000' for the FK5/ICRS frame at J2000.0");
    }
}

// The options of each command.
constexpr Option radec_option_list[] = {
    Option{"from", 0, "EPOCH", "the epoch of the input (default 1950; J2000 with\n"
                               "  --to=B1950)"},
    Option{"to", 0, "EPOCH", "the epoch of the output (default 2000)"},
    Option{"in", 0, "FORM", "how positions are written:\n"
                            "  auto  each value in degrees, or h:m:s (alpha) and d:m:s\n"
                            "        (delta) when it holds a colon (the default)\n"
                            "  deg   degrees only\n"
                            "  hms   h:m:s and d:m:s, with colons or as three numbers\n"
                            "        separated by blanks: 12 30 45.25 -05 15 45.2"},
    Option{"out", 0, "FORM", "deg: alpha in [0, 360) and delta in degrees (the default);\n"
                             "hms: alpha as hh:mm:ss and delta as +dd:mm:ss"},
    Option{"digits", 0, "N", "decimals of degrees, 0 to 12 (default 6); with --out=hms\n"
                             "  seconds of time get N-2 and seconds of arc N-3"},
    help_option,
};
const CommandHelp radec_command{radec_help, {radec_option_list, 17}, radec_notes, radec_examples, true};

constexpr Option digits_option{"digits", 0, "N", "decimals, 0 to 12 (default 6)"};

constexpr Option elements_option_list[] = {
    Option{"from", 0, "EPOCH", "the epoch of the input (default 1950; J2000 with\n"
                               "  --to=B1950); of the plain years only 1950 and 2000"},
    Option{"to", 0, "EPOCH", "the epoch of the output (default 2000)"},
    digits_option,
    help_option,
};
const CommandHelp elements_command{elements_help, {elements_option_list, 17}, elements_notes, elements_examples};

constexpr Option sollong_option_list[] = {
    Option{"from", 0, "EPOCH", "the epoch of the input; required (of the plain years only\n"
                               "  1950 and 2000)"},
    Option{"to", 0, "EPOCH", "the epoch of the output; required"},
    digits_option,
    help_option,
};
const CommandHelp sollong_command{sollong_help, {sollong_option_list, 17}, sollong_notes, sollong_examples};

constexpr Option sun_option_list[] = {
    Option{"at", 0, "TIME", "the instant (as one TIME operand)"},
    Option{"to", 0, "EPOCH", "the ecliptic of the longitudes printed (default J2000);\n"
                             "  'date': the mean ecliptic of each instant's own date"},
    Option{"apparent", 0, {}, "the apparent longitude: on the true ecliptic of each\n"
                              "  instant's date, with nutation and aberration"},
    Option{"longitude", 0, "L", "the solar longitude to find, 0 to 360 degrees"},
    Option{"year", 0, "Y", "the calendar year to search, in the time scale of --scale"},
    Option{"from", 0, "EPOCH", "the ecliptic L is given on (default J2000)"},
    Option{"scale", 0, "SCALE", "utc (the default) or tt: the scale of the instants read\n"
                                "  and printed; UTC is turned into TT through ERFA's table\n"
                                "  of leap seconds"},
    Option{"digits", 0, "N", "decimals of degrees, 0 to 12 (default 6); with\n"
                             "  --longitude decimals of the second, 0 to 9 (default 0)"},
    help_option,
};
const CommandHelp sun_command{sun_help, {sun_option_list, 19}, sun_notes, sun_examples};

constexpr Option drift_option_list[] = {
    Option{"per", 0, "UNIT", "the unit of DRA and DDEC; required:\n"
                             "  day     degrees a day\n"
                             "  degree  degrees per degree of solar longitude"},
    Option{"dra", 0, "DRA", "the drift in right ascension; required"},
    Option{"ddec", 0, "DDEC", "the drift in declination; required"},
    Option{"from-sollong", 0, "L1", "the solar longitude of the radiant given; required"},
    Option{"to-sollong", 0, "L2", "the solar longitude wanted; required"},
    Option{"ra", 0, "RA", {}},
    Option{"dec", 0, "DEC", "the radiant, degrees (instead of operands)"},
    Option{"in", 0, "FORM", "how radiants are written: auto, deg or hms, as for\n"
                            "  'eqconv radec'"},
    Option{"out", 0, "FORM", "deg (the default) or hms, as for 'eqconv radec'"},
    Option{"digits", 0, "N", "decimals of degrees, 0 to 12 (default 6)"},
    help_option,
};
const CommandHelp drift_command{drift_help, {drift_option_list, 22}, drift_notes};

// --in: how positions are written.
PositionForm position_form_option(const ParsedArguments& parsed) {
    const auto v = parsed.value("in");
    if (!v || *v == "auto") return PositionForm::automatic;
    if (*v == "deg") return PositionForm::degrees;
    if (*v == "hms") return PositionForm::sexagesimal;
    throw UsageError("invalid argument " + quoted(*v, argument) + " for '--in': write auto, deg or hms");
}

// --out: whether positions are written as h:m:s and d:m:s.
bool hms_out_option(const ParsedArguments& parsed) {
    const auto v = parsed.value("out");
    if (!v || *v == "deg") return false;
    if (*v == "hms") return true;
    throw UsageError("invalid argument " + quoted(*v, argument) + " for '--out': write deg or hms");
}

// --scale: the time scale of the instants.
TimeScale scale_option(const ParsedArguments& parsed) {
    const auto v = parsed.value("scale");
    if (!v || *v == "utc") return TimeScale::utc;
    if (*v == "tt") return TimeScale::tt;
    throw UsageError("invalid argument " + quoted(*v, argument) + " for '--scale': write utc or tt");
}

// The Sun's longitude on the ecliptic of `e`; a plain year other than 1950
// and 2000 is a usage error.
SolarLongitude solar_longitude_on(const Epoch& e) {
    try {
        return SolarLongitude(e);
    } catch (const EpochError& x) {
        throw UsageError(x.what());
    }
}

// A whole number option within [low, high].
int whole_option(std::string_view value, std::string_view name, int low, int high) {
    std::string_view t = value;
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    int x = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), x);
    if (t.empty() || r.ec != std::errc{} || r.ptr != t.data() + t.size() || x < low || x > high)
        throw UsageError("invalid number " + quoted(value, argument) + " for '--" + std::string(name) +
                         "': write a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return x;
}

// A required option's value.
std::string_view required_option(const ParsedArguments& parsed, std::string_view name, std::string_view example) {
    const auto v = parsed.value(name);
    if (!v)
        throw UsageError("option '--" + std::string(name) + "' is required (for example --" + std::string(name) + "=" +
                         std::string(example) + ")");
    return *v;
}

// A number option: the whole value a finite decimal number within
// [low, high].
double number_option(std::string_view value, std::string_view name, double low, double high, std::string_view range) {
    std::string_view t = value;
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    double x = 0.0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), x);
    // from_chars also reads "inf", "nan" and hexadecimal digits after them:
    // only digits, a point, an exponent and its sign are taken.
    if (t.empty() || r.ec != std::errc{} || r.ptr != t.data() + t.size() || !(x >= low && x <= high) ||
        t.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
        throw UsageError("invalid number " + quoted(value, argument) + " for '--" + std::string(name) + "': write " +
                         std::string(range));
    return x;
}

// The same for an angle of the library's table of ranges.
double number_option(std::string_view value, std::string_view name, const ValueRange& range) {
    return number_option(value, name, range.low, range.high, std::string(range.name) + " " + range.from_to());
}

}  // namespace

int run_radec(std::span<const std::string_view> args) {
    return run_value_command(args, radec_command, [](const ParsedArguments& parsed) -> Declared<RadecLine> {
        const PositionForm in = position_form_option(parsed);
        const bool hms_out = hms_out_option(parsed);
        return Values<RadecLine>{
            {transform_between<PositionTransform>(parsed), in, hms_out, read_digits(parsed.value("digits"))},
            parsed.operands};
    });
}

int run_elements(std::span<const std::string_view> args) {
    return run_value_command(args, elements_command, [](const ParsedArguments& parsed) -> Declared<ElementsLine> {
        return Values<ElementsLine>{
            {transform_between<EclipticTransform>(parsed), read_digits(parsed.value("digits"))}, parsed.operands};
    });
}

int run_sollong(std::span<const std::string_view> args) {
    return run_value_command(args, sollong_command, [](const ParsedArguments& parsed) -> Declared<LongitudeLine> {
        for (const std::string_view option : {"from", "to"})
            if (!parsed.value(option))
                throw UsageError("say between which epochs: '--" + std::string(option) +
                                 "' is required (for example --from B1950 --to J2000)");
        return Values<LongitudeLine>{
            {between<EclipticTransform>(epoch_option(parsed, "from", ""), epoch_option(parsed, "to", "")),
             read_digits(parsed.value("digits"))},
            parsed.operands};
    });
}

// sun: the longitude at instants, or with --longitude and --year the
// instants of a longitude.
int run_sun(std::span<const std::string_view> args) {
    return run_value_command(args, sun_command, [](const ParsedArguments& parsed) -> Declared<SunLine> {
        const TimeScale scale = scale_option(parsed);
        const bool inverse = parsed.has("longitude") || parsed.has("year");
        if (!inverse) {
            if (parsed.has("from"))
                throw UsageError("option '--from' goes with --longitude (the epoch of L); for a longitude at an "
                                 "instant write --to");
            const bool apparent = parsed.has("apparent");
            const bool of_date = parsed.value("to") == "date";
            if (apparent && parsed.has("to") && !of_date)
                throw UsageError("the apparent longitude is on the true ecliptic of each instant's date: write "
                                 "'--apparent' without '--to' (or with --to=date)");
            SunLine line{std::nullopt, apparent ? SunLine::Ecliptic::apparent
                                       : of_date ? SunLine::Ecliptic::of_date
                                                 : SunLine::Ecliptic::fixed,
                         scale, read_digits(parsed.value("digits"))};
            if (line.ecliptic == SunLine::Ecliptic::fixed)
                line.sun = solar_longitude_on(epoch_option(parsed, "to", "J2000"));
            Values<SunLine> values{line, parsed.operands};
            if (const auto at = parsed.value("at")) {
                if (!values.operands.empty())
                    throw UsageError("give the instant either with '--at' or as operands, not both");
                if (at->find_first_not_of(" \t") == std::string_view::npos)
                    throw UsageError("option '--at' needs an instant, such as --at=2018-12-10T01:06:56");
                values.operands.push_back(*at);
            }
            return values;
        }
        if (parsed.has("at") || parsed.has("to") || !parsed.operands.empty())
            throw UsageError("--longitude and --year take no instants: give either --at (or instants) or "
                             "--longitude with --year");
        if (parsed.has("apparent"))
            throw UsageError("'--apparent' goes with instants ('--at' or TIME), not with --longitude");
        const double longitude =
            number_option(required_option(parsed, "longitude", "140.5"), "longitude", longitude_range);
        const int year = whole_option(required_option(parsed, "year", "2026"), "year", -4799, 9998);
        const int decimals = whole_option(parsed.value("digits").value_or("0"), "digits", 0, 9);
        const Epoch from = epoch_option(parsed, "from", "J2000");
        solar_longitude_on(from);
        std::string text;
        const std::vector<Instant> found = solar_longitude_times(longitude, year, from, scale);
        for (const Instant& t : found) {
            text += format_instant(t, scale, decimals);
            text += '\n';
        }
        if (year < 1900 || year > 2099) warn_outside_ephemeris_years("the year " + std::to_string(year));
        return text;
    });
}

DriftUnit drift_unit_option(const ParsedArguments& parsed) {
    const std::string_view per = required_option(parsed, "per", "day");
    if (per == "degree") return DriftUnit::per_degree;
    if (per != "day")
        throw UsageError("invalid argument " + quoted(per, argument) +
                         " for '--per': write day (degrees a day) or degree (degrees per degree of solar longitude)");
    return DriftUnit::per_day;
}

double sollong_option(const ParsedArguments& parsed, std::string_view name, std::string_view example) {
    return number_option(required_option(parsed, name, example), name, longitude_range);
}

// drift: radiants from operands or standard input, or the one given with
// --ra and --dec.
int run_drift(std::span<const std::string_view> args) {
    return run_value_command(args, drift_command, [](const ParsedArguments& parsed) -> Declared<DriftLine> {
        const DriftUnit unit = drift_unit_option(parsed);
        const auto any = [&](std::string_view name, std::string_view example) {
            return number_option(required_option(parsed, name, example), name, drift_rate_range.low,
                                 drift_rate_range.high, "a number of degrees");
        };
        const DriftLine converter{any("dra", "1.35"),
                                  any("ddec", "0.12"),
                                  unit,
                                  sollong_option(parsed, "from-sollong", "140"),
                                  sollong_option(parsed, "to-sollong", "142.5"),
                                  position_form_option(parsed),
                                  hms_out_option(parsed),
                                  read_digits(parsed.value("digits"))};
        if (!parsed.has("ra") && !parsed.has("dec")) return Values<DriftLine>{converter, parsed.operands};
        if (!parsed.operands.empty())
            throw UsageError("give the radiant either with '--ra' and '--dec' or as operands, not both");
        const double ra = number_option(required_option(parsed, "ra", "48.2"), "ra", alpha_range);
        const double dec = number_option(required_option(parsed, "dec", "58.1"), "dec", delta_range);
        std::string text;
        put_position(text, converter.apply({ra, dec}), converter.hms_out, converter.digits);
        text.push_back('\n');
        return text;
    });
}

const CommandHelp& radec_command_help() { return radec_command; }
const CommandHelp& elements_command_help() { return elements_command; }
const CommandHelp& sollong_command_help() { return sollong_command; }
const CommandHelp& sun_command_help() { return sun_command; }
const CommandHelp& drift_command_help() { return drift_command; }

}  // namespace eqconv::cli
