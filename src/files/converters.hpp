// The line conversions of the two file kinds, and the loop that streams a
// whole input through one of them.
#pragma once

#include "eqconv/files.hpp"
#include "eqconv/rotation.hpp"
#include "line.hpp"
#include "eqconv/lines.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace eqconv::files {

// What one line became.
enum class LineOutcome : std::uint8_t {
    converted,  // a value converted
    copied,     // no value converted (the marker or a label may be written)
    header,     // the summary orbit file's labelled header
};

// Converts one summary orbit line in place (the older program's mode "3 ").
class SummaryOrbitConverter {
public:
    explicit SummaryOrbitConverter(Checks checks);
    // Relabels a "(1950)" header, converts the radiant and the element group
    // each where its points stand.  A "(2000)" label throws
    // AlreadyConvertedError; a bad field, or one the checks refuse,
    // BadFieldError.
    LineOutcome convert(Line& line, const LinePlace& where) const;
    Checks checks() const { return checks_; }
    // What a file of this kind holds on some line, for the report of a file
    // that holds it on none.
    static constexpr std::string_view kind = "summary orbit file";
    static constexpr Field first_point_field = summary_orbit::ra;
    static constexpr std::string_view needed =
        "a radiant (decimal points in columns 27 and 33) or elements (decimal points in columns 65, 71 and 77)";

private:
    Checks checks_;
    Matrix3 precession_;  // 1950.0 to 2000.0, built once
};

// Converts one WQF line in place (the older program's modes "4 " and "14").
class WqfConverter {
public:
    WqfConverter(const WqfOptions& options, Checks checks);
    // Line 1 gets the marker; a line is converted where both points stand.
    LineOutcome convert(Line& line, const LinePlace& where) const;
    Checks checks() const { return checks_; }
    static constexpr std::string_view kind = "WQF data file";
    static constexpr Field first_point_field = wqf::seconds;
    static constexpr std::string_view needed =
        "a right ascension and a declination (decimal points in columns 15 and 31)";

private:
    WqfOptions options_;
    Checks checks_;
    Matrix3 precession_;
};

// write_line (the older program's WRTRIM): the line without its trailing
// blanks, then CR LF.
void write_line(ByteSink& out, const Line& line);

// The first line of an input, refused when the checks ask for it and it
// begins with a UTF-8 byte-order mark.
void refuse_byte_order_mark(std::string_view record, const LinePlace& where);

// An input of which no line converted, refused when the checks ask for it:
// `first_written` is the first line that is neither blank nor a header (0:
// none, and then nothing is refused).
void refuse_other_kind(const LinePlace& first_written, const Field& point_field, std::string_view kind,
                       std::string_view needed);

// Reads `in` record by record to its end, converts each line and writes it.
// `source` names the input in reports, `name` in front of LINE:COLUMN.
template <typename Converter>
ConversionCounts convert_stream(ByteSource& in, ByteSink& out, const Converter& converter, std::string_view source,
                                std::string_view name) {
    records::RecordReader reader(in, true);
    std::string_view record;
    Line line;
    ConversionCounts counts;
    std::uint64_t first_written = 0;
    while (reader.next(record)) {
        const LinePlace where{source, counts.lines + 1, name};
        if (counts.lines == 0 && converter.checks().byte_order_mark) refuse_byte_order_mark(record, where);
        line.assign(record);
        const LineOutcome outcome = converter.convert(line, where);
        if (outcome == LineOutcome::converted) ++counts.converted;
        if (first_written == 0 && outcome == LineOutcome::copied &&
            record.find_first_not_of(" \t\r") != std::string_view::npos)
            first_written = where.line;
        write_line(out, line);
        ++counts.lines;
    }
    counts.copied = counts.lines - counts.converted;
    if (counts.converted == 0 && converter.checks().values)
        refuse_other_kind(LinePlace{source, first_written, name}, Converter::first_point_field, Converter::kind,
                          Converter::needed);
    return counts;
}

}  // namespace eqconv::files
