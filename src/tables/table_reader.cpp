/*
 * Works out a table's format, delimiter and header from its first lines, then hands out its
 * records one by one, with data rows split into fields. The constructor peeks at the stream, sets
 * the scanner's layout and reads ahead up to the first data row into start_, so that names can be
 * resolved before a row is consumed. resolve() or decide_header() settles whether a plain csv
 * begins with a header; they belong before the first next_record(), which otherwise decides for
 * itself. next_record() drains start_ before it goes on with the scanner, and the fields are views
 * that last until the next call.
 */
#include "table_reader.hpp"

#include "eqconv/quoting.hpp"
#include "field_numbers.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>

namespace eqconv {
namespace {

using tables::Layout;
using tables::Record;
using tables::Slot;

constexpr std::string_view gmn_first_line = "# Summary generated on";
constexpr std::string_view ufoorbit_first_fields = "_Version,";
constexpr std::string_view gmn_csv_first_fields = "unique_trajectory_identifier,";
// equinox_record() writes this opening and find_equinox_record() searches for it byte for byte,
// trailing blank included, so a changed opening would leave the records in existing files unfound.
constexpr std::string_view record_open = "[eqconv: equinox ";
constexpr std::size_t detection_bytes = 1 << 12;

// The prefixes of detect() must meet the line's first real byte, so a byte order mark goes first
// and then a run of CRs. The result is a view into `start`, and the whole rest of it when it holds
// no LF.
std::string_view first_line(std::string_view start) {
    if (start.starts_with("\xEF\xBB\xBF")) start.remove_prefix(3);
    while (start.starts_with('\r')) start.remove_prefix(1);
    return start.substr(0, start.find('\n'));
}

// Goes by the opening bytes alone; whatever matches no known prefix is a csv, so a table whose
// first line was altered needs its format named in the options.
TableFormat detect(std::string_view line) {
    if (line.starts_with(gmn_first_line)) return TableFormat::gmn;
    if (line.starts_with(ufoorbit_first_fields)) return TableFormat::ufoorbit;
    if (line.starts_with(gmn_csv_first_fields)) return TableFormat::gmn_csv;
    if (line.starts_with(':')) return TableFormat::mdc;
    return TableFormat::csv;
}

// The delimiter of a csv: the most frequent of , ; tab | in its first line,
// outside quotes (',' on a tie with it, and when there is none).
char detect_delimiter(std::string_view line) {
    // The comma stands first because only a strictly larger count replaces the best: "a;b,c;d"
    // counts 1 comma and 2 semicolons and gives ';', while "a;b,c" is a tie and stays ','.
    constexpr std::array<char, 4> candidates = {',', ';', '\t', '|'};
    std::array<std::size_t, 4> counts{};
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        for (std::size_t k = 0; k < candidates.size(); ++k)
            if (c == candidates[k]) ++counts[k];
    }
    std::size_t best = 0;
    for (std::size_t k = 1; k < candidates.size(); ++k)
        if (counts[k] > counts[best]) best = k;
    return candidates[best];
}

// `delimiter` counts for csv alone; the other formats have a fixed one, which is why the
// constructor can pass 0 to learn it. Line breaks inside quotes are accepted in the csv formats
// only: a gmn or mdc record is one line.
Layout layout_of(TableFormat format, char delimiter) {
    switch (format) {
        case TableFormat::gmn: return {';', false, false};
        case TableFormat::mdc: return {'|', true, false};
        case TableFormat::ufoorbit:
        case TableFormat::gmn_csv: return {',', true, true};
        case TableFormat::csv: break;
    }
    return {delimiter, true, true};
}

bool blank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

// A csv whose first record is always its header.
bool headed_csv(TableFormat format) { return format == TableFormat::ufoorbit || format == TableFormat::gmn_csv; }
bool is_csv(TableFormat format) { return format == TableFormat::csv || headed_csv(format); }

// An mdc ruler of tens: ':' and nothing but digits and blanks.
bool is_tens_ruler(std::string_view content) {
    // The last test asks for at least one digit, so a bare ':' or one followed by blanks is not
    // taken for a ruler.
    return content.starts_with(':') && content.find_first_not_of(" 0123456789", 1) == std::string_view::npos &&
           content.find_first_of("0123456789") != std::string_view::npos;
}

// The names of the fields of a row from a header line written above it, in
// the same columns: each word (a run of non-blanks) belongs to the field
// whose span in the row (from the delimiter before it to the one after) it
// overlaps most, or to the nearest one when it overlaps none; a field's name
// is the header's text from its first word to its last.  The header's
// first byte (the comment mark) is not part of a word.
std::vector<std::string> names_above(std::string_view header, const Record& row, const std::vector<Slot>& slots) {
    const std::string_view text = row.content();
    const std::size_t offset = row.content_begin;
    struct Span {
        std::size_t begin, end;
    };
    std::vector<Span> spans;
    std::size_t begin = 0;
    for (const Slot& slot : slots) {
        std::size_t end = slot.end - offset;
        // A quoted slot ends before its closing quote; the quote is taken into the span so that
        // the next span begins after the delimiter and not on it.
        if (end < text.size() && slot.begin > offset && text[slot.begin - offset - 1] == '"' && text[end] == '"') ++end;
        spans.push_back({begin, end});
        begin = end + 1;
    }
    std::vector<std::string> names(spans.size());
    std::vector<std::array<std::size_t, 2>> extent(spans.size(), {std::string_view::npos, 0});
    for (std::size_t i = 1; i < header.size();) {
        if (header[i] == ' ' || header[i] == '\t') {
            ++i;
            continue;
        }
        const std::size_t word_begin = i;
        while (i < header.size() && header[i] != ' ' && header[i] != '\t') ++i;
        if (spans.empty()) break;
        // The spans it overlaps and the one on either side: a header as long
        // as its rows is named in a time that grows with its length.
        const auto after = std::partition_point(spans.begin(), spans.end(),
                                                [&](const Span& span) { return span.end <= word_begin; });
        // `after` is the first span ending beyond the word's start; the span before it is tried
        // too, since a word standing over a delimiter may be nearest to the field on its left.
        std::size_t first = static_cast<std::size_t>(after - spans.begin());
        first = first > 0 ? first - 1 : 0;
        std::size_t best = first;
        std::ptrdiff_t best_score = std::numeric_limits<std::ptrdiff_t>::min();
        for (std::size_t k = first; k < spans.size() && (k == first || spans[k - 1].begin < i); ++k) {
            // The overlap, or minus the distance when there is none.
            const auto score = static_cast<std::ptrdiff_t>(std::min(i, spans[k].end)) -
                               static_cast<std::ptrdiff_t>(std::max(word_begin, spans[k].begin));
            // Strictly greater, so the leftmost span wins a tie. For spans [0, 3) and [4, 9), a
            // word at [5, 7) scores 3 - 5 = -2 and 7 - 5 = 2, and names the second field.
            if (score > best_score) {
                best_score = score;
                best = k;
            }
        }
        extent[best][0] = std::min(extent[best][0], word_begin);
        extent[best][1] = std::max(extent[best][1], i);
    }
    for (std::size_t k = 0; k < spans.size(); ++k)
        if (extent[k][0] != std::string_view::npos)
            names[k] = std::string(header.substr(extent[k][0], extent[k][1] - extent[k][0]));
    return names;
}


}  // namespace

namespace tables {

std::string equinox_record(std::string_view epoch) { return std::string(record_open) + std::string(epoch) + "]"; }

// `length` and `epoch` are set only when a closed record is found, and `epoch` is a view into
// `text`. In "# [eqconv: equinox J2000]" the record starts at 2, `length` is 23 and `epoch` is
// "J2000".
std::size_t find_equinox_record(std::string_view text, std::size_t& length, std::string_view& epoch) {
    const std::size_t at = text.find(record_open);
    if (at == std::string_view::npos) return at;
    const std::size_t close = text.find(']', at);
    if (close == std::string_view::npos) return std::string_view::npos;
    length = close + 1 - at;
    epoch = text.substr(at + record_open.size(), close - at - record_open.size());
    return at;
}

// Accepts "J2000" only as a word of its own: "(J2000)" and a sentence's closing "J2000." are
// found, while "J2000.0", "J20005" and "XJ2000" are stepped over and the search goes on behind
// them. To look for a further one, pass a `from` beyond the last hit.
std::size_t find_j2000_word(std::string_view text, std::size_t from) {
    for (;;) {
        const std::size_t found = text.find("J2000", from);
        if (found == std::string_view::npos) return found;
        const bool word_before = found > 0 && std::isalnum(static_cast<unsigned char>(text[found - 1]));
        const std::string_view after = text.substr(found + 5);
        const bool word_after = !after.empty() && (std::isalnum(static_cast<unsigned char>(after[0])) ||
                                                   (after.size() > 1 && after[0] == '.' &&
                                                    std::isdigit(static_cast<unsigned char>(after[1]))));
        if (!word_before && !word_after) return found;
        from = found + 5;
    }
}

}  // namespace tables

// The source as reports name it: a file name's control characters escaped.
TableReader::Impl::Impl(ByteSource& in, std::string_view source, const TableReaderOptions& options)
    : scanner_(in, quoted(source, file_place), options.max_record), max_record_(options.max_record) {
    // peek() consumes nothing, so the line examined here is read again as a record by
    // read_start().
    const std::string_view line = first_line(scanner_.peek(detection_bytes));
    format_ = options.format ? *options.format : detect(line);
    char delimiter = options.delimiter;
    if (format_ == TableFormat::csv && delimiter == 0) delimiter = detect_delimiter(line);
    if (format_ != TableFormat::csv && delimiter != 0 && delimiter != layout_of(format_, 0).delimiter)
        throw TableError("a " + std::string(table_format_name(format_)) + " table is separated by '" +
                         std::string(1, layout_of(format_, 0).delimiter) + "', not " +
                         quoted(std::string_view(&delimiter, 1), argument));
    scanner_.set_layout(layout_of(format_, delimiter));
    read_start();
}

// Judges a record by its content alone, so a csv header counts as data here and next_record() has
// to mark it otherwise. In a csv a line of blanks, or one that begins with '#', is a row too; only
// an empty one is not.
bool TableReader::Impl::is_data_record(const Record& record) const {
    const std::string_view content = record.content();
    switch (format_) {
        case TableFormat::gmn: return !blank(content) && !content.starts_with('#');
        case TableFormat::mdc: return !blank(content) && !content.starts_with(':') && !content.starts_with('+');
        case TableFormat::csv:
        case TableFormat::ufoorbit:
        case TableFormat::gmn_csv: break;
    }
    return !content.empty();
}

// Works on a copy of the layout, so the scanner keeps its own delimiter. `into` is replaced whole,
// with one entry for each slot, so that an index into it is a column index even where a name is
// empty.
void TableReader::Impl::read_names(const Record& record, char delimiter, std::vector<std::string>& into) const {
    Layout layout = scanner_.layout();
    layout.delimiter = delimiter;
    std::vector<Slot> slots;
    split_fields(record, layout, slots);
    into.clear();
    for (const Slot& s : slots) {
        std::string_view name = value_of(record, s);
        // The comment mark belongs to the line and not to the first name; `into` is still empty
        // for that name alone.
        if (into.empty() && (name.starts_with('#') || name.starts_with(':'))) name.remove_prefix(1);
        while (!name.empty() && (name.front() == ' ' || name.front() == '"')) name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '"')) name.remove_suffix(1);
        into.emplace_back(name);
    }
}

// Reads the lines before the first data row (and that row), so that the
// columns can be named before any row is converted.
void TableReader::Impl::read_start() {
    Record r;
    // The lines kept before the first row are bounded, so that a file of
    // comments alone is still read in constant memory; names are looked for
    // among them only.
    constexpr std::size_t most_kept = 4096;
    bool last_empty = false;
    while (start_.size() < most_kept && scanner_.next(r)) {
        const std::string_view content = r.content();
        const bool empty = content.empty();
        if (empty && last_empty) {
            // A run of blank lines is kept as one record, so that however
            // many of them stand before the header, the header is read;
            // they are bounded as one record is.
            Kept& run = start_.back();
            if (run.text.size() + r.text.size() > max_record_)
                throw BadFieldError(source() + ":" + std::to_string(r.line) + ":1: more than " +
                                        std::to_string(max_record_) + " bytes of blank lines before the first row",
                                    source(), r.line, 1, 1);
            run.text.append(r.text);
            run.record.content_begin = run.record.content_end = 0;
            continue;
        }
        last_empty = empty;
        // The text is copied because the scanner's record lasts only until its next call; the view
        // copied along with it is repaired at the end of this method.
        start_.push_back(Kept{std::string(r.text), r});
        const bool data = is_data_record(r);
        if (is_csv(format_)) {
            if (!data) continue;  // blank lines before the first record
            // Provisional for a plain csv: decide_header() clears these names when the record
            // turns out to be a row.
            read_names(r, scanner_.layout().delimiter, names_);
            if (headed_csv(format_)) {
                header_decided_ = true;
                first_is_header_ = true;
                names_line_ = r.line;
            }
            break;
        }
        if (data) {
            if (format_ == TableFormat::mdc) read_mdc_header(r);
            break;
        }
        if (format_ == TableFormat::gmn) {
            // The equinox record of a gmn table is looked for in its first line alone. Later lines
            // with a ';' are told apart by their order: the first gives the names, the second the
            // units, and the third is the dashes.
            if (r.line == 1) {
                std::size_t length = 0;
                std::string_view epoch;
                if (tables::find_equinox_record(content, length, epoch) != std::string_view::npos)
                    recorded_ = std::string(epoch);
            } else if (content.find(';') != std::string_view::npos) {
                // Names, units, dashes.
                if (names_.empty()) {
                    read_names(r, ';', names_);
                    names_line_ = r.line;
                } else if (units_.empty()) {
                    read_names(r, ';', units_);
                    units_line_ = r.line;
                } else if (dashes_line_ == 0) {
                    dashes_line_ = r.line;
                }
            }
        } else if (content.starts_with(':')) {  // mdc
            std::size_t length = 0;
            std::string_view epoch;
            const bool has_record = tables::find_equinox_record(content, length, epoch) != std::string_view::npos;
            if (!recorded_ && has_record) recorded_ = std::string(epoch);
            if (has_record || tables::find_j2000_word(content, 0) != std::string_view::npos)
                legend_names_equinox_ = true;
        }
    }
    // Done once nothing more is appended: each view now shows its own kept copy and no longer the
    // scanner's buffer, which later reads overwrite.
    for (Kept& k : start_) k.record.text = k.text;
}

// mdc: the names line is the last ':' line before the first row that is not
// a ruler, when the rows are preceded by a ruler of units ('+'); each field
// is named by the text above its span in the first row.
void TableReader::Impl::read_mdc_header(const Record& first_row) {
    std::vector<Slot> slots;
    split_fields(first_row, scanner_.layout(), slots);
    first_row_length_ = first_row.content_end - first_row.content_begin;
    bool ruler = false;
    // Starts at the record above the row, since the last one kept is the row itself, and walks
    // upwards, so the ruler lines noted are those nearest to the row.
    for (std::size_t k = start_.size() - 1; k-- > 0;) {
        const Record& r = start_[k].record;
        // The kept record's own view still shows the scanner's buffer at this point, so the
        // content is cut from the kept copy.
        const std::string_view content = std::string_view(start_[k].text).substr(
            r.content_begin, r.content_end - r.content_begin);
        if (content.starts_with('+')) {
            if (units_ruler_line_ == 0) units_ruler_line_ = r.line;
            ruler = true;
            continue;
        }
        if (!content.starts_with(':')) continue;
        if (is_tens_ruler(content)) {
            if (tens_ruler_line_ == 0) tens_ruler_line_ = r.line;
            continue;
        }
        // Without a '+' line between it and the row, this ':' line is ordinary legend text; the
        // search stops and the columns stay unnamed, to be given by number.
        if (!ruler || blank(content.substr(1))) return;
        names_ = names_above(content, first_row, slots);
        names_line_ = r.line;
        return;
    }
}

// Measures the slot, padding included, in the last kept record. Gives 0 when that record is not
// data or has too few fields, and when the kept records have been handed out.
std::size_t TableReader::Impl::first_row_width(std::size_t column) const {
    if (start_.empty() || !is_data_record(start_.back().record)) return 0;
    std::vector<Slot> slots;
    split_fields(start_.back().record, scanner_.layout(), slots, column + 1);
    return column < slots.size() ? slots[column].end - slots[column].begin : 0;
}

// Tells what the current record is by its line number. A number left at 0 stands for a kind not
// found and matches no record, as lines count from 1. A csv header gets past the first test
// because next_record() clears data_ for it.
TableReader::Impl::HeaderLine TableReader::Impl::header_line() const {
    if (data_) return HeaderLine::none;
    const std::uint64_t line = record_.line;
    if (line == names_line_) return HeaderLine::names;
    if (line == units_line_) return HeaderLine::units;
    if (line == dashes_line_) return HeaderLine::dashes;
    if (line == tens_ruler_line_) return HeaderLine::tens_ruler;
    if (line == units_ruler_line_) return HeaderLine::units_ruler;
    return HeaderLine::none;
}

// Returns an index from 0 for a number from 1 or for an exact header name: "2" gives 1. Text of
// digits alone is taken as a number even if a column has that name. A number is not checked
// against the width of the table here; slot() refuses it on a row that lacks the column.
std::size_t TableReader::Impl::column(std::string_view text) {
    std::size_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
        if (number == 0) throw TableError("column numbers count from 1: " + quoted(text, given_text) + " names none");
        return number - 1;
    }
    std::vector<std::size_t> found;
    for (std::size_t k = 0; k < names_.size(); ++k)
        if (names_[k] == text) found.push_back(k);
    if (found.empty())
        throw TableError(source() + (names_.empty() ? " has no header to find a column " + quoted(text, given_text) + " in"
                                                    : " has no column named " + quoted(text, given_text)) +
                         ": name a column by its header name or its number from 1");
    if (found.size() > 1)
        throw TableError(source() + " has " + std::to_string(found.size()) + " columns named " + quoted(text, given_text) +
                         " (" + std::to_string(found[0] + 1) + ", " + std::to_string(found[1] + 1) +
                         "): name it by its number");
    // decide_header() takes a name that was found as proof that the first record of a csv is a
    // header.
    named_ = true;
    return found[0];
}

// Runs once; later calls change nothing, so the columns in use must be passed before the first
// record is asked for. A number in one of them makes the first record a row: for the indices 1 and
// 2, "M1,10.5,41.2" is data and "id,ra,dec" a header.
void TableReader::Impl::decide_header(std::span<const std::size_t> columns) {
    if (header_decided_) return;
    header_decided_ = true;
    if (format_ != TableFormat::csv) return;
    // The first record of the table (the last one kept).
    if (start_.empty() || !is_data_record(start_.back().record)) return;
    const Record& r = start_.back().record;
    if (named_) {
        first_is_header_ = true;
        names_line_ = r.line;
        return;
    }
    std::vector<Slot> slots;
    split_fields(r, scanner_.layout(), slots);
    bool any_number = false;
    if (columns.empty()) {
        for (const Slot& s : slots) any_number = any_number || tables::is_number(value_of(r, s));
    } else {
        for (const std::size_t c : columns)
            if (c < slots.size()) any_number = any_number || tables::is_number(value_of(r, slots[c]));
    }
    first_is_header_ = !any_number;
    if (first_is_header_)
        names_line_ = r.line;
    else
        names_.clear();
}

std::vector<std::size_t> TableRoleColumns::all() const {
    std::vector<std::size_t> columns;
    for (const auto& p : radec) columns.insert(columns.end(), p.begin(), p.end());
    for (const auto& p : ecliptic) columns.insert(columns.end(), p.begin(), p.end());
    columns.insert(columns.end(), sollong.begin(), sollong.end());
    for (const auto& p : orbit) columns.insert(columns.end(), p.begin(), p.end());
    for (const auto& p : perihelion) columns.insert(columns.end(), p.begin(), p.end());
    return columns;
}

// Uses the format's own roles when `given` is empty and the caller's otherwise; the two differ in
// what a missing column does. The date and the values q, e, a and vg fall back on the format's own
// names one by one, even beside roles the caller gave.
TableRoleColumns TableReader::Impl::resolve(const TableRoles& given) {
    const bool defaults = given.empty();
    const TableRoles own = table_default_roles(format_);
    const TableRoles& roles = defaults ? own : given;
    // A default role whose columns the table does not have is left out; a
    // column named by the caller must be there.
    auto find_default = [&](const std::string& name, bool& ok) -> std::size_t {
        // Turns a name that is absent, or that stands for several columns, into `ok` false; the 0
        // returned with it is not used, as the callers test `ok` first.
        try {
            return column(name);
        } catch (const TableError&) {
            ok = false;
            return 0;
        }
    };
    auto find = [&](const std::string& name, bool& ok) -> std::size_t {
        return defaults ? find_default(name, ok) : column(name);
    };
    auto take = [&](const auto& list, auto& into) {
        for (const auto& names : list) {
            bool ok = true;
            typename std::remove_reference_t<decltype(into)>::value_type columns{};
            for (std::size_t k = 0; k < names.size(); ++k) columns[k] = find(names[k], ok);
            // A group is taken whole or not at all: a right ascension without its declination
            // could not be turned.
            if (ok) into.push_back(columns);
        }
    };
    TableRoleColumns found;
    take(roles.radec, found.radec);
    take(roles.ecliptic, found.ecliptic);
    take(roles.orbit, found.orbit);
    take(roles.perihelion, found.perihelion);
    for (const std::string& name : roles.sollong) {
        bool ok = true;
        const std::size_t c = find(name, ok);
        if (ok) found.sollong.push_back(c);
    }
    if (!found.perihelion.empty() && found.orbit.empty())
        throw TableError("perihelion columns are recomputed from the row's orbit: name its columns too");
    if (!given.date.empty()) {
        found.date = column(given.date);
    } else if (!own.date.empty()) {
        bool ok = true;
        const std::size_t c = find_default(own.date, ok);
        if (ok) found.date = c;
    }
    // The values read and never converted.
    auto extra = [&](const std::string& named, const std::string& own_name, std::optional<std::size_t>& into) {
        if (!named.empty()) {
            into = column(named);
        } else if (!own_name.empty()) {
            bool ok = true;
            const std::size_t c = find_default(own_name, ok);
            if (ok) into = c;
        }
    };
    extra(given.q, own.q, found.q);
    extra(given.e, own.e, found.e);
    extra(given.a, own.a, found.a);
    extra(given.vg, own.vg, found.vg);
    // Has to follow the lookups above: they set named_, and the header test relies on it and on
    // the columns found.
    decide_header(found.all());
    return found;
}

bool TableReader::Impl::next_record() {
    if (!header_decided_) decide_header({});
    if (!start_.empty()) {
        // Kept records are handed out one at a time; the previous one is
        // dropped only now, so that its text stays valid until this call.
        if (!first_record_) start_.pop_front();
        first_record_ = false;
        if (!start_.empty()) {
            record_ = start_.front().record;
            record_.text = start_.front().text;
            data_ = is_data_record(record_);
            // is_data_record() cannot tell a header from a row; the flag cleared here makes the
            // public next() pass over it and lets header_line() report it as the names.
            if (data_ && is_csv(format_) && first_is_header_ &&
                start_.size() == 1 && scanner_.layout().multiline) {
                // The header of a csv is the last record kept.
                data_ = false;
            }
            // Only data rows are split, so slots_ describes the current record just when data_ is
            // true; limit_ bounds the fields looked at.
            if (data_) split_fields(record_, scanner_.layout(), slots_, limit_);
            return true;
        }
    }
    first_record_ = false;
    if (!scanner_.next(record_)) return false;
    data_ = is_data_record(record_);
    if (data_) split_fields(record_, scanner_.layout(), slots_, limit_);
    return true;
}

const Slot& TableReader::Impl::slot(std::size_t index) const {
    if (index < slots_.size()) return slots_[index];
    const tables::Place at = tables::place_of(record_, record_.content_end);
    throw BadFieldError(source() + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": the row has " +
                            std::to_string(slots_.size()) + " fields, no column " + std::to_string(index + 1),
                        source(), at.line, static_cast<int>(at.column), static_cast<int>(at.column));
}

TableField TableReader::Impl::field(std::size_t index) const {
    const Slot& s = slot(index);
    // A slot of blanks is trimmed down to its end, so the place reported is then the slot's start:
    // for [4, 9) all blank, value_begin is 9 and byte 4 is named.
    const std::uint32_t at = s.value_begin < s.value_end ? s.value_begin : s.begin;
    const tables::Place p = tables::place_of(record_, at);
    return {value_of(record_, s), p.line, p.column};
}

// The public face.

TableReader::TableReader(ByteSource& in, std::string source, const TableReaderOptions& options)
    : impl_(std::make_unique<Impl>(in, source, options)) {}
TableReader::~TableReader() = default;
TableFormat TableReader::format() const { return impl_->format(); }
char TableReader::delimiter() const { return impl_->layout().delimiter; }
const std::string& TableReader::source() const { return impl_->source(); }
std::span<const std::string> TableReader::column_names() const { return impl_->names(); }
std::size_t TableReader::column(std::string_view name_or_number) const { return impl_->column(name_or_number); }
void TableReader::decide_header(std::span<const std::size_t> columns) { impl_->decide_header(columns); }
TableRoleColumns TableReader::resolve(const TableRoles& roles) { return impl_->resolve(roles); }
// Passes over comments, rulers and headers, so a caller sees rows alone; false means the end of
// the input.
bool TableReader::next() {
    while (impl_->next_record())
        if (impl_->is_data()) return true;
    return false;
}
std::size_t TableReader::field_count() const { return impl_->slots().size(); }
TableField TableReader::field(std::size_t index) const { return impl_->field(index); }
std::uint64_t TableReader::line() const { return impl_->record().line; }
std::optional<double> TableReader::number(std::size_t index) const { return impl_->number(index); }
// A missing value gives an empty result and is no error, while other text that read_field_number()
// refuses, such as "abc" or "1e999", throws with the field's line and column.
std::optional<double> TableReader::Impl::number(std::size_t index) const {
    const TableField f = field(index);
    if (tables::is_placeholder(f.text)) return std::nullopt;
    if (const std::optional<tables::FieldNumber> n = tables::read_field_number(f.text)) return n->value;
    const std::string& s = source();
    throw BadFieldError(s + ":" + std::to_string(f.line) + ":" + std::to_string(f.column) + ": " +
                            quoted(f.text, given_text) + " is not a number",
                        s, f.line, static_cast<int>(f.column), static_cast<int>(f.column));
}
std::optional<std::string> TableReader::recorded_equinox() const { return impl_->recorded_equinox(); }
std::optional<double> TableReader::eccentricity(const TableRoleColumns& columns) const {
    // A placeholder in the e column falls through to q and a; text that is no number throws from
    // number() instead.
    if (columns.e)
        if (const std::optional<double> e = number(*columns.e)) return e;
    if (!columns.q || !columns.a) return std::nullopt;
    const std::optional<double> q = number(*columns.q), a = number(*columns.a);
    // e = 1 - q/a: q = a(1 - e) of a conic's perihelion distance.
    if (!q || !a || *a == 0.0) return std::nullopt;
    // q = 0.98 and a = 2.45 give 0.6; a hyperbola's negative a works too, q = 1 and a = -2 giving
    // 1.5.
    return 1.0 - *q / *a;
}

std::string_view table_format_name(TableFormat format) {
    switch (format) {
        case TableFormat::csv: return "csv";
        case TableFormat::gmn: return "gmn";
        case TableFormat::mdc: return "mdc";
        case TableFormat::ufoorbit: return "ufoorbit";
        case TableFormat::gmn_csv: return "gmn-csv";
    }
    return "csv";
}

// Searches by table_format_name(), so both directions share one spelling; the match is exact, and
// case counts.
std::optional<TableFormat> table_format_named(std::string_view name) {
    for (const TableFormat f :
         {TableFormat::csv, TableFormat::gmn, TableFormat::mdc, TableFormat::ufoorbit, TableFormat::gmn_csv})
        if (table_format_name(f) == name) return f;
    return std::nullopt;
}

// These names must match the headers as read_names() or names_above() leaves them, without comment
// marks and padding. resolve() drops a group the table lacks, so one list serves tables with fewer
// columns. A plain csv has no roles of its own.
TableRoles table_default_roles(TableFormat format) {
    TableRoles roles;
    switch (format) {
        case TableFormat::gmn:
            roles.radec = {{"RAgeo", "DECgeo"}};
            roles.ecliptic = {{"LAMgeo", "BETgeo"}, {"LAMhel", "BEThel"}};
            roles.sollong = {"Sol lon"};
            roles.orbit = {{"peri", "node", "i"}};
            roles.perihelion = {{"Pi", "b"}};
            roles.date = "2";  // the beginning's Julian date, UTC
            roles.q = "q";
            roles.e = "e";
            roles.a = "a";
            roles.vg = "Vgeo";
            break;
        case TableFormat::gmn_csv:
            roles.radec = {{"rageo_deg", "decgeo_deg"}};
            roles.ecliptic = {{"lamgeo_deg", "betgeo_deg"}, {"lamhel_deg", "bethel_deg"}};
            roles.sollong = {"sol_lon_deg"};
            roles.orbit = {{"peri_deg", "node_deg", "i_deg"}};
            roles.perihelion = {{"pi_deg", "b_deg"}};
            roles.date = "beginning_julian_date";
            roles.q = "q_au";
            roles.e = "e";
            roles.a = "a_au";
            roles.vg = "vgeo_km_s";
            break;
        case TableFormat::mdc:
            // The list of all showers and the established showers (V.2),
            // whose ecliptic radiant LoR, LaR turns too; S_LoR, the radiant's
            // longitude from the Sun's, is the same on every equinox.
            roles.radec = {{"Ra", "De"}};
            roles.ecliptic = {{"LoR", "LaR"}};
            roles.sollong = {"LaSun", "LoS", "LoSb", "LoSe"};
            roles.orbit = {{"peri", "node", "inc"}};
            roles.q = "q";
            roles.e = "e";
            roles.a = "a";
            roles.vg = "Vg";
            break;
        case TableFormat::ufoorbit:
            roles.radec = {{"_ra_o", "_dc_o"}, {"_ra_t", "_dc_t"}};
            roles.ecliptic = {{"_elng", "_elat"}};
            roles.sollong = {"_sol"};
            roles.orbit = {{"_peri", "_node", "_incl"}};
            roles.date = "_mjd";
            roles.q = "_q";
            roles.e = "_e";
            roles.a = "_a";
            roles.vg = "_vg";
            break;
        case TableFormat::csv: break;
    }
    return roles;
}

}  // namespace eqconv
