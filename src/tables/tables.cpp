// The public face of the table conversions: streams and whole files.
#include "conversion.hpp"
#include "files/file_conversion.hpp"

#include "eqconv/tables.hpp"

namespace eqconv {

// Only the reader part of the options goes to the reader, while the converter gets the whole
// conversion; the counts returned are those of the converter's single run over the stream.
ConversionCounts convert_table(ByteSource& in, ByteSink& out, const TableConversion& conversion,
                               std::string_view source) {
    TableReader::Impl reader(in, source, conversion.reader);
    tables::TableConverter converter(reader, conversion);
    return converter.run(out);
}

ConversionCounts convert_table_file(const std::string& input_path, const std::string& output_path,
                                    const TableConversion& conversion, const std::function<void()>& between_reads) {
    return files::convert_file_pair(input_path, output_path, between_reads,
                                    [&](ByteSource& source, ByteSink& sink, std::string_view) {
                                        // The name handed to the callback is left unnamed and
                                        // unused: the reader's source is the input path exactly as
                                        // the caller wrote it.
                                        return convert_table(source, sink, conversion, input_path);
                                    });
}

}  // namespace eqconv
