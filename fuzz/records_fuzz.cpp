// The record reader against a direct model of how a stream splits into records.
//
// Input: one byte of flags (bit 0: the byte 1A ends the file, as for files;
// bits 1 to 7: how many bytes the source hands out per read, 0 meaning all
// it has), then the bytes of the stream.
//
// The model: with the end-of-file byte, the stream ends at its first 1A;
// it is then split at each LF, a final empty piece is no record, one CR
// before an LF is dropped and a record keeps its first 1024 bytes; it was cut
// when the line was longer.  Besides
// agreeing with the model, every record is at most 1024 bytes and holds no
// LF (nor 1A when that byte ends the file), and for short lines the records
// joined with LF give the stream back.
#include "fuzz_support.hpp"
#include "eqconv/streams.hpp"
#include "eqconv/lines.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t max_record = 1024;


struct Record {
    std::string bytes;
    bool cut;
    bool operator==(const Record&) const = default;
};

std::vector<Record> model(std::string_view stream, bool eof_byte) {
    if (eof_byte) stream = stream.substr(0, stream.find('\x1A'));
    std::vector<Record> records;
    while (!stream.empty()) {
        std::size_t lf = stream.find('\n');
        std::string_view line = stream.substr(0, lf);
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        records.push_back({std::string(line.substr(0, max_record)), line.size() > max_record});
        stream.remove_prefix(lf == std::string_view::npos ? stream.size() : lf + 1);
    }
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool eof_byte = (data[0] & 1) != 0;
    const std::size_t chunk = data[0] >> 1;
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);

    eqconv::StringSource whole{std::string(stream)};
    eqconv::StringSource pieces(std::string(stream), chunk);
    eqconv::ByteSource& source = chunk == 0 ? static_cast<eqconv::ByteSource&>(whole) : pieces;
    eqconv::records::RecordReader reader(source, eof_byte);

    std::vector<Record> records;
    std::string record;
    while (reader.next(record)) {
        FUZZ_CHECK(record.size() <= max_record);
        FUZZ_CHECK(record.find('\n') == std::string::npos);
        if (eof_byte) FUZZ_CHECK(record.find('\x1A') == std::string::npos);
        records.push_back({record, reader.last_was_cut()});
        FUZZ_CHECK(records.size() <= stream.size());
    }
    // End of file stays end of file.
    FUZZ_CHECK(!reader.next(record));
    FUZZ_CHECK(record.empty());

    FUZZ_CHECK(records == model(stream, eof_byte));

    // Short lines without CR or 1A: the records joined with LF are the stream,
    // less the LF after the last line.
    bool short_lines = stream.find('\r') == std::string_view::npos && stream.find('\x1A') == std::string_view::npos;
    for (std::size_t from = 0; short_lines && from <= stream.size();) {
        std::size_t lf = stream.find('\n', from);
        std::size_t end = lf == std::string_view::npos ? stream.size() : lf;
        if (end - from > max_record) short_lines = false;
        from = end + 1;
    }
    if (short_lines) {
        std::string joined;
        for (std::size_t k = 0; k < records.size(); ++k) {
            if (k) joined.push_back('\n');
            joined += records[k].bytes;
        }
        if (!stream.empty() && stream.back() == '\n') joined.push_back('\n');
        FUZZ_CHECK(joined == stream);
    }
    return 0;
}
