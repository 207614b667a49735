#include "value_lines.hpp"

#include "eqconv/quoting.hpp"
#include "eqconv/value_ranges.hpp"

#include <charconv>
#include <cstdio>

namespace eqconv::convert {
namespace {

constexpr std::size_t none = std::string_view::npos;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits from `i` on; returns how many.
std::size_t skip_digits(std::string_view t, std::size_t& i) {
    const std::size_t from = i;
    while (i < t.size() && is_digit(t[i])) ++i;
    return i - from;
}

// Whether `t` is a whole value as the values of a line are written: an
// optional sign and digits with an optional point, then an exponent or up to
// two more parts after colons (12:30:45.5), the point only in the last.
bool is_number(std::string_view t) {
    std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    for (int part = 0; part < 3; ++part) {
        std::size_t digits = skip_digits(t, i);
        bool point = false;
        if (i < t.size() && t[i] == '.') {
            point = true;
            digits += skip_digits(t, ++i);
        }
        if (digits == 0) return false;
        if (i == t.size()) return true;
        if (part == 0 && (t[i] == 'e' || t[i] == 'E')) {
            ++i;
            if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
            return skip_digits(t, i) > 0 && i == t.size();
        }
        if (t[i] != ':' || point) return false;
        ++i;
    }
    return false;
}

// The double of bytes already checked to be digits with an optional point
// and exponent (no "+" in front).  False when it is beyond a double.
bool value_of(std::string_view checked, double& value) {
    const auto r = std::from_chars(checked.data(), checked.data() + checked.size(), value);
    return r.ec == std::errc{} && r.ptr == checked.data() + checked.size();
}

// What was expected, in pieces that are joined only for a message, so that
// reading a value that is right allocates nothing: words, then the range of
// a value ("from -90 to 90 degrees") or the highest whole number of a part
// ("from 0 to 23"), each written from its numbers.
struct Expected {
    const char* pieces[5] = {};
    const ValueRange* range = nullptr;
    double highest_whole = -1.0;
    std::string text() const {
        std::string t;
        for (const char* p : pieces)
            if (p) t += p;
        if (range) t += range->from_to();
        if (highest_whole >= 0.0) t += "from 0 to " + number_text(highest_whole);
        return t;
    }
};

// The values of one line, token by token.
class Scanner {
public:
    explicit Scanner(std::string_view line) : line_(line) {}

    // The next value, after the blanks before it.  The end of the line is a
    // fault: `expected` names what was to come.
    std::string_view token(const Expected& expected) {
        while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
        if (pos_ == line_.size()) throw ValueError(pos_ + 1, expected.text(), {}, true);
        start_ = pos_;
        while (pos_ < line_.size() && !is_blank(line_[pos_])) ++pos_;
        return line_.substr(start_, pos_ - start_);
    }

    // Whether the next value holds a colon.
    bool next_has_colon() const {
        std::size_t i = pos_;
        while (i < line_.size() && is_blank(line_[i])) ++i;
        for (; i < line_.size() && !is_blank(line_[i]); ++i)
            if (line_[i] == ':') return true;
        return false;
    }

    // A fault at byte `at` of the last token.
    [[noreturn]] void fault(std::size_t at, const Expected& expected) const {
        fault_in(start_, pos_, start_ + at, expected);
    }
    // A fault at offset `at` of the line, in the values from `begin` to `end`.
    [[noreturn]] void fault_in(std::size_t begin, std::size_t end, std::size_t at, const Expected& expected) const {
        std::string found = quoted(line_.substr(begin, end - begin), value_text);
        if (at < line_.size() && line_[at] == ',') found += " (a comma is not a decimal point)";
        throw ValueError(at + 1, expected.text(), found, false);
    }

    std::size_t start() const { return start_; }
    std::size_t end() const { return pos_; }

private:
    std::string_view line_;
    std::size_t pos_ = 0;
    std::size_t start_ = 0;
};


// A number in degrees; `form` says how it may be written ("in degrees").
double read_degrees(Scanner& s, const ValueRange& n, const char* form, const char* other_form = nullptr) {
    const Expected expected{{n.name, " ", form, other_form}};
    const std::string_view t = s.token(expected);
    std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    const std::size_t first = i;
    std::size_t digits = skip_digits(t, i);
    if (i < t.size() && t[i] == '.') digits += skip_digits(t, ++i);
    if (digits == 0) s.fault(first, expected);
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (skip_digits(t, i) == 0) s.fault(i, expected);
    }
    if (i != t.size()) s.fault(i, expected);
    double value = 0.0;
    const std::string_view number = t.substr(t[0] == '+' ? 1 : 0);
    if (!value_of(number, value) || !n.holds(value)) s.fault(0, {{n.name, " "}, &n});
    return value;
}

struct SexagesimalNames {
    const char* value;   // "alpha"
    const char* whole;   // "hours"
    const char* form;    // "h:m:s"
    double whole_limit;  // 23 or 90
    bool hours;          // alpha: 15 degrees a whole, never negative
    ValueRange degrees;  // the value in degrees
};

constexpr SexagesimalNames alpha_names{"alpha", "hours", "h:m:s", 23, true, alpha_range};
constexpr SexagesimalNames delta_names{"delta", "degrees", "d:m:s", 90, false, delta_range};

// The name of part k (0: hours or degrees, 1: minutes, 2: seconds), with
// `then` after it.
Expected part_name(int k, const SexagesimalNames& n, const char* then = nullptr) {
    static constexpr const char* parts[3] = {nullptr, "minutes", "seconds"};
    return {{"the ", k == 0 ? n.whole : parts[k], " of ", n.value, then}};
}

// Part k of a sexagesimal value, from t[i]: digits, and a point with
// decimals when `decimals`; i moves past it, `point` is where its point is
// (none without).  The range of the part is checked.
double read_part(Scanner& s, std::string_view t, std::size_t& i, int k, bool decimals, const SexagesimalNames& n,
                 std::size_t& point) {
    const std::size_t begin = i;
    std::size_t digits = skip_digits(t, i);
    point = none;
    if (decimals && i < t.size() && t[i] == '.') {
        point = i;
        digits += skip_digits(t, ++i);
    }
    if (digits == 0) s.fault(begin, part_name(k, n));
    double value = 0.0;
    if (!value_of(t.substr(begin, i - begin), value)) s.fault(begin, part_name(k, n));
    if (k == 0 && value > n.whole_limit) {
        Expected e = part_name(k, n, " ");
        e.highest_whole = n.whole_limit;
        s.fault(begin, e);
    }
    if (k > 0 && value >= 60.0) s.fault(begin, part_name(k, n, " below 60"));
    return value;
}

// A sign in front of a sexagesimal value at t[0]: true for "-".  alpha
// takes none that is "-".
bool read_sign(Scanner& s, std::string_view t, std::size_t& i, const SexagesimalNames& n) {
    if (t[0] != '+' && t[0] != '-') return false;
    if (n.hours && t[0] == '-') {
        Expected e = part_name(0, n, " ");
        e.highest_whole = n.whole_limit;
        s.fault(0, e);
    }
    ++i;
    return t[0] == '-';
}

// The parts in degrees, negated when `negative` (a "-" in front, which
// also makes -00:30 negative).  A delta beyond 90 is a fault over the
// values from `begin` to `end` of the line.
double sexagesimal_degrees(Scanner& s, const SexagesimalNames& n, bool negative, const double (&parts)[3],
                           std::size_t begin, std::size_t end) {
    const double magnitude = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
    if (!n.hours && magnitude > 90.0) s.fault_in(begin, end, begin, {{n.value, " "}, &n.degrees});
    const double degrees = n.hours ? magnitude * 15.0 : magnitude;
    return negative ? -degrees : degrees;
}

// h:m:s or h:m (d:m:s or d:m) in one token.
double read_colon_form(Scanner& s, const SexagesimalNames& n) {
    const Expected expected{{n.value, " as ", n.form}};
    const std::string_view t = s.token(expected);
    std::size_t i = 0;
    const bool negative = read_sign(s, t, i, n);
    double parts[3] = {0.0, 0.0, 0.0};
    for (int k = 0;; ++k) {
        std::size_t point = none;
        parts[k] = read_part(s, t, i, k, true, n, point);
        if (i == t.size()) break;
        if (t[i] != ':' || k == 2) s.fault(i, expected);
        // A part followed by another is a whole number.
        if (point != none) s.fault(point, part_name(k, n, " as a whole number"));
        ++i;
    }
    return sexagesimal_degrees(s, n, negative, parts, s.start(), s.end());
}

// h m s (d m s) as three tokens: whole numbers, then seconds with decimals.
double read_blank_form(Scanner& s, const SexagesimalNames& n) {
    double parts[3] = {0.0, 0.0, 0.0};
    bool negative = false;
    std::size_t begin = 0;
    for (int k = 0; k < 3; ++k) {
        const std::string_view t = s.token(part_name(k, n));
        if (k == 0) begin = s.start();
        std::size_t i = 0;
        if (k == 0) negative = read_sign(s, t, i, n);
        std::size_t point = none;
        parts[k] = read_part(s, t, i, k, k == 2, n, point);
        if (i != t.size()) s.fault(i, part_name(k, n));
    }
    return sexagesimal_degrees(s, n, negative, parts, begin, s.end());
}

double read_coordinate(Scanner& s, PositionForm form, const SexagesimalNames& n) {
    switch (form) {
    case PositionForm::degrees: return read_degrees(s, n.degrees, "in degrees");
    case PositionForm::automatic:
        if (s.next_has_colon()) return read_colon_form(s, n);
        return read_degrees(s, n.degrees, "in degrees or as ", n.form);
    case PositionForm::sexagesimal: return s.next_has_colon() ? read_colon_form(s, n) : read_blank_form(s, n);
    }
    return 0.0;
}

// read_plain_position's degrees: a sign, digits with an optional point, no
// exponent.
bool plain_degrees(std::string_view t, const ValueRange& range, double& value) {
    std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    std::size_t digits = skip_digits(t, i);
    if (i < t.size() && t[i] == '.') digits += skip_digits(t, ++i);
    return digits > 0 && i == t.size() && value_of(t.substr(t[0] == '+' ? 1 : 0), value) && range.holds(value);
}

// h:m:s or h:m (d:m:s or d:m), summed as the strict scanner sums them.
bool plain_colon_form(std::string_view t, bool alpha, double& value) {
    std::size_t i = 0;
    bool negative = false;
    if (t[0] == '+' || t[0] == '-') {
        if (alpha && t[0] == '-') return false;
        negative = t[0] == '-';
        ++i;
    }
    double parts[3] = {0.0, 0.0, 0.0};
    for (int k = 0;; ++k) {
        const std::size_t begin = i;
        std::size_t digits = skip_digits(t, i);
        bool point = false;
        if (i < t.size() && t[i] == '.') {
            point = true;
            digits += skip_digits(t, ++i);
        }
        if (digits == 0 || !value_of(t.substr(begin, i - begin), parts[k])) return false;
        if (k == 0 ? parts[k] > (alpha ? 23.0 : 90.0) : parts[k] >= 60.0) return false;
        if (i == t.size()) break;
        if (t[i] != ':' || k == 2 || point) return false;
        ++i;
    }
    const double magnitude = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
    if (!alpha && magnitude > 90.0) return false;
    const double degrees = alpha ? magnitude * 15.0 : magnitude;
    value = negative ? -degrees : degrees;
    return true;
}

// The next value from line[i], after the blanks before it, as plain
// degrees within `range`; i moves past it.
bool plain_degrees_at(std::string_view line, std::size_t& i, const ValueRange& range, double& value) {
    while (i < line.size() && is_blank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !is_blank(line[i])) ++i;
    return i != start && plain_degrees(line.substr(start, i - start), range, value);
}

bool plain_coordinate(std::string_view line, std::size_t& i, PositionForm form, bool alpha, double& value) {
    while (i < line.size() && is_blank(line[i])) ++i;
    const std::size_t start = i;
    bool colon = false;
    for (; i < line.size() && !is_blank(line[i]); ++i) colon |= line[i] == ':';
    if (i == start) return false;
    const std::string_view t = line.substr(start, i - start);
    if (colon) return form != PositionForm::degrees && plain_colon_form(t, alpha, value);
    // Three values h m s are read by the strict scanner.
    if (form == PositionForm::sexagesimal) return false;
    return plain_degrees(t, alpha ? alpha_range : delta_range, value);
}

}  // namespace

ValueError::ValueError(std::size_t column, std::string expected, std::string found, bool at_end)
    : Error("expected " + expected + ", found " + (at_end ? std::string("the end of the line") : found)),
      column_(column),
      expected_(std::move(expected)),
      at_end_(at_end) {}

bool is_copied_line(std::string_view line) {
    for (const char c : line)
        if (!is_blank(c)) return c == '#';
    return true;
}

bool annotation_is_number(std::string_view line, std::size_t end) {
    std::size_t i = end;
    while (i < line.size() && is_blank(line[i])) ++i;
    std::size_t stop = i;
    while (stop < line.size() && !is_blank(line[stop])) ++stop;
    return is_number(line.substr(i, stop - i));
}

void refuse_numeric_annotation(std::string_view line, std::size_t end, const char* hint) {
    if (!annotation_is_number(line, end)) return;
    std::size_t start = end;
    while (is_blank(line[start])) ++start;
    std::size_t stop = start;
    while (stop < line.size() && !is_blank(line[stop])) ++stop;
    throw ValueError(start + 1, "an annotation that begins with a word",
                     quoted(line.substr(start, stop - start), value_text) + " (" + hint + ")", false);
}

RaDec read_position(std::string_view line, PositionForm form, std::size_t& end) {
    Scanner s(line);
    const double alpha = read_coordinate(s, form, alpha_names);
    const double delta = read_coordinate(s, form, delta_names);
    end = s.end();
    return {alpha, delta};
}

OrbitAngles read_orbit(std::string_view line, std::size_t& end) {
    Scanner s(line);
    const double omega = read_degrees(s, omega_range, "in degrees");
    const double node = read_degrees(s, node_range, "in degrees");
    const double incl = read_degrees(s, incl_range, "in degrees");
    end = s.end();
    return {omega, node, incl};
}

Instant read_instant(std::string_view line, TimeScale scale, std::size_t& end) {
    static constexpr const char* forms =
        "a time such as 2018-12-10T01:06:56.588, 2018-12-10 01:06:56.588, JD2458462.5 or MJD58462";
    Scanner s(line);
    s.token({{forms}});
    const std::size_t begin = s.start();
    std::size_t finish = s.end();
    // A date followed by a time of day as the next value: one instant,
    // read as the date, one blank and the time.
    std::string text(line.substr(begin, finish - begin));
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        std::size_t i = finish;
        while (i < line.size() && is_blank(line[i])) ++i;
        std::size_t j = i;
        while (j < line.size() && !is_blank(line[j])) ++j;
        if (j - i >= 5 && is_digit(line[i]) && is_digit(line[i + 1]) && line[i + 2] == ':') {
            text += ' ';
            text.append(line.substr(i, j - i));
            finish = j;
        }
    }
    try {
        const Instant t = parse_instant(text, scale);
        end = finish;
        return t;
    } catch (const EpochError& e) {
        // The reason alone: between the quoted text and the forms.
        const std::string_view what = e.what();
        const std::size_t from = what.find("\": ");
        const std::size_t to = what.rfind("; write");
        std::string found = quoted(line.substr(begin, finish - begin), value_text);
        if (from != std::string_view::npos && to != std::string_view::npos && to > from + 3)
            found += " (" + std::string(what.substr(from + 3, to - from - 3)) + ")";
        throw ValueError(begin + 1, forms, found, false);
    }
}

double read_longitude(std::string_view line, std::size_t& end) {
    Scanner s(line);
    const double longitude = read_degrees(s, longitude_range, "in degrees");
    end = s.end();
    return longitude;
}

bool read_plain_position(std::string_view line, PositionForm form, RaDec& p, std::size_t& end) {
    std::size_t i = 0;
    if (!plain_coordinate(line, i, form, true, p.ra_deg) || !plain_coordinate(line, i, form, false, p.dec_deg))
        return false;
    end = i;
    return !annotation_is_number(line, end);
}

bool read_plain_longitude(std::string_view line, double& longitude, std::size_t& end) {
    std::size_t i = 0;
    if (!plain_degrees_at(line, i, longitude_range, longitude)) return false;
    end = i;
    return true;
}

bool read_plain_orbit(std::string_view line, OrbitAngles& o, std::size_t& end) {
    std::size_t i = 0;
    if (!plain_degrees_at(line, i, omega_range, o.omega_deg) || !plain_degrees_at(line, i, node_range, o.node_deg) ||
        !plain_degrees_at(line, i, incl_range, o.incl_deg))
        return false;
    end = i;
    return true;
}

}  // namespace eqconv::convert
