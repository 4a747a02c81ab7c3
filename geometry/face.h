#pragma once
// One polygon: a fixed-capacity list of vertex indices in boundary order. The
// boundary is closed: it runs through the indices and back to the first.
//
// Append past the capacity shows the "too many verticies" notice and changes
// nothing. Only the first `count` indices are ever read; GetIndex outside them
// is a caller's error and returns 0 rather than read outside the storage.

#include <cstdint>

class FaceList;

class Face {
 public:
  // A negative capacity is taken as 0.
  explicit Face(std::int32_t capacity);
  ~Face() {
    if (IsSpilled()) Release();
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  void Append(std::int32_t index);

  // Makes this face equal to f in capacity, count, indices and tag, with
  // storage of its own. Copying a face onto itself changes nothing.
  void CopyFrom(const Face& f);

  std::int32_t GetCapacity() const { return IsSpilled() ? Spill()->capacity : shape_ >> kCapacityShift; }
  std::int32_t GetCount() const { return IsSpilled() ? Spill()->count : shape_ & kCountMask; }
  std::int32_t GetIndex(std::int32_t i) const {
    return (i >= 0 && i < GetCount()) ? Storage()[i] : 0;
  }

  void SetTag(std::int32_t t);
  std::int32_t GetTag() const { return IsSpilled() ? Spill()->tag : 0; }

 private:
  friend class FaceList;

  // Grids hold millions of quadrilaterals, so a face keeps up to four indices
  // and its count in place, in 20 bytes. A face with more room or a tag (no
  // grid has either) keeps all of it in a record on the heap instead, whose
  // address takes the place of the indices.
  static constexpr std::int32_t kInlineCapacity = 4;
  static constexpr std::int32_t kCountMask = 0x7;
  static constexpr int kCapacityShift = 3;
  static constexpr std::int32_t kSpilled = -1;

  struct SpillRecord {
    std::int32_t capacity;
    std::int32_t count;
    std::int32_t tag;
    std::int32_t* indices;
  };

  // A full quadrilateral, for lists that build grids in place.
  Face(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
      : slots_{a, b, c, d}, shape_(kInlineCapacity << kCapacityShift | 4) {}

  bool IsSpilled() const { return shape_ == kSpilled; }
  SpillRecord* Spill() const;
  void MakeSpill(std::int32_t capacity, std::int32_t tag);
  void Release();
  std::int32_t* Storage();
  const std::int32_t* Storage() const;

  std::int32_t slots_[kInlineCapacity];
  // In place: capacity << 3 | count. kSpilled: slots_ hold a SpillRecord*.
  std::int32_t shape_;
};
