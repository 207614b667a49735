// A PNG image of 8-bit RGBA pixels, as bytes, and the base64 text that
// embeds it in an SVG document.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace eqconv::plots {

// png_rgba: the PNG file (Portable Network Graphics, W3C Recommendation, 2nd ed., 2003) of an image
// `width` x `height` whose pixels are given row by row from the top, four
// bytes each (red, green, blue, alpha).  One IDAT chunk: the rows, each
// with filter type 0, compressed by zlib's compress2 (level 6) where the
// build has zlib, otherwise a zlib stream of stored deflate blocks (RFC
// 1950, 1951; larger, read by every decoder).  CRC-32 and Adler-32 as the
// standards define them.
std::string png_rgba(std::uint32_t width, std::uint32_t height, std::span<const std::uint8_t> rgba);

// base64: RFC 4648 base64 with padding, no line breaks.
std::string base64(std::string_view bytes);

}  // namespace eqconv::plots
