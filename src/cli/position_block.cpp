#include "position_block.hpp"

#include "eqconv/value_ranges.hpp"
#include "output_format.hpp"

#include <charconv>
#include <cstring>

namespace eqconv::cli {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_digits(std::string_view t, std::size_t& i) {
    const std::size_t from = i;
    while (i < t.size() && is_digit(t[i])) ++i;
    return i - from;
}

bool value_of(std::string_view t, double& value) {
    const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
    return r.ec == std::errc{} && r.ptr == t.data() + t.size();
}

// Degrees: a sign, digits with an optional point, no exponent.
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

// The block's results lie within 1e-11 degree of apply()'s (eqconv/frames.hpp);
// its texts are taken where no value within a hundred times that gives
// another.
constexpr double block_tolerance = 1e-9;

// With more digits than this the tolerance is no longer small beside the
// last digit (1e-8 degree is 0.036 of a unit of the seconds of arc written
// with 8 - 3 decimals): the block turns every position as apply() does.
constexpr int most_digits_fast = 7;

}  // namespace

void put_position(std::string& out, RaDec p, bool hms_out, int digits) {
    if (hms_out) {
        put_hms(out, p.ra_deg, digits);
        out.push_back(' ');
        put_dms(out, p.dec_deg, digits);
    } else {
        put_circle(out, p.ra_deg, digits);
        out.push_back(' ');
        put_degrees(out, p.dec_deg, digits);
    }
}

bool read_plain_position(std::string_view line, PositionForm form, RaDec& p, std::size_t& end) {
    std::size_t i = 0;
    if (!plain_coordinate(line, i, form, true, p.ra_deg) || !plain_coordinate(line, i, form, false, p.dec_deg))
        return false;
    end = i;
    return !annotation_begins_with_number(line, end);
}

PositionBlock::PositionBlock(const PositionTransform& transform, PositionForm in, bool hms_out, int digits,
                             process::BufferedOutput& out)
    : transform_(transform),
      in_(in),
      hms_out_(hms_out),
      digits_(digits),
      fast_(digits <= most_digits_fast),
      tolerance_(fast_ ? block_tolerance : 0.0),
      out_(out) {}

bool PositionBlock::take(std::string_view line) {
    RaDec p{};
    std::size_t end = 0;
    if (!read_plain_position(line, in_, p, end)) return false;
    if (count_ == size) finish();
    ra_[count_] = p.ra_deg;
    dec_[count_] = p.dec_deg;
    annotations_[count_] = line.substr(end);
    ++count_;
    return true;
}

void PositionBlock::finish() {
    const std::span<double> ra(ra_.data(), count_);
    const std::span<double> dec(dec_.data(), count_);
    transform_.apply(ra, dec, std::span<double>(ra_out_.data(), count_), std::span<double>(dec_out_.data(), count_),
                     fast_);
    std::string& buffer = out_.buffer();
    for (std::size_t k = 0; k < count_; ++k) {
        const double alpha = ra_out_[k];
        const double delta = dec_out_[k];
        char text[112];
        char* p = nullptr;
        // Near 0 and 360 the block's alpha and apply()'s may lie on either
        // side of the wrap.
        if (alpha > tolerance_ && alpha < 360.0 - tolerance_) {
            p = hms_out_ ? put_hms_if_clear(text, alpha, digits_, tolerance_)
                         : put_circle_if_clear(text, alpha, digits_, tolerance_);
            if (p) {
                *p++ = ' ';
                p = hms_out_ ? put_dms_if_clear(p, delta, digits_, tolerance_)
                             : put_degrees_if_clear(p, delta, digits_, tolerance_);
            }
        }
        if (p)
            buffer.append(text, p);
        else
            put_position(buffer, transform_.apply({ra_[k], dec_[k]}), hms_out_, digits_);
        buffer.append(annotations_[k]);
        buffer.push_back('\n');
        out_.line_done();
    }
    count_ = 0;
}

}  // namespace eqconv::cli
