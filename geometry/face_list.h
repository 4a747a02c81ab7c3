#pragma once
// A fixed-capacity list of faces that the list owns.
//
// AddCopy stores a copy of the caller's face (the caller keeps the original);
// past the capacity it shows the "to many faces face" notice and makes no face.
// GetFace outside 0 .. count-1 shows the "fAce index to big" notice and returns
// null. Destroying the list deletes every face it holds.

#include <cstdint>

#include "geometry/face.h"

class FaceList {
 public:
  // A negative capacity is taken as 0.
  explicit FaceList(std::int32_t capacity);
  ~FaceList();
  FaceList(const FaceList&) = delete;
  FaceList& operator=(const FaceList&) = delete;

  void AddCopy(const Face& f);
  // Makes the next face in place, empty with room for `faceCapacity` indices,
  // and returns it for the caller to Append to: a reader then needs no
  // temporary face to copy. Past the capacity it shows AddCopy's notice and
  // returns null.
  Face* AddNew(std::int32_t faceCapacity);

  // Appends the (c-1) by (d-1) quadrilaterals of a grid of c by d vertices:
  // the faces, in the order, that one AddCopy per cell appends in
  // MakeGridMesh, cell (i, j) with the corners
  //   [i*d + j, (i+1)*d + j, (i+1)*d + j+1, i*d + j+1],
  // built in place (on several threads for a large grid). Counts below 2 add
  // nothing. Faces that do not fit are refused one by one, as AddCopy does.
  void AddGridQuads(std::int32_t c, std::int32_t d);
  std::int32_t GetCount() const { return count; }
  std::int32_t GetCapacity() const { return capacity; }

  // The list's own face, not a copy; null after the range notice.
  Face* GetFace(std::int32_t i);
  const Face* GetFace(std::int32_t i) const;

  // The face at i becomes a copy of f; an index outside 0 .. count-1 is ignored.
  void ReplaceFace(std::int32_t i, const Face& f);

  void SetTag(std::int32_t t) { tag = t; }
  std::int32_t GetTag() const { return tag; }

 private:
  std::int32_t count = 0;
  std::int32_t capacity = 0;
  // Room for `capacity` faces, obtained once; the first `count` are built.
  // Face i lives at position i, so the list needs no separate table of
  // references, and a grid's million faces need no allocation each.
  Face* faces = nullptr;
  std::int32_t tag = 0;
};
