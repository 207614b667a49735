// Formats: a parenthesised list of edit descriptors, parsed once into a flat
// list of descriptors.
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

#include <cstdint>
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

}  // namespace eqconv::records
