// The table reader and writer on arbitrary bytes: every format, the roles
// named or the format's own, long fields, long records, fields of many
// decimals, CR, LF and LF CR line ends.
//
// Input: one byte of choices (bits 0-2: the format, auto when 5 to 7; bits
// 3-4: the roles; bit 5: to each row's date, the date in column 1; bit 6:
// 15 decimals written; bit 7: records limited to 200 bytes), one byte of
// the bytes the source hands out per read (0: all it has), then the table.
//
// Properties: the conversion ends in an output or in one of the library's
// reports (eqconv::Error), never another exception, a crash or a sanitizer
// report; and the same bytes read in pieces give the same output, or the
// same report, as read whole (a record cut by the end of a read is
// resumed, never read differently).
#include "fuzz_support.hpp"
#include "eqconv/errors.hpp"
#include "eqconv/streams.hpp"
#include "eqconv/tables.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

struct Outcome {
    std::string bytes;
    std::string report;
    bool operator==(const Outcome&) const = default;
};

Outcome convert(const eqconv::TableConversion& c, eqconv::ByteSource& in) {
    eqconv::StringSink out;
    try {
        eqconv::convert_table(in, out, c, "fuzz");
        return {out.bytes(), {}};
    } catch (const eqconv::Error& e) {
        return {out.bytes(), e.what()};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const unsigned choices = data[0];
    const std::size_t piece = data[1];
    const std::string table(reinterpret_cast<const char*>(data + 2), size - 2);

    eqconv::TableConversion c;
    constexpr eqconv::TableFormat formats[] = {eqconv::TableFormat::csv, eqconv::TableFormat::gmn,
                                               eqconv::TableFormat::mdc, eqconv::TableFormat::ufoorbit};
    if (const unsigned f = choices & 7; f >= 1 && f <= 4) c.reader.format = formats[f - 1];
    const bool per_row = (choices & 32) != 0;
    const std::string first = per_row ? "2" : "1";
    const std::string second = per_row ? "3" : "2";
    const std::string third = per_row ? "4" : "3";
    switch ((choices >> 3) & 3) {
        case 0: break;  // the format's own
        case 1: c.roles.radec = {{first, second}}; break;
        case 2:
            c.roles.sollong = {first};
            c.roles.ecliptic = {{second, third}};
            break;
        default:
            c.roles.orbit = {{first, second, third}};
            c.roles.perihelion = {{per_row ? "5" : "4", per_row ? "6" : "5"}};
            break;
    }
    c.from = "J2000";
    c.to = per_row ? "date" : "B1950";
    if (per_row) c.roles.date = "1";
    if (choices & 64) c.digits = 15;
    if (choices & 128) c.reader.max_record = 200;

    eqconv::StringSource whole{table};
    const Outcome at_once = convert(c, whole);
    if (piece != 0) {
        eqconv::StringSource pieces(table, piece);
        FUZZ_CHECK(convert(c, pieces) == at_once);
    }
    return 0;
}
