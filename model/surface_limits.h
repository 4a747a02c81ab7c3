#pragma once
// How large a surface grid the editor builds: at most 4096 vertices along
// each axis, and never more than the system's memory can hold.

#include <cstdint>
#include <string>

// The most vertices a surface grid may have along each axis.
inline constexpr int kMaxSurfaceCount = 4096;

// The largest coordinate a user may type, either way, and the largest value
// of a turn or camera the command line takes: far beyond any patch one would
// shape, and far enough from a float's limits that the view transform and
// the evaluation stay finite.
inline constexpr float kLargestCoordinate = 1e6f;

// Bytes that a surface of x by z vertices holds: its mesh (vertices and one
// face per cell) and its screen list. Counts below 1 hold nothing.
std::uint64_t SurfaceBytes(std::int64_t x, std::int64_t z);

// Whether a surface of x by z vertices fits in the memory the system can
// still give, with room to spare for the rest of the program. Where the
// system does not tell, it is taken to fit.
bool SurfaceFitsInMemory(int x, int z);

// The messages for counts refused: over the limit, or beyond memory.
std::string TooManyPointsText();
std::string NotEnoughMemoryText(int x, int z);
