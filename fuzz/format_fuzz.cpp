// The run-time format parser, then the format carried out both ways.
//
// Input: the format text.  A text that parses is written with one dummy item
// per data descriptor (texts, integers and reals cycling through typical and
// awkward values), and the record is read back with the same format.
//
// Properties: blanks outside literals do not matter (the text without them
// parses the same or fails the same); a parsed format has positive widths
// and d <= w; the record is at most 1024 bytes, and the same record comes
// out with a limit of exactly its length while one byte less is an error.
// Without literals the columns of input and output agree, so the read-back
// succeeds exactly when every numeric field can be read (see unreadable()),
// integers come back unchanged, reals to within half a unit of their last
// decimal, and texts as Aw writes and reads them.
#include "fuzz_support.hpp"
#include "eqconv/formatted_records.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using eqconv::records::Descriptor;
using eqconv::records::Format;
using eqconv::records::InItem;
using eqconv::records::OutItem;
using K = eqconv::records::Descriptor::Kind;

namespace {

constexpr std::string_view sample_texts[] = {"-", "ab", "", "\x82\xa0\x82\xa2", "XVNP11 19921230", " 1"};
constexpr std::int32_t sample_integers[] = {5, -5, 0, 100, -10, 2147483647, -2147483647 - 1, 42};
const double sample_reals[] = {5.0,   23.456, -0.0004, -0.0005, 0.25,   0.35,  -99.95,
                               12345.6, 59.995, 1e300,  -1e-300, -0.0,  0.5,   359.96,
                               std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), 1.0 / 3.0};

template <class T, std::size_t N>
const T& cycle(const T (&a)[N], std::size_t k) {
    return a[k % N];
}

// The text with the blanks outside literals taken out.  Each apostrophe
// toggles the state, which also holds for the doubled one inside a literal.
// Blanks right after a closing apostrophe stay: without them an apostrophe
// that follows would make a doubled one of the two.
std::string without_blanks(std::string_view text) {
    std::string s;
    bool quoted = false;
    bool after_literal = false;
    for (char c : text) {
        if (c == '\'') {
            quoted = !quoted;
            after_literal = !quoted;
        } else if (c != ' ') {
            after_literal = false;
        }
        if (c != ' ' || quoted || after_literal) s.push_back(c);
    }
    return s;
}

std::optional<Format> try_parse(std::string_view text) {
    try {
        return Format::parse(text);
    } catch (const eqconv::records::FormatError&) {
        return std::nullopt;
    }
}

bool same(const Descriptor& a, const Descriptor& b) {
    return a.kind == b.kind && a.width == b.width && a.decimals == b.decimals && a.text == b.text;
}

// A numeric field that does not read back: asterisks, "nan" or "inf", or
// no digit at all (F1.0 of 0.0 is "." once its "0" is left out).
bool unreadable(std::string_view field) {
    bool digit = false;
    for (char c : field) {
        if (c == '*' || (c >= 'a' && c <= 'z')) return true;
        if (c >= '0' && c <= '9') digit = true;
    }
    return !digit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Format> parsed = try_parse(text);
    const std::optional<Format> compact = try_parse(without_blanks(text));
    FUZZ_CHECK(parsed.has_value() == compact.has_value());
    if (!parsed) return 0;
    const Format& format = *parsed;
    FUZZ_CHECK(format.descriptors().size() == compact->descriptors().size());
    for (std::size_t k = 0; k < format.descriptors().size(); ++k)
        FUZZ_CHECK(same(format.descriptors()[k], compact->descriptors()[k]));

    bool has_literal = false;
    std::size_t data_count = 0;
    for (const Descriptor& d : format.descriptors()) {
        if (d.kind == K::integer || d.kind == K::real || d.kind == K::skip) FUZZ_CHECK(d.width > 0);
        if (d.kind == K::text) FUZZ_CHECK(d.width >= 0);
        if (d.kind == K::real) FUZZ_CHECK(d.decimals >= 0 && d.decimals <= d.width);
        if (d.kind == K::literal) has_literal = true;
        if (d.is_data()) ++data_count;
    }
    FUZZ_CHECK(data_count == format.data_count());

    // One item per data descriptor, of the kind it needs.
    std::vector<OutItem> out;
    std::size_t k = 0;
    for (const Descriptor& d : format.descriptors()) {
        if (d.kind == K::text) out.emplace_back(cycle(sample_texts, k));
        if (d.kind == K::integer) out.emplace_back(cycle(sample_integers, k));
        if (d.kind == K::real) out.emplace_back(cycle(sample_reals, k));
        if (d.is_data()) ++k;
    }

    std::string record;
    try {
        eqconv::records::build_record(record, format, out);
    } catch (const eqconv::records::FormatError&) {
        return 0;  // longer than a record
    }
    FUZZ_CHECK(record.size() <= eqconv::records::max_record);
    std::string again;
    eqconv::records::build_record(again, format, out, record.size());
    FUZZ_CHECK(again == record);
    if (!record.empty()) {
        bool refused = false;
        try {
            eqconv::records::build_record(again, format, out, record.size() - 1);
        } catch (const eqconv::records::FormatError&) {
            refused = true;
        }
        FUZZ_CHECK(refused);
    }

    // Read the record back into variables of the same kinds.
    std::vector<std::string> texts;
    std::vector<std::int32_t> integers;
    std::vector<double> reals;
    texts.reserve(data_count);
    integers.reserve(data_count);
    reals.reserve(data_count);
    std::vector<InItem> in;
    for (const OutItem& item : out) {
        if (item.kind == OutItem::Kind::text) {
            texts.emplace_back(item.text.size(), '?');
            in.emplace_back(std::span<char>(texts.back()));
        } else if (item.kind == OutItem::Kind::integer) {
            integers.push_back(0);
            in.emplace_back(integers.back());
        } else {
            reals.push_back(0.0);
            in.emplace_back(reals.back());
        }
    }
    bool read = true;
    try {
        eqconv::records::scan_record(record, eqconv::records::max_record, format, in);
    } catch (const eqconv::records::FieldError&) {
        read = false;
    } catch (const eqconv::records::FormatError&) {
        read = false;
    }
    if (has_literal) return 0;  // literals take columns on output only

    // Walk the columns once more to find each field.
    bool marks = false;
    std::size_t column = 0;
    std::size_t item = 0;
    struct Expect {
        std::size_t item;
        std::string_view field;
        const Descriptor* d;
    };
    std::vector<Expect> fields;
    for (const Descriptor& d : format.descriptors()) {
        if (d.kind == K::skip) column += static_cast<std::size_t>(d.width);
        if (!d.is_data()) continue;
        const std::size_t w = d.width == 0 ? out[item].text.size() : static_cast<std::size_t>(d.width);
        FUZZ_CHECK(column + w <= record.size() || w == 0);
        const std::string_view field = std::string_view(record).substr(std::min(column, record.size()), w);
        if (d.kind != K::text && unreadable(field)) marks = true;
        fields.push_back({item, field, &d});
        column += w;
        ++item;
    }
    FUZZ_CHECK(read == !marks);
    if (!read) return 0;
    std::size_t t = 0, i = 0, r = 0;
    for (const Expect& e : fields) {
        const OutItem& o = out[e.item];
        if (o.kind == OutItem::Kind::text) {
            const std::string& got = texts[t++];
            const std::size_t L = o.text.size();
            const std::size_t w = e.field.size();
            // Aw out, then Aw in: the last L bytes of the field, or the field
            // and blanks.
            const std::string want = w >= L ? std::string(e.field.substr(w - L))
                                            : std::string(e.field) + std::string(L - w, ' ');
            FUZZ_CHECK(got == want);
            if (e.d->width == 0 || w >= L) FUZZ_CHECK(got == o.text);
        } else if (o.kind == OutItem::Kind::integer) {
            FUZZ_CHECK(integers[i++] == o.integer);
        } else {
            const double got = reals[r++];
            const double tolerance = 0.5 * std::pow(10.0, -e.d->decimals) + std::fabs(o.real) * 1e-15;
            FUZZ_CHECK(std::fabs(got - o.real) <= tolerance * (1 + 1e-9));
        }
    }
    return 0;
}
