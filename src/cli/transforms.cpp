/*
 * Puts the frames module's transforms behind classes that report a refused pair of epochs as a
 * usage error. Both constructors build their transform through one helper that translates the
 * exception; the apply and longitude methods then only forward values, with a bool in place of the
 * module's evaluation type.
 */
#include "transforms.hpp"

#include "options.hpp"

#include <string>

namespace eqconv::cli {
namespace {

// The frames module's evaluation of a span: `fast` in blocks, or bit for bit
// the scalar form's.
eqconv::PositionTransform::Evaluation evaluation(bool fast) {
    // The eqconv:: prefix is needed: inside cli the plain name means the wrapper class, which has
    // no Evaluation.
    return fast ? eqconv::PositionTransform::Evaluation::fast : eqconv::PositionTransform::Evaluation::exact;
}

// A transform of the frames module, its refusal of a pair turned into a
// usage error.
template <typename Transform>
Transform between(const Epoch& from, const Epoch& to) {
    try {
        return Transform(from, to);
    } catch (const EpochError& e) {
        throw UsageError(e.what());
    }
}

}  // namespace

// `option` comes with its dashes ("--from"), since the message adds none.
Epoch read_epoch(std::string_view text, std::string_view option) {
    try {
        return parse_epoch(text);
    } catch (const EpochError& e) {
        throw UsageError("invalid epoch for '" + std::string(option) + "': " + e.what());
    }
}

PositionTransform::PositionTransform(const Epoch& from, const Epoch& to)
    : transform_(between<eqconv::PositionTransform>(from, to)) {}

// Being noexcept, this relies on the constructor having refused bad pairs: an exception here would
// end the program.
RaDec PositionTransform::apply(RaDec p) const noexcept { return transform_.apply(p); }

void PositionTransform::apply(std::span<const double> ra, std::span<const double> dec, std::span<double> ra_out,
                              std::span<double> dec_out, bool fast) const noexcept {
    transform_.apply(ra, dec, ra_out, dec_out, evaluation(fast));
}

EclipticTransform::EclipticTransform(const Epoch& from, const Epoch& to)
    : transform_(between<eqconv::EclipticTransform>(from, to)) {}

OrbitAngles EclipticTransform::apply(OrbitAngles o) const noexcept { return transform_.elements(o); }

void EclipticTransform::apply(std::span<const double> omega, std::span<const double> node,
                              std::span<const double> incl, std::span<double> omega_out, std::span<double> node_out,
                              std::span<double> incl_out, bool fast) const noexcept {
    // All six spans hold doubles, so a swapped pair would still compile: keep the order omega,
    // node, inclination on both sides.
    transform_.elements(omega, node, incl, omega_out, node_out, incl_out, evaluation(fast));
}

double EclipticTransform::longitude(double l) const noexcept { return transform_.solar_longitude(l); }

void EclipticTransform::longitude(std::span<const double> l, std::span<double> out, bool fast) const noexcept {
    transform_.solar_longitude(l, out, evaluation(fast));
}

}  // namespace eqconv::cli
