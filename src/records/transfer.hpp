// Carrying a format out: one record built from items, or items read from one
// record.
#pragma once

#include <eqconv/errors.hpp>

#include "format.hpp"
#include "items.hpp"
#include "numeric_in.hpp"
#include "eqconv/lines.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <stdexcept>
#include <string_view>

namespace eqconv::records {

// A numeric field of a record that Iw or Fw.d rejects.  `first` and `last`
// are its 1-based columns in the record, so that a caller that knows where
// the record came from can say where the field was.
class FieldError : public Error {
public:
    FieldError(FieldFault fault, int first, int last)
        : Error(describe(fault)), fault_(fault), first_(first), last_(last) {}
    FieldFault fault() const { return fault_; }
    int first() const { return first_; }
    int last() const { return last_; }

private:
    FieldFault fault_;
    int first_;
    int last_;
};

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

}  // namespace eqconv::records
