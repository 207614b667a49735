// Carrying a format out: one record built from items, or items read from one
// record.  Units and records in memory both go through these two routines.
#pragma once

#include "textio/format.hpp"
#include "textio/items.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace eqconv::textio {

// Longest record of any unit, read or written.
inline constexpr std::size_t max_record = 1024;

// Builds the bytes of one output record into `out` (cleared first): columns
// not written before a later written byte are blanks; skips at the end add
// nothing.  Stops at the first data descriptor without an item, or at the end
// of the format.  Returns true when the record ends with "$" (no line end).
// Throws FormatError when the record would exceed `limit` bytes.
bool build_record(std::string& out, const Format& format, std::span<const OutItem> items,
                  std::size_t limit = max_record);

// Reads items from `record`, which is taken as extended with blanks to
// `limit` bytes; a field reaching beyond `limit` is a FormatError.  A field
// that Iw or Fw.d rejects throws FieldError with the field's columns.
void scan_record(std::string_view record, std::size_t limit, const Format& format,
                 std::span<const InItem> items);

}  // namespace eqconv::textio
