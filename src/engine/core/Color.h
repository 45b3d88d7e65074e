// 32-bit ARGB colours (xAARRGGBB) and their conversion to normalised RGBA.
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>

namespace engine {

using AlphaColor = std::uint32_t;

constexpr std::uint8_t alphaOf(AlphaColor c)
{
    // The cast keeps the low eight bits of the shifted value. For 0x80FF4020 alpha is 0x80; the
    // red shift leaves 0x80FF, cut to 0xFF.
    return static_cast<std::uint8_t>(c >> 24);
}
constexpr std::uint8_t redOf(AlphaColor c)
{
    return static_cast<std::uint8_t>(c >> 16);
}
constexpr std::uint8_t greenOf(AlphaColor c)
{
    return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t blueOf(AlphaColor c)
{
    return static_cast<std::uint8_t>(c);
}

constexpr AlphaColor makeColor(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    // Each byte is widened to 32 unsigned bits first; a plain byte would be promoted to signed int
    // before the shift.
    return (AlphaColor(a) << 24) | (AlphaColor(r) << 16) | (AlphaColor(g) << 8) | AlphaColor(b);
}

inline glm::vec4 toVec4(AlphaColor c)
{
    // Alpha moves from first to last: 0x80FF4020 becomes about (1, 0.251, 0.125, 0.502).
    return {redOf(c) / 255.0f, greenOf(c) / 255.0f, blueOf(c) / 255.0f, alphaOf(c) / 255.0f};
}

} // namespace engine
