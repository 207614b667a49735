/*
 * Carries screen records to a byte sink and typed lines from a record reader. list and write both
 * build in record_, so each call overwrites the record before it, and both end in put_record. That
 * method tracks in mid_line_ whether output stands on an unfinished line, and report reads the
 * flag to decide whether to break the line first.
 */
#include "console.hpp"

#include "eqconv/errors.hpp"
#include "eqconv/formatted_records.hpp"

namespace eqconv::dialogue {
namespace {

constexpr std::string_view line_end = "\r\n";

// Bytes of the character that starts with `lead`.
std::size_t character_length(texts::Encoding e, unsigned char lead) {
    if (e == texts::Encoding::shift_jis) return texts::is_cp932_lead_byte(lead) ? 2 : 1;
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

Console::Console(ByteSource& in, ByteSink& out, texts::Encoding encoding)
    : out_(out), in_(in, false), encoding_(encoding) {}

// An empty record without a line end leaves mid_line_ as it was, since it moves no cursor.
void Console::put_record(std::string_view bytes, bool with_line_end) {
    out_.write(bytes);
    if (with_line_end) out_.write(line_end);
    mid_line_ = !with_line_end && (mid_line_ || !bytes.empty());
}

void Console::list(std::initializer_list<texts::Text> texts) {
    record_.clear();
    for (const texts::Text& t : texts) record_.append(bytes(t));
    std::string_view rest = record_;
    while (rest.size() > records::max_record) {
        std::size_t cut = 0;
        // Example in Shift-JIS with the 1024-byte limit: after 1023 one-byte characters a two-byte
        // one would end at 1025, so cut stays 1023 and the pair opens the next record. A step is
        // at most 4, so cut is at least 1021 and the outer loop advances.
        for (std::size_t i = 0; i < records::max_record;) {
            const std::size_t step = character_length(encoding_, static_cast<unsigned char>(rest[i]));
            if (i + step > records::max_record) break;
            i += step;
            cut = i;
        }
        put_record(rest.substr(0, cut), true);
        rest.remove_prefix(cut);
    }
    put_record(rest, true);
}

void Console::write(const records::Format& format, std::initializer_list<records::OutItem> items) {
    const bool no_advance =
        records::build_record(record_, format, std::span<const records::OutItem>(items.begin(), items.size()));
    put_record(record_, !no_advance);
}

Console::Typed Console::read_record() {
    out_.flush();
    std::string_view typed;
    if (!in_.next(typed)) throw Error("end of input on the console");
    return {typed, in_.last_was_cut()};
}

void Console::read(const records::Format& format, std::initializer_list<records::InItem> items) {
    // The cut flag is not looked at here: an overlong line is scanned from the bytes that were
    // kept.
    const Typed t = read_record();
    records::scan_record(t.bytes, records::max_record, format,
                         std::span<const records::InItem>(items.begin(), items.size()));
}

void Console::flush() { out_.flush(); }

void Console::report(std::string_view message) noexcept {
    // A try of its own, so that a failed flush of earlier output does not stop the attempt to
    // write the message.
    try {
        out_.flush();
    } catch (...) {
    }
    try {
        if (mid_line_) out_.write(line_end);
        mid_line_ = false;
        out_.write(message);
        out_.write(line_end);
        out_.flush();
    } catch (...) {
    }
}

}  // namespace eqconv::dialogue
