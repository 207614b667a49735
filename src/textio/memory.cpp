/*
 * Applies the record routines to a caller's bytes, with the length of the range as the record
 * limit instead of max_record.
 */
#include "textio/memory.hpp"

#include "textio/error.hpp"
#include "textio/transfer.hpp"

#include <cstring>
#include <string>

namespace eqconv::textio {

void write_memory(std::span<char> range, const Format& format, std::initializer_list<OutItem> items) {
    std::memset(range.data(), ' ', range.size());
    // One scratch record per thread, so that a write in a per-line loop does
    // not allocate.
    thread_local std::string record;
    // Throws before the copy when the output is too long, so the range is then left all blanks and
    // the memcpy below cannot overrun it.
    build_record(record, format, std::span<const OutItem>(items.begin(), items.size()), range.size());
    std::memcpy(range.data(), record.data(), record.size());
}

void read_memory(std::string_view range, const Format& format, std::initializer_list<InItem> items) {
    scan_record(range, range.size(), format, std::span<const InItem>(items.begin(), items.size()));
}

void read_memory(std::string_view range, const Format& format, std::initializer_list<InItem> items,
                 int& status) {
    // FormatError and FieldError both derive from IoError, so either gives 1.
    try {
        read_memory(range, format, items);
        status = 0;
    } catch (const IoError&) {
        status = 1;
    }
}

}  // namespace eqconv::textio
