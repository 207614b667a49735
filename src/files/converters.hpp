// The line conversions of the two file kinds, and the loop that streams a
// whole input through one of them.
#pragma once

#include "convert/block_rule.hpp"
#include "eqconv/files.hpp"
#include "eqconv/frames.hpp"
#include "eqconv/rotation.hpp"
#include "line.hpp"
#include "eqconv/lines.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eqconv::files {

// What one line became.
enum class LineOutcome : std::uint8_t {
    converted,  // a value converted
    copied,     // no value converted (the marker or a label may be written)
    header,     // the summary orbit file's labelled header
};

// A converter converts a line in two steps, so that lines can be turned
// together in blocks (LineBlock below):
//   static constexpr std::size_t values;   values a line may hold
//   LineOutcome read(Line& line, const LinePlace& where, double* v,
//                    unsigned& groups) const;
//     every refusal and every change of the line but its converted values,
//     with the values read into v and the groups of them that stand (bits)
//     into `groups`; throws as a conversion of the line throws
//   void turn(std::span<const std::span<const double>> in,
//             std::span<const std::span<double>> out) const;
//     the library's span forms on value k of many lines in in[k], fast:
//     within 1e-11 degree of the scalar forms
//   void write(Line& line, const double* v, const double* turned,
//              unsigned groups, double margin) const;
//     the converted values of the groups written: a group from `turned`
//     where every value within `margin` of it is written alike and the
//     scalar form is known to lie within the span form's error of it,
//     otherwise (and with no `turned`) turned from v by the converter's
//     own scalar arithmetic, as the older program turns them

// Converts one summary orbit line in place (the older program's mode "3 ").
class SummaryOrbitConverter {
public:
    explicit SummaryOrbitConverter(Checks checks);
    // Relabels a "(1950)" header; reads the radiant and the element group
    // each where its points stand, into v[0..1] and v[2..4].  A "(2000)"
    // label throws AlreadyConvertedError; a bad field, or one the checks
    // refuse, BadFieldError.
    static constexpr std::size_t values = 5;
    static constexpr unsigned radiant_group = 1;
    static constexpr unsigned elements_group = 2;
    LineOutcome read(Line& line, const LinePlace& where, double* v, unsigned& groups) const;
    void turn(std::span<const std::span<const double>> in, std::span<const std::span<double>> out) const;
    // The radiant by rotate_ra_dec with the matrix of 1950.0 to 2000.0, the
    // elements by elements_1950_to_2000.
    void write(Line& line, const double* v, const double* turned, unsigned groups, double margin) const;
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
    PositionTransform positions_;
    EclipticTransform orbits_;
};

// Converts one WQF line in place (the older program's modes "4 " and "14").
class WqfConverter {
public:
    WqfConverter(const WqfOptions& options, Checks checks);
    // Line 1 gets the marker; a line is converted where both points stand:
    // alpha and delta, degrees, into v[0..1].
    static constexpr std::size_t values = 2;
    static constexpr unsigned position_group = 1;
    LineOutcome read(Line& line, const LinePlace& where, double* v, unsigned& groups) const;
    void turn(std::span<const std::span<const double>> in, std::span<const std::span<double>> out) const;
    // By rotate_ra_dec with the Newcomb matrix of the direction.
    void write(Line& line, const double* v, const double* turned, unsigned groups, double margin) const;
    Checks checks() const { return checks_; }
    static constexpr std::string_view kind = "WQF data file";
    static constexpr Field first_point_field = wqf::seconds;
    static constexpr std::string_view needed =
        "a right ascension and a declination (decimal points in columns 15 and 31)";

private:
    WqfOptions options_;
    Checks checks_;
    Matrix3 precession_;
    PositionTransform positions_;
};

// The decimal year `year` (1950, 2000) as an epoch of the library's
// transforms, whose route between two of them is the dialogue's.
Epoch decimal_year(double year);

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

// How the lines of a stream are turned: in blocks through the span forms,
// or one at a time by the converter's scalar arithmetic (the reference the
// blocks are held to).
enum class Turning : std::uint8_t { in_blocks, line_by_line };

// Lines read and checked, held (their bytes copied: the reader's views do
// not outlast the next record) until they are turned together and written.
template <typename Converter>
class LineBlock {
public:
    LineBlock(const Converter& converter, ByteSink& out, Turning turning, double margin)
        : converter_(converter),
          out_(out),
          turning_(turning),
          margin_(margin),
          lines_(size),
          groups_(size),
          in_(n * size),
          turned_(n * size) {}
    LineBlock(const LineBlock&) = delete;
    LineBlock& operator=(const LineBlock&) = delete;

    // The next line: `record` taken into it and read by the converter
    // (which may throw: the line is then dropped).
    LineOutcome read(std::string_view record, const LinePlace& where) {
        lines_[count_].assign(record);
        double v[n] = {};
        const LineOutcome outcome = converter_.read(lines_[count_], where, v, groups_[count_]);
        for (std::size_t k = 0; k < n; ++k) in_[k * size + count_] = v[k];
        if (++count_ == size || turning_ == Turning::line_by_line) finish();
        return outcome;
    }

    // Turns and writes the lines held.  They are given up first, so that
    // a failed write is not followed by their writing again.
    void finish() {
        const std::size_t count = count_;
        count_ = 0;
        if (count == 0) return;
        const bool block = turning_ == Turning::in_blocks;
        if (block) {
            std::array<std::span<const double>, n> in;
            std::array<std::span<double>, n> out;
            for (std::size_t k = 0; k < n; ++k) {
                in[k] = std::span<const double>(in_).subspan(k * size, count);
                out[k] = std::span<double>(turned_).subspan(k * size, count);
            }
            converter_.turn(in, out);
        }
        for (std::size_t j = 0; j < count; ++j) {
            double v[n];
            double turned[n];
            for (std::size_t k = 0; k < n; ++k) {
                v[k] = in_[k * size + j];
                turned[k] = turned_[k * size + j];
            }
            converter_.write(lines_[j], v, block ? turned : nullptr, groups_[j], margin_);
            write_line(out_, lines_[j]);
        }
    }

private:
    static constexpr std::size_t size = 1024;
    static constexpr std::size_t n = Converter::values;
    const Converter& converter_;
    ByteSink& out_;
    Turning turning_;
    double margin_;
    std::size_t count_ = 0;
    std::vector<Line> lines_;
    std::vector<unsigned> groups_;
    std::vector<double> in_;      // value k of line j at k * size + j
    std::vector<double> turned_;  // the same, turned
};

// Reads `in` record by record to its end, converts each line and writes it.
// `source` names the input in reports, `name` in front of LINE:COLUMN.  A
// refusal of a line, or a failure to read, is thrown after every line
// before it was written.
template <typename Converter>
ConversionCounts convert_stream(ByteSource& in, ByteSink& out, const Converter& converter, std::string_view source,
                                std::string_view name, Turning turning = Turning::in_blocks,
                                double margin = convert::block_tolerance) {
    records::RecordReader reader(in, true);
    LineBlock<Converter> block(converter, out, turning, margin);
    std::string_view record;
    ConversionCounts counts;
    std::uint64_t first_written = 0;
    try {
        while (reader.next(record)) {
            const LinePlace where{source, counts.lines + 1, name};
            if (counts.lines == 0 && converter.checks().byte_order_mark) refuse_byte_order_mark(record, where);
            const bool blank = record.find_first_not_of(" \t\r") == std::string_view::npos;
            const LineOutcome outcome = block.read(record, where);
            if (outcome == LineOutcome::converted) ++counts.converted;
            if (first_written == 0 && outcome == LineOutcome::copied && !blank) first_written = where.line;
            ++counts.lines;
        }
    } catch (...) {
        block.finish();
        throw;
    }
    block.finish();
    counts.copied = counts.lines - counts.converted;
    if (counts.converted == 0 && converter.checks().values)
        refuse_other_kind(LinePlace{source, first_written, name}, Converter::first_point_field, Converter::kind,
                          Converter::needed);
    return counts;
}

}  // namespace eqconv::files
