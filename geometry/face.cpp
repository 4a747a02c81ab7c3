/*
 * Keeps a short untagged face's indices inside the object, with capacity and count packed into one
 * word. A larger capacity or a nonzero tag moves everything to a heap record, whose pointer then
 * occupies the index slots.
 */
#include "geometry/face.h"

#include <algorithm>
#include <cstring>

#include "base/notice.h"

static_assert(sizeof(Face) == 20, "a grid face is four indices and its count");
static_assert(sizeof(void*) <= 4 * sizeof(std::int32_t));

Face::Face(std::int32_t cap) : slots_{}, shape_(0) {
  cap = std::max(cap, 0);
  if (cap <= kInlineCapacity) {
    shape_ = cap << kCapacityShift;
  } else {
    MakeSpill(cap, 0);
  }
}

Face::SpillRecord* Face::Spill() const {
  SpillRecord* record;
  // Copied bytewise, since the integer slots need not be aligned for a pointer.
  std::memcpy(&record, slots_, sizeof record);
  return record;
}

// Moves this face's capacity, indices and the tag into a record of its own.
void Face::MakeSpill(std::int32_t capacity, std::int32_t tag) {
  auto* record = new SpillRecord{capacity, 0, tag, nullptr};
  try {
    // Both allocations come before the face changes, so a throw leaves it as it was.
    record->indices = new std::int32_t[static_cast<std::size_t>(capacity)];
  } catch (...) {
    delete record;
    throw;
  }
  if (!IsSpilled()) {
    record->count = shape_ & kCountMask;
    // Must precede storing the pointer, which overwrites these slots.
    std::copy_n(slots_, record->count, record->indices);
  }
  std::memcpy(slots_, &record, sizeof record);
  shape_ = kSpilled;
}

void Face::Release() {
  if (IsSpilled()) {
    SpillRecord* record = Spill();
    delete[] record->indices;
    delete record;
  }
  shape_ = 0;
}

std::int32_t* Face::Storage() { return IsSpilled() ? Spill()->indices : slots_; }
const std::int32_t* Face::Storage() const { return IsSpilled() ? Spill()->indices : slots_; }

void Face::Append(std::int32_t index) {
  const std::int32_t count = GetCount();
  if (count >= GetCapacity()) {
    ShowMessageBox("too many verticies", "adsfface");
    return;
  }
  Storage()[count] = index;
  if (IsSpilled()) {
    ++Spill()->count;
  } else {
    // The count sits in the low bits: three indices at capacity 4 make (4 << kCapacityShift) + 3.
    ++shape_;
  }
}

void Face::SetTag(std::int32_t t) {
  if (IsSpilled()) {
    Spill()->tag = t;
  } else if (t != 0) {
    MakeSpill(GetCapacity(), t);
  }
}

void Face::CopyFrom(const Face& f) {
  if (&f == this) return;
  const std::int32_t capacity = f.GetCapacity();
  const std::int32_t tag = f.GetTag();
  // If the allocation below throws, this face stays empty with capacity 0.
  Release();
  if (capacity <= kInlineCapacity && tag == 0) {
    shape_ = capacity << kCapacityShift;
  } else {
    MakeSpill(capacity, tag);
  }
  const std::int32_t* from = f.Storage();
  for (std::int32_t i = 0; i < f.GetCount(); ++i) Append(from[i]);
}
