// Helpers shared by the fuzz targets: a check that stops the run with a
// message, an independent reading of numeric fields to compare the field
// readers with, and a private working directory for the whole-program
// targets.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace eqconv::fuzz {

// A property that failed: printed, then abort(), which libFuzzer records as a
// crash together with the input.
[[noreturn]] inline void failed(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
    std::abort();
}
#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::eqconv::fuzz::failed(#cond, __FILE__, __LINE__))

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value an Fw.d field should give, worked out with glibc's strtod (which
// rounds correctly however many digits it is given) from all the significant
// digits of the field.  valid: the field is a number; overflow: it rounds
// beyond the largest double; value: otherwise the double nearest to it.
struct RealExpect {
    bool valid = false;
    bool overflow = false;
    double value = 0.0;
};

inline RealExpect expect_real(std::string_view field, int d) {
    RealExpect r;
    std::string s;
    for (char c : field)
        if (c != ' ') s.push_back(c);
    if (s.empty()) {
        r.valid = true;
        return r;
    }
    std::size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    std::string digits;
    long fraction = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (is_digit(s[i])) {
            digits.push_back(s[i]);
            if (point) ++fraction;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty()) return r;
    // Exponent: a letter E, D or Q with an optional sign, or a bare sign;
    // then digits to the end of the field.
    long exponent = 0;
    if (i < s.size()) {
        bool exponent_negative = false;
        const std::string_view letters = "EeDdQq";
        const bool letter = letters.find(s[i]) != std::string_view::npos;
        if (!letter && s[i] != '+' && s[i] != '-') return r;
        if (letter) ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponent_negative = s[i++] == '-';
        if (i == s.size()) return r;
        for (; i < s.size(); ++i) {
            if (!is_digit(s[i])) return r;
            if (exponent < 10000000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (exponent_negative) exponent = -exponent;
    }
    if (!point) fraction = d;
    r.valid = true;

    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        r.value = negative ? -0.0 : 0.0;
        return r;
    }
    const std::string significant = digits.substr(first);
    const long power = exponent - fraction;  // of the last digit
    const long magnitude = power + static_cast<long>(significant.size());  // value < 10^magnitude
    if (magnitude > 400) {
        r.overflow = true;
        return r;
    }
    if (magnitude < -400) {
        r.value = negative ? -0.0 : 0.0;
        return r;
    }
    const std::string text = significant + "e" + std::to_string(power);
    errno = 0;
    double v = std::strtod(text.c_str(), nullptr);
    if (std::isinf(v)) {
        r.overflow = true;
        return r;
    }
    r.value = negative ? -v : v;
    return r;
}

// Whether `got` is the value wanted, to the bit and with its sign.
inline bool matches(const RealExpect& want, double got) {
    return got == want.value && std::signbit(got) == std::signbit(want.value);
}

// A private working directory, made once per process under the system's
// temporary directory and removed at exit.  run() enters it for one call and
// empties it afterwards, so that every file the program creates or removes
// lies inside it and each input starts from the same state.
class Scratch {
public:
    static Scratch& get() {
        static Scratch s;
        return s;
    }

    template <class F>
    void run(F&& f) {
        std::filesystem::current_path(dir_);
        f();
        std::filesystem::current_path(home_);
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            std::filesystem::remove_all(entry.path());
    }

    ~Scratch() {
        std::error_code ec;
        std::filesystem::current_path(home_, ec);
        std::filesystem::remove_all(dir_, ec);
    }

private:
    Scratch() : home_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "eqconv-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) failed("mkdtemp", __FILE__, __LINE__);
        dir_ = pattern;
    }
    std::filesystem::path home_;
    std::filesystem::path dir_;
};

}  // namespace eqconv::fuzz
