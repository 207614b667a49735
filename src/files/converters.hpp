// The line conversions of the two file kinds, and the loop that streams a
// whole input through one of them.
#pragma once

#include "eqconv/files.hpp"
#include "eqconv/rotation.hpp"
#include "line.hpp"
#include "records/record_reader.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace eqconv::files {

// Converts one summary orbit line in place (the older program's mode "3 ").
class SummaryOrbitConverter {
public:
    SummaryOrbitConverter();
    // Relabels a "(1950)" header, converts the radiant and the element group
    // each where its points stand.  A "(2000)" label throws
    // AlreadyConvertedError; a bad field BadFieldError.
    void convert(Line& line, const LinePlace& where) const;

private:
    Matrix3 precession_;  // 1950.0 to 2000.0, built once
};

// Converts one WQF line in place (the older program's modes "4 " and "14").
class WqfConverter {
public:
    explicit WqfConverter(const WqfOptions& options);
    // Line 1 gets the marker; a line is converted where both points stand.
    void convert(Line& line, const LinePlace& where) const;

private:
    WqfOptions options_;
    Matrix3 precession_;
};

// write_line (the older program's WRTRIM): the line without its trailing
// blanks, then CR LF.
void write_line(ByteSink& out, const Line& line);

// Reads `in` record by record to its end, converts each line and writes it.
// Returns the number of lines written.
template <typename Converter>
std::uint64_t convert_stream(ByteSource& in, ByteSink& out, const Converter& converter, std::string_view source) {
    records::RecordReader reader(in, true);
    std::string record;
    Line line;
    std::uint64_t count = 0;
    while (reader.next(record)) {
        line.assign(record);
        converter.convert(line, LinePlace{source, count + 1});
        write_line(out, line);
        ++count;
    }
    return count;
}

}  // namespace eqconv::files
