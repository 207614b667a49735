// The plain loop `eqconv radec` is measured beside (eqconv_radec_bench): reads
// standard input in 64 KiB pieces, takes the two numbers at the start of
// each line with from_chars, turns the direction by one fixed rotation with
// the scalar sin, cos, atan2 and asin, and writes alpha and delta with six
// decimals and the rest of the line.  No checks beyond from_chars', no
// rounding rule beyond adding one half, no frame model: the floor of what a
// program that reads, turns and writes each position must do.
//
//   eqconv_plain_radec_loop [to_chars]
//
// Digits are written from integers (units of 1e-6 degree); with "to_chars"
// through std::to_chars in fixed form instead.
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double rad = pi / 180.0;

// Newcomb's precession 1950 -> 2000, rounded to the digits shown: any fixed
// rotation costs the same.
constexpr double m[3][3] = {{0.9999257079523629, -0.0111789381264276, -0.0048590038414544},
                            {0.0111789381377700, 0.9999375133499888, -0.0000271579262585},
                            {0.0048590038153592, -0.0000271625947142, 0.9999881946023742}};

char out[1 << 17];
std::size_t used = 0;

void flush() {
    std::size_t done = 0;
    while (done < used) {
        const ssize_t n = ::write(1, out + done, used - done);
        if (n <= 0) _exit(2);
        done += static_cast<std::size_t>(n);
    }
    used = 0;
}

char* put_micro(char* p, double v) {
    if (v < 0) {
        *p++ = '-';
        v = -v;
    }
    const auto units = static_cast<std::uint64_t>(v * 1e6 + 0.5);
    std::uint64_t whole = units / 1000000;
    std::uint64_t fraction = units % 1000000;
    char digits[20];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole);
    while (n) *p++ = digits[--n];
    *p++ = '.';
    for (int k = 5; k >= 0; --k) {
        p[k] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return p + 6;
}

char* put_to_chars(char* p, double v) { return std::to_chars(p, p + 32, v, std::chars_format::fixed, 6).ptr; }

template <char* (*Put)(char*, double)>
void line(std::string_view l) {
    if (l.empty() || l[0] == '#') {
        std::memcpy(out + used, l.data(), l.size());
        used += l.size();
        out[used++] = '\n';
        return;
    }
    const char* p = l.data();
    const char* end = p + l.size();
    double ra = 0;
    double dec = 0;
    p = std::from_chars(p, end, ra).ptr;
    while (p < end && *p == ' ') ++p;
    p = std::from_chars(p, end, dec).ptr;
    const double a = ra * rad;
    const double d = dec * rad;
    const double cd = std::cos(d);
    const double v[3] = {std::cos(a) * cd, std::sin(a) * cd, std::sin(d)};
    double w[3];
    for (int j = 0; j < 3; ++j) w[j] = m[j][0] * v[0] + m[j][1] * v[1] + m[j][2] * v[2];
    double alpha = std::atan2(w[1], w[0]) / rad;
    if (alpha < 0) alpha += 360.0;
    const double delta = std::asin(w[2] > 1 ? 1 : w[2] < -1 ? -1 : w[2]) / rad;
    char* q = Put(out + used, alpha);
    *q++ = ' ';
    q = Put(q, delta);
    const std::size_t rest = static_cast<std::size_t>(end - p);
    std::memcpy(q, p, rest);
    q += rest;
    *q++ = '\n';
    used = static_cast<std::size_t>(q - out);
}

template <char* (*Put)(char*, double)>
void run() {
    static char in[(1 << 16) + 4096];
    std::size_t kept = 0;
    for (;;) {
        const ssize_t n = ::read(0, in + kept, 1 << 16);
        if (n < 0) _exit(3);
        const std::size_t have = kept + static_cast<std::size_t>(n);
        std::size_t start = 0;
        for (;;) {
            const void* nl = std::memchr(in + start, '\n', have - start);
            if (!nl) break;
            const std::size_t stop = static_cast<std::size_t>(static_cast<const char*>(nl) - in);
            line<Put>(std::string_view(in + start, stop - start));
            start = stop + 1;
            if (used > sizeof out - 8192) flush();
        }
        kept = have - start;
        std::memmove(in, in + start, kept);
        if (n == 0) {
            if (kept) line<Put>(std::string_view(in, kept));
            break;
        }
    }
    flush();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "to_chars") == 0)
        run<put_to_chars>();
    else
        run<put_micro>();
    return 0;
}
