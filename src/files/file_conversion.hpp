// A conversion from one named input file to one named output file, for each
// kind of file the library converts.
#pragma once

#include "eqconv/output_files.hpp"

#include "eqconv/files.hpp"
#include "eqconv/streams.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace eqconv::files {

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

// convert_file_pair: opens input_path, prepares output_path (refused when it
// is the input), runs convert(source, sink, description) and commits the
// output only when it returned.  `between_reads`, when given, is called after
// each read of the input; an exception it throws leaves the output as it was.
template <typename Convert>
ConversionCounts convert_file_pair(const std::string& input_path, const std::string& output_path,
                                   const std::function<void()>& between_reads, Convert&& convert) {
    InputFile in(input_path);
    OutputFile out(output_path, input_path);
    CheckedSource checked(in.source(), between_reads);
    ByteSource& source = between_reads ? static_cast<ByteSource&>(checked) : in.source();
    const ConversionCounts counts = convert(source, out.sink(), std::string_view(in.description()));
    out.commit();
    return counts;
}

}  // namespace eqconv::files
