// The number reader of the manual modes on any 80-byte line and any column limit from 1 to 80.
//
// Input: one byte that gives the limit, then the line (filled with blanks or
// cut to 80 bytes).  The count and the six values are compared with a direct
// walk over the columns (a token starts after a blank or a comma, ends before
// one, and is converted when it ends) that converts tokens with the
// independent reading of Fw.0 fields.  Every value is finite.
#include "fuzz_support.hpp"
#include "dialogue/number_reader.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool separator(char c) { return c == ' ' || c == ','; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int limit = data[0] % 80 + 1;
    std::string line(reinterpret_cast<const char*>(data + 1), std::min<std::size_t>(size - 1, 80));
    line.resize(80, ' ');

    const eqconv::dialogue::TypedNumbers numbers = eqconv::dialogue::read_typed_numbers(line, limit);
    const int count = numbers.count;
    const std::array<double, 6>& values = numbers.values;

    // The walk: columns are 1-based, col(I) is byte I of the line.
    auto col = [&](int i) { return line[static_cast<std::size_t>(i - 1)]; };
    int want_count = 0;
    int start = 1;
    std::array<double, 6> want{};  // a token that does not convert leaves 0
    for (int i = 1; i <= limit - 1; ++i) {
        if (i == 1 ? col(1) != ' ' : (separator(col(i - 1)) && col(i) != ' ')) {
            ++want_count;
            start = i;
        }
        if (separator(col(i + 1)) && col(i) != ' ' && want_count >= 1 && want_count <= 6) {
            const std::string_view token(line.data() + (start - 1), static_cast<std::size_t>(i - start + 1));
            const eqconv::fuzz::RealExpect e = eqconv::fuzz::expect_real(token, 0);
            if (e.valid && !e.overflow) want[static_cast<std::size_t>(want_count - 1)] = e.value;
        }
    }

    FUZZ_CHECK(count >= 0);
    FUZZ_CHECK(count == want_count);
    for (std::size_t k = 0; k < 6; ++k) {
        FUZZ_CHECK(std::isfinite(values[k]));
        eqconv::fuzz::RealExpect e;
        e.valid = true;
        e.value = want[k];
        FUZZ_CHECK(eqconv::fuzz::matches(e, values[k]));
    }
    return 0;
}
