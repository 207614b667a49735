// The public face of the file conversions: streams and whole files.
#include "converters.hpp"
#include "file_conversion.hpp"

#include "eqconv/errors.hpp"
#include "eqconv/files.hpp"

namespace eqconv {
namespace {

// Joins one converter to the two paths: convert_file_pair supplies the source, the sink and a
// description, and convert_stream does the work between them. The input path goes along as the
// last argument, where the stream functions below pass their source or name.
template <typename Converter>
ConversionCounts convert_file(const std::string& input_path, const std::string& output_path,
                              const Converter& converter, const std::function<void()>& between_reads) {
    // The lambda captures by reference, so it may run only while this call lasts; the converters
    // built in the callers' argument lists live just that long.
    return files::convert_file_pair(input_path, output_path, between_reads,
                                    [&](ByteSource& source, ByteSink& sink, std::string_view description) {
                                        return files::convert_stream(source, sink, converter, description,
                                                                     input_path);
                                    });
}

files::Checks checks(bool lenient) { return lenient ? files::lenient_checks : files::strict_checks; }

// Unlike the bool overload, this one can also yield dialogue_checks.
files::Checks checks(InputChecks asked) {
    switch (asked) {
    case InputChecks::strict: return files::strict_checks;
    case InputChecks::lenient: return files::lenient_checks;
    // Leaves the switch for the return below it, which also keeps a value outside the enumerators
    // from running off the end.
    case InputChecks::none: break;
    }
    return files::dialogue_checks;
}

}  // namespace

// The source serves twice, as the description and as the name; the _lines variants take the two
// separately.
ConversionCounts convert_summary_orbit(ByteSource& in, ByteSink& out, std::string_view source,
                                       const SummaryOrbitOptions& options) {
    return files::convert_stream(in, out, files::SummaryOrbitConverter(checks(options.lenient)), source, source);
}

ConversionCounts convert_wqf(ByteSource& in, ByteSink& out, const WqfOptions& options, std::string_view source) {
    return files::convert_stream(in, out, files::WqfConverter(options, checks(options.lenient)), source, source);
}

ConversionCounts convert_summary_orbit_lines(ByteSource& in, ByteSink& out, InputChecks asked,
                                             std::string_view source, std::string_view name) {
    return files::convert_stream(in, out, files::SummaryOrbitConverter(checks(asked)), source, name);
}

// Here `asked` alone picks the checks; options.lenient still reaches the converter inside options
// but is not consulted for them.
ConversionCounts convert_wqf_lines(ByteSource& in, ByteSink& out, const WqfOptions& options, InputChecks asked,
                                   std::string_view source, std::string_view name) {
    return files::convert_stream(in, out, files::WqfConverter(options, checks(asked)), source, name);
}

ConversionCounts convert_summary_orbit_file(const std::string& input_path, const std::string& output_path,
                                            const SummaryOrbitOptions& options,
                                            const std::function<void()>& between_reads) {
    return convert_file(input_path, output_path, files::SummaryOrbitConverter(checks(options.lenient)),
                        between_reads);
}

ConversionCounts convert_wqf_file(const std::string& input_path, const std::string& output_path,
                                  const WqfOptions& options, const std::function<void()>& between_reads) {
    return convert_file(input_path, output_path, files::WqfConverter(options, checks(options.lenient)),
                        between_reads);
}

}  // namespace eqconv

namespace eqconv::files {

Epoch decimal_year(double year) {
    Epoch e;
    e.year = year;
    // The cast drops the fraction from the text only: 1950.0 gives "1950", and 1992.44 gives
    // "1992" while e.year stays 1992.44.
    e.text = std::to_string(static_cast<int>(year));
    return e;
}

// The line end is spelled out as CR LF, so it does not follow the platform's newline; an empty
// trimmed line still gets one.
void write_line(ByteSink& out, const Line& line) {
    out.write(line.trimmed());
    out.write("\r\n");
}

void refuse_byte_order_mark(std::string_view record, const LinePlace& where) {
    // A record shorter than three bytes, even an empty one, does not match. With the mark in
    // front, a sign meant for column 22 would stand in column 25.
    if (record.starts_with("\xEF\xBB\xBF"))
        refuse_line(where, 1, 3,
                    "expected Shift-JIS text, found a UTF-8 byte-order mark (bytes EF BB BF), which would shift "
                    "every column of the line: save the file without it");
}

void refuse_other_kind(const LinePlace& first_written, const Field& point_field, std::string_view kind,
                       std::string_view needed) {
    if (first_written.line == 0) return;
    // The verdict concerns the whole input, but it is reported at one place: the recorded line,
    // with the field's point column as both ends of the range.
    refuse_line(first_written, point_field.point, point_field.point,
                "expected " + std::string(needed) + " on some line, found none on any line: not a " +
                    std::string(kind));
}

}  // namespace eqconv::files
