// The public face of the file conversions: streams and whole files.
#include "converters.hpp"
#include "output_file.hpp"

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
std::uint64_t convert_file(const std::string& input_path, const std::string& output_path,
                           const Converter& converter, const std::function<void()>& between_reads) {
    files::InputFile in(input_path);
    files::OutputFile out(output_path, input_path);
    CheckedSource checked(in.source(), between_reads);
    ByteSource& source = between_reads ? static_cast<ByteSource&>(checked) : in.source();
    const std::uint64_t lines = files::convert_stream(source, out.sink(), converter, in.description());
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

std::uint64_t convert_summary_orbit_file(const std::string& input_path, const std::string& output_path,
                                         const std::function<void()>& between_reads) {
    return convert_file(input_path, output_path, files::SummaryOrbitConverter(), between_reads);
}

std::uint64_t convert_wqf_file(const std::string& input_path, const std::string& output_path,
                               const WqfOptions& options, const std::function<void()>& between_reads) {
    return convert_file(input_path, output_path, files::WqfConverter(options), between_reads);
}

}  // namespace eqconv

namespace eqconv::files {

void write_line(ByteSink& out, const Line& line) {
    out.write(line.trimmed());
    out.write("\r\n");
}

}  // namespace eqconv::files
