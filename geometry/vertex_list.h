#pragma once
// A fixed-capacity list of points: the vertices of a mesh, or the screen
// positions of those vertices (a "screen list", parallel to its mesh).
//
// The capacity is fixed at creation; nothing grows. Entries are (0, 0, 0) at
// creation. Append past the capacity shows the "face" notice and changes
// nothing; SetPoint at an index outside 0 .. count-1 is ignored silently.
// Reads outside 0 .. count-1 are a caller's error; they return (0, 0, 0) rather
// than touch memory outside the storage.

#include <cstdint>
#include <span>

#include "geometry/vector3.h"

class VertexList {
 public:
  // A negative capacity is taken as 0.
  explicit VertexList(std::int32_t capacity);
  ~VertexList();
  VertexList(const VertexList&) = delete;
  VertexList& operator=(const VertexList&) = delete;

  void Append(const Vector3& v);

  // A screen list is created with its mesh's vertex count and given that count
  // at once, so that SetPoint can write every entry. n is kept within
  // 0 .. capacity.
  void SetCount(std::int32_t n);
  std::int32_t GetCount() const { return count; }
  std::int32_t GetCapacity() const { return capacity; }

  void SetPoint(std::int32_t i, float px, float py, float pz) {
    ++revision;
    if (i >= 0 && i < count) points[static_cast<std::size_t>(i)] = Vector3(px, py, pz);
  }
  void SetPoint(std::int32_t i, const Vector3& v) { SetPoint(i, v.x, v.y, v.z); }

  Vector3 GetPoint(std::int32_t i) const {
    if (i < 0 || i >= count) return Vector3();
    return points[static_cast<std::size_t>(i)];
  }

  // The entries in use, 0 .. count-1, for loops that read or write them all.
  // Asking for them to write forgets the noted sum (below).
  std::span<Vector3> Points() {
    ++revision;
    return {points, static_cast<std::size_t>(count)};
  }
  std::span<const Vector3> Points() const { return {points, static_cast<std::size_t>(count)}; }

  // The sum of the entries, from 0 up, as Vector3::Add forms it: noted by
  // whoever has just written them all and summed them on the way (the
  // surface's evaluation), and known until the list is next written to or
  // asked for its entries to write (through any of the calls above), so that
  // a centroid of a dense list need not read it all once more.
  void NoteSum(const Vector3& sum) {
    knownSum = sum;
    sumRevision = revision;
  }
  const Vector3* KnownSum() const { return sumRevision == revision ? &knownSum : nullptr; }

  void SetTag(std::int32_t t) { tag = t; }
  std::int32_t GetTag() const { return tag; }

 private:
  std::int32_t count = 0;
  std::int32_t capacity = 0;
  Vector3* points;  // `capacity` entries, zero-filled at creation
  std::int32_t tag = 0;
  // Counts every call that may change the entries or their count.
  std::uint64_t revision = 1;
  std::uint64_t sumRevision = 0;  // the revision knownSum was noted at
  Vector3 knownSum;
};
