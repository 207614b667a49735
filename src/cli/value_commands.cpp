#include "value_commands.hpp"

#include "eqconv/errors.hpp"
#include "help.hpp"
#include "options.hpp"
#include "output_format.hpp"
#include "platform.hpp"
#include "records/record_reader.hpp"
#include "streams.hpp"
#include "transforms.hpp"
#include "value_lines.hpp"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eqconv::cli {
namespace {

// --digits: decimals of degrees, 6 unless given (1e-6 degree, 0.0036").
int read_digits(std::optional<std::string_view> text) {
    if (!text) return 6;
    const std::string_view t = *text;
    if (t.empty() || t.size() > 2 || t.find_first_not_of("0123456789") != std::string_view::npos ||
        std::stoi(std::string(t)) > max_digits)
        throw UsageError("invalid number of digits '" + std::string(t) + "' for '--digits': write a whole number from 0 to " +
                         std::to_string(max_digits));
    return std::stoi(std::string(t));
}

// What one command does to one line: reads its values at the start of the
// line, converts them and appends them to `out`; returns the offset where
// the annotation starts.  Throws ValueError.  `refuse_number_after` (radec):
// on standard input an annotation may not begin with a number, which is
// more likely a value read wrongly (12 30 45 read as degrees) than a note.
struct RadecLine {
    PositionTransform transform;
    PositionForm in;
    bool hms_out;
    int digits;

    void refuse_number_after(std::string_view line, std::size_t end) const {
        refuse_numeric_annotation(line, end,
                                  in == PositionForm::sexagesimal
                                      ? "put a word first to keep a number in the annotation"
                                      : "for h m s and d m s separated by blanks use '--in=hms'; put a word first "
                                        "to keep a number in the annotation");
    }

    std::size_t convert(std::string_view line, std::string& out) const {
        std::size_t end = 0;
        const RaDec p = transform.apply(read_position(line, in, end));
        if (hms_out) {
            put_hms(out, p.ra_deg, digits);
            out.push_back(' ');
            put_dms(out, p.dec_deg, digits);
        } else {
            put_circle(out, p.ra_deg, digits);
            out.push_back(' ');
            put_degrees(out, p.dec_deg, digits);
        }
        return end;
    }
};

struct ElementsLine {
    void refuse_number_after(std::string_view, std::size_t) const {}

    EclipticTransform transform;
    int digits;

    std::size_t convert(std::string_view line, std::string& out) const {
        std::size_t end = 0;
        const OrbitAngles o = transform.apply(read_orbit(line, end));
        put_circle(out, o.omega_deg, digits);
        out.push_back(' ');
        put_circle(out, o.node_deg, digits);
        out.push_back(' ');
        put_degrees(out, o.incl_deg, digits);
        return end;
    }
};

struct LongitudeLine {
    void refuse_number_after(std::string_view, std::size_t) const {}

    EclipticTransform transform;
    int digits;

    std::size_t convert(std::string_view line, std::string& out) const {
        std::size_t end = 0;
        put_circle(out, transform.longitude(read_longitude(line, end)), digits);
        return end;
    }
};

// Standard input, line by line: copied lines as they are, every other line
// converted with its annotation after it; each line ends in LF.
template <typename Converter>
void convert_lines(const Converter& converter, BufferedOutput& out) {
    StandardInput standard_input;
    SourceShowingOutput in(standard_input, out);
    records::RecordReader reader(in, false);
    std::string record;
    record.reserve(records::max_record);
    std::string& buffer = out.buffer();
    std::uint64_t line = 0;
    while (reader.next(record)) {
        ++line;
        const std::size_t line_start = buffer.size();
        try {
            if (line == 1 && record.starts_with("\xEF\xBB\xBF"))
                throw Error("standard input:1:1: expected a value, found a UTF-8 byte-order mark (bytes EF BB "
                            "BF): remove it");
            if (reader.last_was_cut())
                throw Error("standard input:" + std::to_string(line) + ":" +
                            std::to_string(records::max_record + 1) + ": expected a line of at most " +
                            std::to_string(records::max_record) + " bytes, found a longer one");
            if (is_copied_line(record)) {
                buffer.append(record);
            } else {
                const std::size_t end = converter.convert(record, buffer);
                converter.refuse_number_after(record, end);
                buffer.append(record, end);
            }
        } catch (const ValueError& e) {
            buffer.resize(line_start);  // nothing of the refused line
            throw Error("standard input:" + std::to_string(line) + ":" + std::to_string(e.column()) + ": " +
                        e.what());
        }
        buffer.push_back('\n');
        out.line_done();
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

Epoch epoch_option(const ParsedArguments& parsed, std::string_view name, std::string_view fallback) {
    return read_epoch(parsed.value(name).value_or(fallback), "--" + std::string(name));
}

// The transform from --from (default 1950) to --to (default 2000).  A pair
// refused because of a default, which the user did not write, says so.
template <typename Transform>
Transform transform_between(const ParsedArguments& parsed) {
    const Epoch from = epoch_option(parsed, "from", "1950");
    const Epoch to = epoch_option(parsed, "to", "2000");
    try {
        return Transform(from, to);
    } catch (const UsageError&) {
        const bool to_given = parsed.value("to").has_value();
        // Refused for a plain year of its own (elements take only 1950 and
        // 2000), not for the default.
        if (parsed.value("from").has_value() == to_given || (to_given ? to : from).kind == EpochKind::decimal_year)
            throw;
        const std::string given(to_given ? *parsed.value("to") : *parsed.value("from"));
        throw UsageError(to_given ? "'--from' defaults to the plain year 1950, which cannot be paired with \"" +
                                        given + "\": write '--from B1950' for the FK4 system at B1950.0"
                                  : "'--to' defaults to the plain year 2000, which cannot be paired with \"" +
                                        given + "\": write '--to J2000' for the FK5/ICRS frame at J2000.0");
    }
}

}  // namespace

int run_radec(std::span<const std::string_view> args) {
    static constexpr KnownOption known[] = {
        {"from", 0, true}, {"to", 0, true}, {"digits", 0, true}, {"in", 0, true}, {"out", 0, true}, {"help", 0, false},
    };
    const ParsedArguments parsed = parse_arguments(args, known);
    if (parsed.has("help")) {
        print_text(radec_help);
        print_text(epoch_help);
        print_text(radec_examples);
        return 0;
    }

    PositionForm in = PositionForm::automatic;
    if (const auto v = parsed.value("in")) {
        if (*v == "deg")
            in = PositionForm::degrees;
        else if (*v == "hms")
            in = PositionForm::sexagesimal;
        else if (*v != "auto")
            throw UsageError("invalid argument '" + std::string(*v) + "' for '--in': write auto, deg or hms");
    }
    bool hms_out = false;
    if (const auto v = parsed.value("out")) {
        if (*v == "hms")
            hms_out = true;
        else if (*v != "deg")
            throw UsageError("invalid argument '" + std::string(*v) + "' for '--out': write deg or hms");
    }
    const RadecLine converter{transform_between<PositionTransform>(parsed), in, hms_out,
                              read_digits(parsed.value("digits"))};
    run(converter, parsed.operands);
    return 0;
}

int run_elements(std::span<const std::string_view> args) {
    static constexpr KnownOption known[] = {
        {"from", 0, true}, {"to", 0, true}, {"digits", 0, true}, {"help", 0, false},
    };
    const ParsedArguments parsed = parse_arguments(args, known);
    if (parsed.has("help")) {
        print_text(elements_help);
        print_text(epoch_help);
        print_text(elements_examples);
        return 0;
    }
    const ElementsLine converter{transform_between<EclipticTransform>(parsed), read_digits(parsed.value("digits"))};
    run(converter, parsed.operands);
    return 0;
}

int run_sollong(std::span<const std::string_view> args) {
    static constexpr KnownOption known[] = {
        {"from", 0, true}, {"to", 0, true}, {"digits", 0, true}, {"help", 0, false},
    };
    const ParsedArguments parsed = parse_arguments(args, known);
    if (parsed.has("help")) {
        print_text(sollong_help);
        print_text(epoch_help);
        print_text(sollong_examples);
        return 0;
    }
    for (const std::string_view option : {"from", "to"})
        if (!parsed.value(option))
            throw UsageError("say between which epochs: '--" + std::string(option) +
                             "' is required (for example --from B1950 --to J2000)");
    const LongitudeLine converter{EclipticTransform(epoch_option(parsed, "from", ""), epoch_option(parsed, "to", "")),
                                  read_digits(parsed.value("digits"))};
    run(converter, parsed.operands);
    return 0;
}

}  // namespace eqconv::cli
