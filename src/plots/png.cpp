/*
 * Builds a PNG file in memory and turns bytes into base64 text. png_rgba lays the pixels out as
 * filtered rows, packs them with zlib_stream and wraps the result in chunks, each with its length
 * and CRC. Integers of the format go through append_u32, highest byte first. No state is kept
 * between calls.
 */
#include "plots/png.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#ifdef EQCONV_HAVE_ZLIB
#include <zlib.h>
#endif

namespace eqconv::plots {

namespace {

// The CRC-32 of PNG (ISO 3309, polynomial 0xEDB88320 reflected).
constexpr std::array<std::uint32_t, 256> crc_table = [] {
    std::array<std::uint32_t, 256> t{};
    // Entry n is the remainder left by the byte n after eight shifts, low bit first, so that
    // crc32_of can take a whole byte per step.
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}();

std::uint32_t crc32_of(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) c = crc_table[(c ^ static_cast<unsigned char>(b)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void append_u32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFFu);
}

// The length counts the data alone, while the CRC covers the type and the data but not the length;
// hence the joined body.
void append_chunk(std::string& out, std::string_view type, std::string_view data) {
    append_u32(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type);
    body += data;
    out += body;
    append_u32(out, crc32_of(body));
}

std::string zlib_stream(const std::string& raw) {
#ifdef EQCONV_HAVE_ZLIB
    // compressBound gives the largest size the packed data can need. compress2 then overwrites
    // `size` with the length used, and the string is cut to it. Should it fail, the stored blocks
    // below are written instead.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 6) == Z_OK) {
        packed.resize(size);
        return packed;
    }
#endif
    // Stored blocks of at most 65535 bytes, then the Adler-32 of the data.
    std::string out = "\x78\x01";
    std::size_t at = 0;
    // The body runs once even for empty input, since a deflate stream needs a final block. Each
    // block is a flag byte (1 on the last), the length low byte first, and its complement: n = 5
    // gives 05 00 fa ff. An 800 x 400 image has 1280400 raw bytes and takes 20 blocks.
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        out += static_cast<char>(at + n == raw.size() ? 1 : 0);
        out += static_cast<char>(n & 0xFFu);
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(~n & 0xFFu);
        out += static_cast<char>((~n >> 8) & 0xFFu);
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    // The sums run over the raw data, not over the blocks. The cast matters where char is signed:
    // bytes from 128 up would otherwise be subtracted.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : raw) {
        a = (a + static_cast<unsigned char>(c)) % 65521u;
        b = (b + a) % 65521u;
    }
    append_u32(out, (b << 16) | a);
    return out;
}

}  // namespace

// `rgba` must hold at least 4 * width * height bytes; its size is not checked here.
std::string png_rgba(std::uint32_t width, std::uint32_t height, std::span<const std::uint8_t> rgba) {
    std::string raw;
    raw.reserve(static_cast<std::size_t>(height) * (4u * width + 1u));
    for (std::uint32_t y = 0; y < height; ++y) {
        // Each row is preceded by its filter type, 0 for bytes stored unchanged.
        raw += '\0';
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * 4u * width;
        raw.append(reinterpret_cast<const char*>(row), 4u * static_cast<std::size_t>(width));
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    append_u32(header, width);
    append_u32(header, height);
    // The length is given because the literal contains zero bytes, at which a plain C string would
    // end.
    header += std::string_view("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, filters, no interlace
    append_chunk(png, "IHDR", header);
    append_chunk(png, "IDAT", zlib_stream(raw));
    append_chunk(png, "IEND", {});
    return png;
}

std::string base64(std::string_view bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Without the casts a negative char would set all the higher bits of v and spoil the
        // neighbouring digits.
        const std::uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) |
                                (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += digits[v & 63];
    }
    // One or two bytes are left over. "M" (0x4d) gives the digits 19 and 16 and so "TQ=="; "Ma"
    // gives "TWE=".
    if (i < bytes.size()) {
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace eqconv::plots
