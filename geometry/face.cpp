#include "geometry/face.h"

#include <algorithm>

#include "platform/message_box.h"

namespace {
constexpr std::int32_t kInlineCapacity = 4;
}

Face::Face(std::int32_t cap) { Allocate(cap); }

Face::~Face() { Release(); }

void Face::Allocate(std::int32_t cap) {
  capacity = std::max(cap, 0);
  indices = capacity <= kInlineCapacity ? inlineIndices
                                        : new std::int32_t[static_cast<std::size_t>(capacity)];
}

void Face::Release() {
  if (indices != inlineIndices) delete[] indices;
  indices = nullptr;
}

void Face::Append(std::int32_t index) {
  if (count >= capacity) {
    ShowMessageBox("too many verticies", "adsfface");
    return;
  }
  indices[count] = index;
  ++count;
}

void Face::CopyFrom(const Face& f) {
  if (&f == this) return;
  tag = f.tag;
  Release();
  Allocate(f.capacity);
  count = 0;
  for (std::int32_t i = 0; i < f.count; ++i) Append(f.indices[i]);
}
