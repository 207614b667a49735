// The Iw and Fw.d field readers against an independent reading of the field.
//
// Input: one byte that gives d (0 to 31, at most the width), then the field.
// Both readers get the same field.  A field the reference takes for a number
// must be read to the double nearest to it, however many digits it has, or be
// out of range exactly when that double would be beyond the largest; any
// other field must be rejected and leave the item unchanged.
#include "fuzz_support.hpp"
#include "eqconv/numeric_fields.hpp"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

using eqconv::fuzz::is_digit;
using eqconv::records::FieldFault;

namespace {

void check_integer(std::string_view field) {
    std::string s;
    for (char c : field)
        if (c != ' ') s.push_back(c);
    std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    bool valid = s.empty() || i < s.size();
    long long magnitude = 0;
    for (std::size_t k = i; k < s.size() && valid; ++k) {
        if (!is_digit(s[k])) valid = false;
        else if (magnitude <= 1LL << 40) magnitude = magnitude * 10 + (s[k] - '0');
    }
    const long long want = (!s.empty() && s[0] == '-') ? -magnitude : magnitude;

    const std::int32_t untouched = 123456789;
    std::int32_t value = untouched;
    FieldFault fault = eqconv::records::read_integer(field, value);
    if (!valid) {
        FUZZ_CHECK(fault != FieldFault::ok);
        FUZZ_CHECK(value == untouched);
    } else if (want < std::numeric_limits<std::int32_t>::min() || want > std::numeric_limits<std::int32_t>::max()) {
        FUZZ_CHECK(fault == FieldFault::out_of_range);
        FUZZ_CHECK(value == untouched);
    } else {
        FUZZ_CHECK(fault == FieldFault::ok);
        FUZZ_CHECK(value == want);
    }
}

void check_real(std::string_view field, int d) {
    const eqconv::fuzz::RealExpect want = eqconv::fuzz::expect_real(field, d);
    const double untouched = 0.123;
    double value = untouched;
    FieldFault fault = eqconv::records::read_real(field, d, value);
    if (!want.valid) {
        FUZZ_CHECK(fault != FieldFault::ok);
        FUZZ_CHECK(value == untouched);
        return;
    }
    if (want.overflow) {
        FUZZ_CHECK(fault == FieldFault::out_of_range);
        FUZZ_CHECK(value == untouched);
        return;
    }
    FUZZ_CHECK(fault == FieldFault::ok);
    FUZZ_CHECK(std::isfinite(value));
    FUZZ_CHECK(eqconv::fuzz::matches(want, value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view field(reinterpret_cast<const char*>(data + 1), size - 1);
    const int d = static_cast<int>(std::min<std::size_t>(data[0] % 32, field.size()));
    check_integer(field);
    check_real(field, d);
    return 0;
}
