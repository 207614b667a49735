// eqconv/formatted_records.hpp: records (lines) written and read by
// formats, the parenthesised lists of edit descriptors that lay out the
// fixed columns of every screen of the dialogue.
//
// Format::parse
//   Given:    a format text (the grammar below).
//   Returned: the format, parsed once into a flat list of descriptors;
//             FormatError for a text that does not parse.
// build_record
//   Given:    a format and the values to write (texts, 32-bit integers,
//             doubles), in order.
//   Returned: the bytes of one record, without its line end, and whether
//             the format ends in "$" (no line end to follow).
// scan_record
//   Given:    one record, the length it is taken to have, a format and the
//             variables to read into, in order.
//   Returned: the variables read; FieldError naming the columns of a
//             numeric field that Iw or Fw.d rejects.
//
// Units: columns are 1-based bytes of the record; numbers are read and
// written as eqconv/numeric_fields.hpp says.  Nothing here reads or writes a
// stream (eqconv/lines.hpp cuts a stream into records) or knows a
// character set: a text is its bytes.
//
// Grammar (blanks are ignored anywhere outside a quoted literal, letters are
// accepted in either case):
//
//   format  := '(' [ item { ',' item } ] ')'
//   item    := [k] '(' list ')'     group repeated k times
//            | [k] data             Aw, A, Iw, Fw.d repeated k times
//            | n 'X'                skip n columns
//            | '$'                  end without end of record
//            | "'" text "'"         literal ('' stands for one apostrophe)
//
// Groups and repeat counts are expanded while parsing, and neighbouring
// literals are merged, so carrying a format out is a single pass over
// descriptors.  A width of 0 is an error, as is Fw.d with d > w.
#pragma once

#include "eqconv/errors.hpp"
#include "eqconv/lines.hpp"
#include "eqconv/numeric_fields.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eqconv::records {

// A format text that does not parse, or a format carried out with items it
// does not fit: a fault of the program's own formats, never of the user's
// input.  Every format text the program uses is parsed by a test.
class FormatError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct Descriptor {
    enum class Kind : std::uint8_t {
        literal,     // bytes of `text`
        skip,        // nX: `width` columns
        text,        // Aw (width > 0) or A (width == 0: the item's own length)
        integer,     // Iw
        real,        // Fw.d
        no_advance,  // $
    };
    Kind kind;
    int width = 0;
    int decimals = 0;
    std::string text;

    bool is_data() const {
        return kind == Kind::text || kind == Kind::integer || kind == Kind::real;
    }
};

class Format {
public:
    // Parses a format text; throws FormatError naming the fault and its place.
    static Format parse(std::string_view text);

    const std::vector<Descriptor>& descriptors() const { return descriptors_; }
    std::size_t data_count() const { return data_count_; }

private:
    std::vector<Descriptor> descriptors_;
    std::size_t data_count_ = 0;
};

// Items: the values a formatted read or write transfers, in order.
// A value to write: a text, a 32-bit integer or a double.
struct OutItem {
    enum class Kind : std::uint8_t { text, integer, real };
    Kind kind;
    std::string_view text{};
    std::int32_t integer = 0;
    double real = 0.0;

    OutItem(std::string_view t) : kind(Kind::text), text(t) {}
    OutItem(const char* t) : kind(Kind::text), text(t) {}
    OutItem(std::int32_t i) : kind(Kind::integer), integer(i) {}
    OutItem(double r) : kind(Kind::real), real(r) {}
};

// A variable to read into: a text buffer of fixed length, an integer or a
// double.  A read that fails leaves the items not yet transferred unchanged.
struct InItem {
    enum class Kind : std::uint8_t { text, integer, real };
    Kind kind;
    std::span<char> text{};
    std::int32_t* integer = nullptr;
    double* real = nullptr;

    InItem(std::span<char> t) : kind(Kind::text), text(t) {}
    InItem(std::int32_t& i) : kind(Kind::integer), integer(&i) {}
    InItem(double& r) : kind(Kind::real), real(&r) {}
};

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
