#pragma once
// Screen positions as the screen lists hold them: whole numbers of pixels,
// stored as floats.

#include <cstdint>

// The largest pixel position kept, either way from the origin: the largest
// whole number that a float holds exactly and that converts back to a 32-bit
// int without overflow. Positions beyond it are clamped to it.
inline constexpr double kPixelLimit = 2147483520.0;

// A screen-list coordinate as a pixel position. Screen lists hold whole
// numbers within kPixelLimit, so the conversion only drops the fraction-free
// float representation.
inline std::int32_t Pixel(float coordinate) { return static_cast<std::int32_t>(coordinate); }
