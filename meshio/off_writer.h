#pragma once
// Writes a Mesh as OFF text that MeshReader reads back to the same bits.
//
// The text is the line "OFF", the counts line "<vertices> <faces> 0", one line
// "x y z" per vertex and one line "n i1 ... in" per face, each line ending in
// LF, as every text file the program writes. Coordinates carry the fewest
// digits that read back as the same float, in the shorter of fixed or
// exponent form ("0.1", "0.33333334", "-1.5e-07"), so every float, -0
// included, comes back exactly; the text is the same under every C locale.
// Only the vertices and faces in use (0 .. count-1) are written.
//
// The text reads back only if it can: a coordinate that is infinite or NaN is
// written as "inf" or "nan", and a face index outside the vertex list as it
// stands, and the reader refuses either.

#include <string>

class ChunkWriter;
class Mesh;

// The whole text in one string: for the control net and other small meshes.
std::string FormatOff(const Mesh& mesh);

// The same text, streamed through `out` a chunk at a time (the caller
// finishes the writer). Stops early once the writer's sink has failed.
void WriteOff(const Mesh& mesh, ChunkWriter& out);
