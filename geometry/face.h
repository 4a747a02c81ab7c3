#pragma once
// One polygon: a fixed-capacity list of vertex indices in boundary order. The
// boundary is closed: it runs through the indices and back to the first.
//
// Append past the capacity shows the "too many verticies" notice and changes
// nothing. Only the first `count` indices are ever read; GetIndex outside them
// is a caller's error and returns 0 rather than read outside the storage.

#include <cstdint>

class Face {
 public:
  // A negative capacity is taken as 0.
  explicit Face(std::int32_t capacity);
  ~Face();
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  void Append(std::int32_t index);

  // Makes this face equal to f in capacity, count, indices and tag, with
  // storage of its own. Copying a face onto itself changes nothing.
  void CopyFrom(const Face& f);

  std::int32_t GetCapacity() const { return capacity; }
  std::int32_t GetCount() const { return count; }
  std::int32_t GetIndex(std::int32_t i) const {
    return (i >= 0 && i < count) ? Storage()[i] : 0;
  }

  void SetTag(std::int32_t t) { tag = t; }
  std::int32_t GetTag() const { return tag; }

 private:
  static constexpr std::int32_t kInlineCapacity = 4;

  void Allocate(std::int32_t cap);
  void Release();
  bool IsInline() const { return capacity <= kInlineCapacity; }
  std::int32_t* Storage() { return IsInline() ? indices.local : indices.heap; }
  const std::int32_t* Storage() const { return IsInline() ? indices.local : indices.heap; }

  // Grids hold a million quadrilaterals: up to four indices are kept inside
  // the face, which saves an allocation per face and per temporary and keeps
  // a face at 32 bytes.
  union {
    std::int32_t* heap;
    std::int32_t local[kInlineCapacity];
  } indices;
  std::int32_t capacity = 0;
  std::int32_t count = 0;
  std::int32_t tag = 0;
};
