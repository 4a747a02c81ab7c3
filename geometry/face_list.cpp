/*
 * Builds faces directly in one raw block sized at construction. Single additions go at position
 * count, which then rises by one; a grid that fits is written in row bands from count on, and
 * count rises once at the end. Slots from count on hold no built face, so lookups and destruction
 * stop there.
 */
#include "geometry/face_list.h"

#include <algorithm>
#include <memory>
#include <new>

#include "base/notice.h"
#include "base/parallel_rows.h"
#include "base/storage.h"

namespace {
std::size_t Bytes(std::int32_t capacity) { return sizeof(Face) * static_cast<std::size_t>(capacity); }

// Below this many faces a second thread costs more than it saves.
constexpr std::size_t kFacesPerThread = 1 << 17;
}  // namespace

FaceList::FaceList(std::int32_t cap)
    : capacity(std::max(cap, 0)), faces(static_cast<Face*>(AllocateStorage(Bytes(capacity)))) {}

FaceList::~FaceList() {
  // A face may own a heap record, so the built ones are destroyed before their block goes.
  std::destroy_n(faces, count);
  FreeStorage(faces, Bytes(capacity));
}

void FaceList::AddCopy(const Face& f) {
  if (count >= capacity) {
    ShowMessageBox("to many faces face", "To many faces");
    return;
  }
  Face* copy = std::construct_at(faces + count, f.GetCapacity());
  copy->CopyFrom(f);
  ++count;
}

Face* FaceList::AddNew(std::int32_t faceCapacity) {
  if (count >= capacity) {
    ShowMessageBox("to many faces face", "To many faces");
    return nullptr;
  }
  Face* face = std::construct_at(faces + count, faceCapacity);
  ++count;
  return face;
}

void FaceList::AddGridQuads(std::int32_t c, std::int32_t d) {
  if (c < 2 || d < 2) return;
  // Formed in 64 bits: c = d = 65537 gives 2^32 quads, which 32 bits would wrap to 0.
  const std::int64_t quads = std::int64_t{c - 1} * (d - 1);
  if (quads > capacity - count) {
    // With room for 5 and c = d = 4, the first 5 of 9 cells are stored and the other 4 each show
    // the notice.
    for (std::int32_t i = 0; i < c - 1; ++i) {
      for (std::int32_t j = 0; j < d - 1; ++j) {
        Face quad(4);
        quad.Append(i * d + j);
        quad.Append((i + 1) * d + j);
        quad.Append((i + 1) * d + j + 1);
        quad.Append(i * d + j + 1);
        AddCopy(quad);
      }
    }
    return;
  }
  // Each band of rows writes faces of its own: the first touch of a large
  // list's fresh pages is shared out too.
  Face* cells = faces + count;
  const auto perRow = static_cast<std::size_t>(d - 1);
  ForEachRowBand(static_cast<std::size_t>(c - 1), perRow, kFacesPerThread,
                 [cells, perRow, d](std::size_t first, std::size_t end) {
                   for (std::size_t i = first; i < end; ++i) {
                     // For c = 3, d = 4, row 1 has top 4 and starts at cell 3; j = 2 fills cell 5
                     // with 6, 10, 11, 7.
                     const auto top = static_cast<std::int32_t>(i) * d;
                     Face* out = cells + i * perRow;
                     for (std::int32_t j = 0; j < d - 1; ++j) {
                       ::new (static_cast<void*>(out + j))
                           Face(top + j, top + d + j, top + d + j + 1, top + j + 1);
                     }
                   }
                   ReportWork((end - first) * perRow);
                 });
  // The cast is exact, since quads is at most capacity - count here.
  count += static_cast<std::int32_t>(quads);
}

Face* FaceList::GetFace(std::int32_t i) {
  if (i < 0 || i >= count) {
    ShowMessageBox("fAce index to big", "fAce index to big");
    return nullptr;
  }
  return faces + i;
}

const Face* FaceList::GetFace(std::int32_t i) const {
  return const_cast<FaceList*>(this)->GetFace(i);
}

void FaceList::ReplaceFace(std::int32_t i, const Face& f) {
  if (i >= 0 && i < count) faces[i].CopyFrom(f);
}
