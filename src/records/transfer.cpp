/*
 * Walks a format's descriptors in step with a list of items, either appending fields to an output
 * record or cutting fields out of an input record. Both directions keep a 0-based column and the
 * index of the next item, and both stop at the first data descriptor that finds no item left. An
 * item whose kind does not match its descriptor raises FormatError. Conversion of numbers is left
 * to the put_ and read_ functions, which see only their own field.
 */
#include "eqconv/formatted_records.hpp"


#include <cstring>

namespace eqconv::records {
namespace {

[[noreturn]] void too_long(std::size_t limit) {
    throw FormatError("output longer than its record of " + std::to_string(limit) + " bytes");
}

}  // namespace

bool build_record(std::string& out, const Format& format, std::span<const OutItem> items,
                  std::size_t limit) {
    out.clear();
    // Columns only move right (there is no tab to the left), so the record is
    // always appended to: a skip is filled with blanks once a byte follows it.
    std::size_t column = 0;
    std::size_t next = 0;
    bool no_advance = false;
    // Checks the limit before the blanks of a pending skip are written, so skips with no field
    // after them neither lengthen the record nor fail. With limit 80 and column 78, a width of 3
    // throws.
    auto start_field = [&](std::size_t width) {
        if (column + width > limit) too_long(limit);
        out.append(column - out.size(), ' ');
    };
    for (const Descriptor& d : format.descriptors()) {
        using K = Descriptor::Kind;
        // Literals ahead of this descriptor are already written: I3, a literal and I3 with one
        // item give the number and the literal.
        if (d.is_data() && next >= items.size()) break;
        switch (d.kind) {
        case K::literal:
            start_field(d.text.size());
            out.append(d.text);
            break;
        case K::skip:
            column += static_cast<std::size_t>(d.width);
            continue;
        case K::no_advance:
            no_advance = true;
            continue;
        case K::text: {
            const OutItem& item = items[next++];
            if (item.kind != OutItem::Kind::text) throw FormatError("A edit descriptor for a number");
            // Width 0 takes the text's own length. "abc" in width 5 gets two blanks in front; in
            // width 2 it becomes "ab".
            std::size_t w = d.width == 0 ? item.text.size() : static_cast<std::size_t>(d.width);
            start_field(w);
            if (w > item.text.size()) out.append(w - item.text.size(), ' ');
            out.append(item.text.substr(0, w));
            break;
        }
        case K::integer: {
            const OutItem& item = items[next++];
            if (item.kind != OutItem::Kind::integer) throw FormatError("I edit descriptor for a non-integer");
            start_field(static_cast<std::size_t>(d.width));
            put_integer(out, item.integer, d.width);
            break;
        }
        case K::real: {
            const OutItem& item = items[next++];
            if (item.kind != OutItem::Kind::real) throw FormatError("F edit descriptor for a non-real");
            start_field(static_cast<std::size_t>(d.width));
            put_fixed(out, item.real, d.width, d.decimals);
            break;
        }
        }
        // Skips bypass this line with continue; reaching it would set column back to out.size()
        // and lose the skip.
        column = out.size();
    }
    return no_advance;
}

void scan_record(std::string_view record, std::size_t limit, const Format& format,
                 std::span<const InItem> items) {
    std::size_t column = 0;
    std::size_t next = 0;
    // The field [column, column + w) of the record extended with blanks.  A
    // field wider than any record (A of a long item, with a limit beyond
    // 1024) needs a pad of its own.
    char pad[max_record];
    std::string wide_pad;
    // The view returned points into the record or into a pad that the next short field overwrites,
    // so each field must be used up before another is asked for.
    auto field = [&](std::size_t w) -> std::string_view {
        if (column + w > limit)
            throw FormatError("field in columns " + std::to_string(column + 1) + "-" +
                              std::to_string(column + w) + " beyond the record of " +
                              std::to_string(limit) + " bytes");
        if (column + w <= record.size()) return record.substr(column, w);
        char* p = pad;
        if (w > max_record) {
            wide_pad.resize(w);
            p = wide_pad.data();
        }
        // A record of 10 bytes, column 8 and w 5 give 2 bytes copied and 3 blanks. A column past
        // the record's end gives blanks only.
        std::size_t have = column < record.size() ? record.size() - column : 0;
        if (have) std::memcpy(p, record.data() + column, have);
        std::memset(p + have, ' ', w - have);
        return std::string_view(p, w);
    };
    for (const Descriptor& d : format.descriptors()) {
        using K = Descriptor::Kind;
        if (d.is_data() && next >= items.size()) break;
        switch (d.kind) {
        case K::skip:
            column += static_cast<std::size_t>(d.width);
            break;
        case K::literal:
        case K::no_advance:
            break;  // not used on input
        case K::text: {
            const InItem& item = items[next++];
            if (item.kind != InItem::Kind::text) throw FormatError("A edit descriptor for a number");
            std::size_t L = item.text.size();
            std::size_t w = d.width == 0 ? L : static_cast<std::size_t>(d.width);
            std::string_view f = field(w);
            // A field wider than the item yields its rightmost bytes: "abcde" into 3 bytes stores
            // "cde". A narrower one is stored from the left and filled with blanks, so "ab"
            // becomes "ab ".
            if (w >= L) {
                std::memcpy(item.text.data(), f.data() + (w - L), L);
            } else {
                std::memcpy(item.text.data(), f.data(), w);
                std::memset(item.text.data() + w, ' ', L - w);
            }
            column += w;
            break;
        }
        case K::integer:
        case K::real: {
            const InItem& item = items[next++];
            std::size_t w = static_cast<std::size_t>(d.width);
            std::string_view f = field(w);
            FieldFault fault;
            if (d.kind == K::integer) {
                if (item.kind != InItem::Kind::integer) throw FormatError("I edit descriptor for a non-integer");
                // A rejected field leaves its variable as it was, while items read before it keep
                // their new values.
                fault = read_integer(f, *item.integer);
            } else {
                if (item.kind != InItem::Kind::real) throw FormatError("F edit descriptor for a non-real");
                fault = read_real(f, d.decimals, *item.real);
            }
            // Tested before column moves on, so that the error names this field: column 4 with w 5
            // is reported as 5 to 9.
            if (fault != FieldFault::ok)
                throw FieldError(fault, static_cast<int>(column + 1), static_cast<int>(column + w));
            column += w;
            break;
        }
        }
    }
}

}  // namespace eqconv::records
