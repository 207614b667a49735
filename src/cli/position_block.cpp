#include "position_block.hpp"

#include "output_format.hpp"

#include <span>

namespace eqconv::cli {
namespace {

// The block's results lie within 1e-11 degree of apply()'s (eqconv/frames.hpp);
// its texts are taken where no value within a hundred times that gives
// another.
constexpr double block_tolerance = 1e-9;

// With more digits than this the tolerance is no longer small beside the
// last digit (with 8 digits the seconds of arc have 5 decimals, and 1e-9
// degree is 0.36 of their last unit): the block turns every position as
// apply() does, and only the printing is quick where it can be.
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
    if (count_ == 0) return;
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
