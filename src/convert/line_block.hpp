// Lines of a value command converted in blocks: the lines whose values are
// plain (as the quick reader of the command's kind takes them) are read in
// one pass over the read buffer, turned together through the span form of
// the transform and written; every other line is left to the strict scanner
// of value_lines.hpp, which reads it or names its fault.  The bytes written
// are those of the command's one-line-at-a-time path, whichever way a line
// went, by the rule of block_rule.hpp.
//
// A kind says what a line holds and how it is turned and written:
//   static constexpr std::size_t values;   values a line holds
//   bool read(std::string_view line, double* v, std::size_t& end) const;
//     the quick reader: the values into v, `end` just past the last;
//     false for any line it is not sure of (nothing taken)
//   void turn(std::span<const std::span<const double>> in,
//             std::span<const std::span<double>> out, Evaluation e) const;
//     the span form, value k of every line in in[k] and out[k]; with
//     Evaluation::fast within 1e-11 degree of the scalar form, otherwise
//     bit for bit
//   char* put_if_clear(char* p, const double* v, int digits, double tolerance) const;
//     the text of turned values v at p (room for 160 bytes), or nullptr
//     where a value within `tolerance` of one of them might be written
//     otherwise
//   void put_exact(std::string& out, const double* v, int digits) const;
//     values v as read, turned by the scalar form and written exactly
#pragma once

#include "block_rule.hpp"

#include "eqconv/frames.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace eqconv::convert {

// The lines are written to an Output: a string to append to, buffer(), and
// line_done(), called after each line (the command line's buffered
// standard output).
template <typename Kind, typename Output>
class LineBlock {
public:
    LineBlock(const Kind& kind, int digits, Output& out)
        : kind_(kind),
          digits_(digits),
          fast_(digits <= most_digits_fast),
          tolerance_(fast_ ? block_tolerance : 0.0),
          out_(out) {}
    LineBlock(const LineBlock&) = delete;
    LineBlock& operator=(const LineBlock&) = delete;

    // Takes `line` when the kind's quick reader reads it; its annotation is
    // kept as a view, which must last until finish().  False otherwise
    // (nothing taken).
    bool take(std::string_view line) {
        double v[n];
        std::size_t end = 0;
        if (!kind_.read(line, v, end)) return false;
        if (count_ == size) finish();
        for (std::size_t k = 0; k < n; ++k) in_[k][count_] = v[k];
        annotations_[count_] = line.substr(end);
        ++count_;
        return true;
    }

    // Converts and writes the lines taken, each ended by a line feed.
    void finish() {
        if (count_ == 0) return;
        std::array<std::span<const double>, n> in;
        std::array<std::span<double>, n> turned;
        for (std::size_t k = 0; k < n; ++k) {
            in[k] = std::span<const double>(in_[k].data(), count_);
            turned[k] = std::span<double>(turned_[k].data(), count_);
        }
        kind_.turn(in, turned, fast_ ? Evaluation::fast : Evaluation::exact);
        std::string& buffer = out_.buffer();
        for (std::size_t j = 0; j < count_; ++j) {
            double v[n];
            for (std::size_t k = 0; k < n; ++k) v[k] = turned_[k][j];
            char text[160];
            if (const char* end = kind_.put_if_clear(text, v, digits_, tolerance_)) {
                buffer.append(static_cast<const char*>(text), end);
            } else {
                for (std::size_t k = 0; k < n; ++k) v[k] = in_[k][j];
                kind_.put_exact(buffer, v, digits_);
            }
            buffer.append(annotations_[j]);
            buffer.push_back('\n');
            out_.line_done();
        }
        count_ = 0;
    }

private:
    using Evaluation = PositionTransform::Evaluation;
    static constexpr std::size_t size = 1024;
    static constexpr std::size_t n = Kind::values;
    const Kind& kind_;
    int digits_;
    bool fast_;
    double tolerance_;
    Output& out_;
    std::size_t count_ = 0;
    std::array<std::array<double, size>, n> in_{};
    std::array<std::array<double, size>, n> turned_{};
    std::array<std::string_view, size> annotations_{};
};

}  // namespace eqconv::convert
