/*
 * Fills and sizes a fixed block of points, raising revision on each accepted change so that a sum
 * noted earlier no longer counts as known.
 */
#include "geometry/vertex_list.h"

#include <algorithm>

#include "base/notice.h"
#include "base/storage.h"

namespace {
std::size_t Bytes(std::int32_t capacity) {
  return sizeof(Vector3) * static_cast<std::size_t>(capacity);
}
}  // namespace

// Zero-filled storage is a list of (0, 0, 0) points: Vector3 is three floats.
static_assert(sizeof(Vector3) == 3 * sizeof(float));

VertexList::VertexList(std::int32_t cap)
    : capacity(std::max(cap, 0)), points(static_cast<Vector3*>(AllocateStorage(Bytes(capacity)))) {}

VertexList::~VertexList() { FreeStorage(points, Bytes(capacity)); }

void VertexList::Append(const Vector3& v) {
  if (count >= capacity) {
    ShowMessageBox("face", "face");
    return;
  }
  ++revision;
  points[static_cast<std::size_t>(count)] = v;
  ++count;
}

void VertexList::SetCount(std::int32_t n) {
  ++revision;
  // Entries are not cleared: shrinking and then growing again brings the earlier points back.
  count = std::clamp(n, 0, capacity);
}
