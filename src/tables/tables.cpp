// The public face of the table conversions: streams and whole files.
#include "conversion.hpp"
#include "files/output_file.hpp"

#include "eqconv/tables.hpp"

namespace eqconv {

ConversionCounts convert_table(ByteSource& in, ByteSink& out, const TableConversion& conversion,
                               std::string_view source) {
    TableReader::Impl reader(in, std::string(source), conversion.reader);
    tables::TableConverter converter(reader, conversion);
    return converter.run(out);
}

ConversionCounts convert_table_file(const std::string& input_path, const std::string& output_path,
                                    const TableConversion& conversion) {
    files::InputFile in(input_path);
    files::OutputFile out(output_path, input_path);
    const ConversionCounts counts = convert_table(in.source(), out.sink(), conversion, input_path);
    out.commit();
    return counts;
}

}  // namespace eqconv
