// The reference tables of shower association, read into rows on J2000: the
// GMN table's layout, the established showers list, the IAU MDC list.
#include "builtin_table.hpp"

#include "eqconv/drift.hpp"
#include "eqconv/output_files.hpp"
#include "eqconv/quoting.hpp"
#include "eqconv/showers.hpp"
#include "eqconv/tables.hpp"
#include "eqconv/value_ranges.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace eqconv {
namespace {

// Turns the text of a shower reference into a ShowerTable, refusing bad input with a ShowerError
// that gives source, line and column where they are known. ShowerTable::read loads the whole text,
// lets layout_of pick the layout, and hands it to read_gmn_line, EstablishedReader or read_mdc;
// gmn() feeds the built-in lines to read_gmn_line. All these paths end in checked, which refuses a
// table without rows. The readers fill the same ShowerRow, with NaN for a window, speed or
// dispersion that the layout or row does not give.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr std::string_view builtin_source = "the built-in GMN shower table";
constexpr std::string_view builtin_name = "gmn 2023-05-18";

[[noreturn]] void bad(std::string_view source, std::uint64_t line, std::size_t column, const std::string& why) {
    throw ShowerError(std::string(source) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + why);
}

// A number of a reference; "nan" (any case) is NaN.
std::optional<double> number(std::string_view text) {
    if (text == "nan" || text == "NaN" || text == "NAN") return nan;
    // std::from_chars takes a minus sign but no plus, so "+12.5" loses its plus here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be consumed: "12x" stops at the x and gives no value, as does a number
    // too large for a double. "inf" does parse, which is why the callers test for finite values
    // themselves.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// A field of a reference's line: its text and its column (from 1).
struct Cell {
    std::string_view text;
    std::size_t column;
};

// The checks every kind shares: the solar longitude and the radiant in
// their ranges, Vg and the dispersion not negative.
struct Checker {
    std::string_view source;
    std::uint64_t line;
    // A null range does not mean unchecked: it stands for quantities such as Vg that may have any
    // finite value from 0 up. With may_be_nan a written "nan" is returned before the other tests;
    // without it the same text is refused as not finite.
    double value(const Cell& c, const ValueRange* range, bool may_be_nan) const {
        const std::optional<double> v = number(c.text);
        if (!v) bad(source, line, c.column, quoted(c.text, given_text) + " is not a number");
        if (std::isnan(*v) && may_be_nan) return *v;
        if (!std::isfinite(*v)) bad(source, line, c.column, "the value is not finite");
        if (range && !range->holds(*v)) bad(source, line, c.column, range->sentence());
        if (!range && *v < 0.0) bad(source, line, c.column, "a negative value");
        return *v;
    }
};

// Drifts need a range of their own because they may be negative, which Checker::value refuses when
// it is given no range.
constexpr ValueRange drift_range{"a drift", "a drift", -360.0, 360.0, "from -360 to 360 degrees"};

// The GMN layout: seven blank-separated columns, '#' comments.
void read_gmn_line(std::string_view text, std::string_view source, std::uint64_t line, std::vector<ShowerRow>& rows) {
    // The trimmed copy only decides whether the line is blank or a comment. The fields are cut
    // from the untrimmed text, so that the columns reported in errors count from the true start of
    // the line.
    const std::string_view content = trim(text);
    if (content.empty() || content.front() == '#') return;
    Cell cells[7];
    std::size_t n = 0;
    for (std::size_t at = 0; at < text.size();) {
        // The line feed is among the separators since the built-in lines still carry theirs;
        // without it the code in the last column would end in a line feed.
        const std::size_t begin = text.find_first_not_of(" \t\r\n", at);
        if (begin == std::string_view::npos) break;
        std::size_t end = text.find_first_of(" \t\r\n", begin);
        if (end == std::string_view::npos) end = text.size();
        // This test comes before the store, so an eighth field is reported instead of being
        // written past the end of cells.
        if (n == 7) bad(source, line, begin + 1, "a row of the GMN shower table has seven columns, this one more");
        cells[n++] = {text.substr(begin, end - begin), begin + 1};
        at = end;
    }
    if (n < 7)
        bad(source, line, trim(text).size() + 1,
            "a row of the GMN shower table has seven columns (Sol, SCE lon, SCE lat, Vg, Disp, IAU No, IAU code), "
            "this one " + std::to_string(n));
    const Checker c{source, line};
    ShowerRow r;
    r.sollong_deg = c.value(cells[0], &longitude_range, false);
    r.lon_deg = c.value(cells[1], &ecliptic_longitude_range, false);
    r.lat_deg = c.value(cells[2], &ecliptic_latitude_range, false);
    r.vg_kms = c.value(cells[3], nullptr, true);
    r.dispersion_deg = c.value(cells[4], nullptr, true);
    const std::optional<double> no = number(cells[5].text);
    // The number is read as a double, so "7.0" passes and "7.5" does not. NaN fails the comparison
    // with its own floor and infinity fails the size limit, which also keeps the cast to int below
    // in range. Negative whole numbers are accepted.
    if (!no || *no != std::floor(*no) || std::abs(*no) > 1e6)
        bad(source, line, cells[5].column, quoted(cells[5].text, given_text) + " is not an IAU number");
    r.iau_no = static_cast<int>(*no);
    r.code = std::string(cells[6].text);
    // This layout has no columns for the start and end of activity, so both sides of the window
    // are marked as not given.
    r.before_deg = nan;
    r.after_deg = nan;
    rows.push_back(std::move(r));
}

// The established showers list: "# IAU No|IAU Code|Shower Name|Sol
// begin|Sol max|Sol end|RA|Dec|dRA|dDec|Vg|Reference".
class EstablishedReader {
public:
    // Only a view of the source name is kept, so the caller's string must outlive the reader.
    explicit EstablishedReader(std::string_view source) : source_(source) {}

    // Handles one line at a time and depends on their order: columns_ stays empty until a '#' line
    // holding a '|' has named the columns, and a row before that is an error. Later '#' lines are
    // skipped, even those with bars, so the first header stays in force.
    void line(std::string_view text, std::uint64_t number, std::vector<ShowerRow>& rows) {
        std::string_view content = trim(text);
        if (content.empty()) return;
        if (content.front() == '#') {
            content.remove_prefix(1);
            if (columns_.empty() && content.find('|') != std::string_view::npos) names(content);
            return;
        }
        if (columns_.empty())
            bad(source_, number, 1, "a row before the header line of names (\"# IAU No|IAU Code|...\")");
        std::vector<Cell> cells;
        // Splits at each bar and keeps empty fields, since a cell's position is what ties it to
        // its name. The column points at the first character that is not blank: in "7| PER" the
        // second field starts at offset 2 with one blank, giving column 4. An all-blank field
        // reports the column where it starts.
        for (std::size_t at = 0;;) {
            const std::size_t bar = text.find('|', at);
            const std::string_view field = text.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at);
            const std::size_t lead = field.find_first_not_of(" \t\r\n");
            cells.push_back({trim(field), at + (lead == std::string_view::npos ? 0 : lead) + 1});
            if (bar == std::string_view::npos) break;
            at = bar + 1;
        }
        // k is an index into wanted, not a position in the row; columns_ translates it. A short
        // row is refused only when a field that is needed lies beyond its end, so a row may lack
        // trailing fields that are not used.
        const auto cell = [&](std::size_t k) -> const Cell& {
            const std::size_t c = columns_[k];
            if (c >= cells.size())
                bad(source_, number, trim(text).size() + 1,
                    "the row has " + std::to_string(cells.size()) + " fields, no " + std::string(wanted[k]));
            return cells[c];
        };
        const Checker ch{source_, number};
        ShowerRow r;
        const std::optional<double> no = number_of(cell(0).text);
        if (!no) bad(source_, number, cell(0).column, quoted(cell(0).text, given_text) + " is not an IAU number");
        r.iau_no = static_cast<int>(*no);
        r.code = std::string(cell(1).text);
        r.sollong_deg = ch.value(cell(3), &longitude_range, false);
        r.before_deg = nan;
        r.after_deg = nan;
        if (!cell(2).text.empty() || !cell(4).text.empty()) {
            // The message points at the blank one of the two, the place where a value has to be
            // added.
            if (cell(2).text.empty() || cell(4).text.empty())
                bad(source_, number, (cell(2).text.empty() ? cell(2) : cell(4)).column,
                    "Sol begin and Sol end go together: both given or both blank");
            const double begin = ch.value(cell(2), &longitude_range, false);
            const double end = ch.value(cell(4), &longitude_range, false);
            // The window may straddle 0/360 (Quadrantids: 283 to 285 round
            // a maximum of 283.15).
            r.before_deg = std::fmod(r.sollong_deg - begin + 720.0, 360.0);
            r.after_deg = std::fmod(end - r.sollong_deg + 720.0, 360.0);
        }
        // For this layout lon_deg and lat_deg hold right ascension and declination, whereas the
        // GMN rows put ecliptic coordinates there. The table's kind is what tells the two apart.
        r.lon_deg = ch.value(cell(5), &alpha_range, false);
        r.lat_deg = ch.value(cell(6), &delta_range, false);
        // A blank drift counts as no motion and a blank Vg as unknown, but a written "nan" is
        // refused in these three fields.
        r.ra_drift = cell(7).text.empty() ? 0.0 : ch.value(cell(7), &drift_range, false);
        r.dec_drift = cell(8).text.empty() ? 0.0 : ch.value(cell(8), &drift_range, false);
        r.vg_kms = cell(9).text.empty() ? nan : ch.value(cell(9), nullptr, false);
        r.dispersion_deg = nan;
        rows.push_back(std::move(r));
    }

    bool has_header() const { return !columns_.empty(); }

    // The names this reader takes; the list's Shower Name and Reference are
    // not used.
    static constexpr std::string_view wanted[] = {"IAU No", "IAU Code", "Sol begin", "Sol max", "Sol end",
                                                  "RA",     "Dec",      "dRA",       "dDec",    "Vg"};

private:
    // Gives nothing for a fraction, NaN, infinity or a size beyond a million, so that the caller
    // can cast the result to int.
    static std::optional<double> number_of(std::string_view text) {
        const std::optional<double> v = number(text);
        if (!v || !std::isfinite(*v) || *v != std::floor(*v) || std::abs(*v) > 1e6) return std::nullopt;
        return v;
    }

    // Finds the position of each wanted name, so the file may order its columns freely and hold
    // others. Names must match exactly once blanks are trimmed; if one occurs twice, the first is
    // taken.
    void names(std::string_view header) {
        std::vector<std::string_view> names;
        for (std::size_t at = 0;;) {
            const std::size_t bar = header.find('|', at);
            names.push_back(trim(header.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at)));
            if (bar == std::string_view::npos) break;
            at = bar + 1;
        }
        for (const std::string_view w : wanted) {
            std::size_t k = 0;
            while (k < names.size() && names[k] != w) ++k;
            if (k == names.size())
                throw ShowerError(std::string(source_) + ": the established showers list has no column " +
                                  quoted(w, given_text));
            // Pushed in the order of wanted, which is what lets cell(k) look up columns_[k].
            columns_.push_back(k);
        }
    }

    std::string_view source_;
    std::vector<std::size_t> columns_;
};

// The IAU MDC list, through the table reader: status, LaSun, Ra, De, dRa,
// dDe (a day), Vg, IAUNo, Code.
std::vector<ShowerRow> read_mdc(ByteSource& in, std::string_view source) {
    TableReaderOptions options;
    options.format = TableFormat::mdc;
    TableReader reader(in, std::string(source), options);
    // A missing column surfaces as a TableError; it is rethrown as a ShowerError so the message
    // says that the reference, not the table being associated, is at fault.
    const auto col = [&](std::string_view name) {
        try {
            return reader.column(name);
        } catch (const TableError& e) {
            throw ShowerError(std::string(e.what()) + " (an IAU MDC list as a shower reference)");
        }
    };
    const std::size_t no = col("IAUNo"), code = col("Code"), status = col("s"), sollong = col("LaSun"),
                      ra = col("Ra"), dec = col("De"), dra = col("dRa"), ddec = col("dDe"), vg = col("Vg");
    const std::size_t wanted[] = {no, code, status, sollong, ra, dec, dra, ddec, vg};
    reader.decide_header(wanted);
    std::vector<ShowerRow> rows;
    // Like Checker::value, but a missing field gives NaN instead of an error, leaving the caller
    // to decide whether the row can do without it.
    const auto value = [&](std::size_t column, const ValueRange* range) {
        const std::optional<double> v = reader.number(column);
        if (!v) return nan;
        const TableField f = reader.field(column);
        if (!std::isfinite(*v)) bad(reader.source(), f.line, f.column, "the value is not finite");
        if (range && !range->holds(*v)) bad(reader.source(), f.line, f.column, range->sentence());
        if (!range && *v < 0.0) bad(reader.source(), f.line, f.column, "a negative value");
        return *v;
    };
    while (reader.next()) {
        const std::optional<double> s = reader.number(status);
        // Rows with a negative status are left out before their other values are read, so a bad
        // number in one of them raises no error. A row with no status is kept.
        if (s && *s < 0.0) continue;
        ShowerRow r;
        const double n = value(no, nullptr);
        r.sollong_deg = value(sollong, &longitude_range);
        r.lon_deg = value(ra, &alpha_range);
        r.lat_deg = value(dec, &delta_range);
        // A shower without its place in time or on the sky cannot be
        // matched; a drift not given is none.
        if (std::isnan(n) || std::isnan(r.sollong_deg) || std::isnan(r.lon_deg) || std::isnan(r.lat_deg)) continue;
        r.iau_no = static_cast<int>(n);
        r.code = std::string(reader.field(code).text);
        // The list gives drifts per day, while the rows hold them per degree of solar longitude,
        // so they are divided by the Sun's mean motion. At about 0.9856 degrees a day, a drift of
        // 0.70 a day becomes about 0.71 a degree.
        const double per_day = 1.0 / sun_mean_rate_deg_per_day;
        const double a = value(dra, &drift_range), d = value(ddec, &drift_range);
        r.ra_drift = std::isnan(a) ? 0.0 : a * per_day;
        r.dec_drift = std::isnan(d) ? 0.0 : d * per_day;
        r.vg_kms = value(vg, nullptr);
        r.before_deg = nan;
        r.after_deg = nan;
        r.dispersion_deg = nan;
        rows.push_back(std::move(r));
    }
    return rows;
}

// The layout of a reference: an mdc list begins with ':' comment lines; an
// established showers list has '|' in its '#' header line or in its first
// row; anything else is the GMN table's layout.
ShowerReferenceKind layout_of(std::string_view text) {
    // Blank lines do not use up the first place, so a ':' line after them still marks an mdc list.
    // A ':' line further down does not.
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        if (!line.empty()) {
            if (first && line.front() == ':') return ShowerReferenceKind::mdc;
            first = false;
            if (line.find('|') != std::string_view::npos) return ShowerReferenceKind::established;
            // Comments without a bar are passed over, and the first row ends the search; a '|'
            // further down no longer changes the layout.
            if (line.front() != '#') break;
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return ShowerReferenceKind::gmn;
}

// A reference with nothing but comments, or whose rows were all skipped, would leave every meteor
// sporadic without a word, so it is refused here.
ShowerTable checked(ShowerReferenceKind kind, std::string name, std::vector<ShowerRow> rows, std::string_view source) {
    if (rows.empty()) throw ShowerError(std::string(source) + " holds no shower to associate with");
    return ShowerTable(kind, std::move(name), std::move(rows));
}

}  // namespace

ShowerTable::ShowerTable(ShowerReferenceKind kind, std::string name, std::vector<ShowerRow> rows)
    : kind_(kind), name_(std::move(name)), rows_(std::move(rows)) {}

double ShowerTable::default_window() const { return kind_ == ShowerReferenceKind::mdc ? 5.0 : 1.0; }

// No single radius is given for the GMN layout, whose rows carry a dispersion column; the other
// two layouts store NaN there and get 3.
std::optional<double> ShowerTable::default_radius() const {
    if (kind_ == ShowerReferenceKind::gmn) return std::nullopt;
    return 3.0;
}

ShowerTable ShowerTable::gmn() {
    std::vector<ShowerRow> rows;
    rows.reserve(36200);
    std::uint64_t line = 0;
    // Comment lines are counted too, so an error names the line as it stands in the table.
    for (const char* const text : showers::gmn_table_lines()) read_gmn_line(text, builtin_source, ++line, rows);
    return checked(ShowerReferenceKind::gmn, std::string(builtin_name), std::move(rows), builtin_source);
}

// A reference is a few megabytes: it is read whole, then cut into lines.
ShowerTable ShowerTable::read(ByteSource& in, std::string_view source_name) {
    const std::string source = quoted(source_name, file_place);
    std::string text;
    char buf[1 << 16];
    // A read of zero bytes ends the loop; shorter reads than the buffer are simply appended.
    for (std::size_t n; (n = in.read(buf, sizeof buf)) > 0;) text.append(buf, n);
    const ShowerReferenceKind kind = layout_of(text);
    if (kind == ShowerReferenceKind::mdc) {
        // The table reader wants a ByteSource, so the text already read is served again from
        // memory. It can be moved because layout_of has returned only a kind and no view into it.
        StringSource again(std::move(text));
        return checked(ShowerReferenceKind::mdc, source, read_mdc(again, source_name), source);
    }
    const bool established = kind == ShowerReferenceKind::established;
    std::vector<ShowerRow> rows;
    EstablishedReader reader(source);
    std::uint64_t number = 0;
    // The lines are views into text, which must stay unchanged until the loop ends. A last line
    // without a line feed is still read, and a final line feed does not produce an extra empty
    // line.
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        ++number;
        if (established)
            reader.line(line, number, rows);
        else
            read_gmn_line(line, source, number, rows);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return checked(established ? ShowerReferenceKind::established : ShowerReferenceKind::gmn, source, std::move(rows),
                   source);
}

ShowerTable ShowerTable::read_file(const std::string& path) {
    // The opened file stays in scope until read has taken in all its bytes.
    files::InputFile file(path);
    return read(file.source(), path);
}

}  // namespace eqconv
