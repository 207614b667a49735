// Items: the values a formatted read or write transfers, in order.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace eqconv::records {

// A value to write: a text, a 32-bit integer or a double.
struct OutItem {
    enum class Kind : std::uint8_t { text, integer, real };
    Kind kind;
    std::string_view text{};
    std::int32_t integer = 0;
    double real = 0.0;

    OutItem(std::string_view t) : kind(Kind::text), text(t) {}
    OutItem(const char* t) : kind(Kind::text), text(t) {}
    OutItem(std::int32_t i) : kind(Kind::integer), integer(i) {}
    OutItem(double r) : kind(Kind::real), real(r) {}
};

// A variable to read into: a text buffer of fixed length, an integer or a
// double.  A read that fails leaves the items not yet transferred unchanged.
struct InItem {
    enum class Kind : std::uint8_t { text, integer, real };
    Kind kind;
    std::span<char> text{};
    std::int32_t* integer = nullptr;
    double* real = nullptr;

    InItem(std::span<char> t) : kind(Kind::text), text(t) {}
    InItem(std::int32_t& i) : kind(Kind::integer), integer(&i) {}
    InItem(double& r) : kind(Kind::real), real(&r) {}
};

}  // namespace eqconv::records
