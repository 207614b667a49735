// The public face of the file conversions: streams and whole files.
#include "converters.hpp"
#include "output_file.hpp"

#include "eqconv/errors.hpp"
#include "eqconv/files.hpp"

namespace eqconv {
namespace {

// A source that calls `between_reads` after each read.
class CheckedSource final : public ByteSource {
public:
    CheckedSource(ByteSource& in, const std::function<void()>& between_reads) : in_(in), check_(between_reads) {}
    std::size_t read(char* buf, std::size_t n) override {
        const std::size_t got = in_.read(buf, n);
        check_();
        return got;
    }

private:
    ByteSource& in_;
    const std::function<void()>& check_;
};

template <typename Converter>
ConversionCounts convert_file(const std::string& input_path, const std::string& output_path,
                              const Converter& converter, const std::function<void()>& between_reads) {
    files::InputFile in(input_path);
    files::OutputFile out(output_path, input_path);
    CheckedSource checked(in.source(), between_reads);
    ByteSource& source = between_reads ? static_cast<ByteSource&>(checked) : in.source();
    const ConversionCounts counts = files::convert_stream(source, out.sink(), converter, in.description(), input_path);
    out.commit();
    return counts;
}

files::Checks checks(bool lenient) { return lenient ? files::lenient_checks : files::strict_checks; }

}  // namespace

ConversionCounts convert_summary_orbit(ByteSource& in, ByteSink& out, std::string_view source,
                                       const SummaryOrbitOptions& options) {
    return files::convert_stream(in, out, files::SummaryOrbitConverter(checks(options.lenient)), source, source);
}

ConversionCounts convert_wqf(ByteSource& in, ByteSink& out, const WqfOptions& options, std::string_view source) {
    return files::convert_stream(in, out, files::WqfConverter(options, checks(options.lenient)), source, source);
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

void write_line(ByteSink& out, const Line& line) {
    out.write(line.trimmed());
    out.write("\r\n");
}

void refuse_byte_order_mark(std::string_view record, const LinePlace& where) {
    if (record.starts_with("\xEF\xBB\xBF"))
        refuse_line(where, 1, 3,
                    "expected Shift-JIS text, found a UTF-8 byte-order mark (bytes EF BB BF), which would shift "
                    "every column of the line: save the file without it");
}

void refuse_other_kind(const LinePlace& first_written, const Field& point_field, std::string_view kind,
                       std::string_view needed) {
    if (first_written.line == 0) return;
    refuse_line(first_written, point_field.point, point_field.point,
                "expected " + std::string(needed) + " on some line, found none on any line: not a " +
                    std::string(kind));
}

}  // namespace eqconv::files
