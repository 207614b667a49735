// What radec, sollong and elements hand to a LineBlock (line_block.hpp):
// how a line's values are read quickly, turned in blocks and written, and
// the exact writers of one line at a time that both paths share.
//   positions (radec): alpha and delta, in degrees or h:m:s and d:m:s with
//     colons, an annotation that begins with a word; written as --out asks;
//   solar longitudes (sollong): one value in degrees;
//   orbits (elements): omega, Omega and i in degrees.
// Which values are written from the block is block_rule.hpp's.
#pragma once

#include "value_lines.hpp"

#include "eqconv/frames.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace eqconv::convert {

// A position as --out asks: alpha in degrees in [0, 360) and delta in
// degrees, or h:m:s and d:m:s; one blank between them.
void put_position(std::string& out, RaDec p, bool hms_out, int digits);

// An orbit: omega and Omega in [0, 360) and i, in degrees, one blank
// between them.
void put_orbit(std::string& out, OrbitAngles o, int digits);

struct PositionKind {
    static constexpr std::size_t values = 2;
    const PositionTransform& transform;
    PositionForm form;
    bool hms_out;

    bool read(std::string_view line, double* v, std::size_t& end) const;
    void turn(std::span<const std::span<const double>> in, std::span<const std::span<double>> out,
              PositionTransform::Evaluation evaluation) const;
    char* put_if_clear(char* p, const double* v, int digits, double tolerance) const;
    void put_exact(std::string& out, const double* v, int digits) const;
};

struct LongitudeKind {
    static constexpr std::size_t values = 1;
    const EclipticTransform& transform;

    bool read(std::string_view line, double* v, std::size_t& end) const;
    void turn(std::span<const std::span<const double>> in, std::span<const std::span<double>> out,
              PositionTransform::Evaluation evaluation) const;
    char* put_if_clear(char* p, const double* v, int digits, double tolerance) const;
    void put_exact(std::string& out, const double* v, int digits) const;
};

struct OrbitKind {
    static constexpr std::size_t values = 3;
    const EclipticTransform& transform;

    bool read(std::string_view line, double* v, std::size_t& end) const;
    void turn(std::span<const std::span<const double>> in, std::span<const std::span<double>> out,
              PositionTransform::Evaluation evaluation) const;
    char* put_if_clear(char* p, const double* v, int digits, double tolerance) const;
    void put_exact(std::string& out, const double* v, int digits) const;
};

}  // namespace eqconv::convert
