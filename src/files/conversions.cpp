// The public face of the file conversions: streams and whole files.
#include "converters.hpp"
#include "output_file.hpp"

#include "eqconv/files.hpp"

namespace eqconv {
namespace {

template <typename Converter>
std::uint64_t convert_file(const std::string& input_path, const std::string& output_path,
                           const Converter& converter) {
    files::InputFile in(input_path);
    files::OutputFile out(output_path, input_path);
    const std::uint64_t lines = files::convert_stream(in.source(), out.sink(), converter, in.description());
    out.commit();
    return lines;
}

}  // namespace

std::uint64_t convert_summary_orbit(ByteSource& in, ByteSink& out, std::string_view source) {
    return files::convert_stream(in, out, files::SummaryOrbitConverter(), source);
}

std::uint64_t convert_wqf(ByteSource& in, ByteSink& out, const WqfOptions& options, std::string_view source) {
    return files::convert_stream(in, out, files::WqfConverter(options), source);
}

std::uint64_t convert_summary_orbit_file(const std::string& input_path, const std::string& output_path) {
    return convert_file(input_path, output_path, files::SummaryOrbitConverter());
}

std::uint64_t convert_wqf_file(const std::string& input_path, const std::string& output_path,
                               const WqfOptions& options) {
    return convert_file(input_path, output_path, files::WqfConverter(options));
}

}  // namespace eqconv

namespace eqconv::files {

void write_line(ByteSink& out, const Line& line) {
    out.write(line.trimmed());
    out.write("\r\n");
}

}  // namespace eqconv::files
