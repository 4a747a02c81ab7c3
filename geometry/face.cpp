#include "geometry/face.h"

#include <algorithm>

#include "platform/message_box.h"

Face::Face(std::int32_t cap) { Allocate(cap); }

Face::~Face() { Release(); }

void Face::Allocate(std::int32_t cap) {
  capacity = std::max(cap, 0);
  if (!IsInline()) indices.heap = new std::int32_t[static_cast<std::size_t>(capacity)];
}

void Face::Release() {
  if (!IsInline()) delete[] indices.heap;
  capacity = 0;
}

void Face::Append(std::int32_t index) {
  if (count >= capacity) {
    ShowMessageBox("too many verticies", "adsfface");
    return;
  }
  Storage()[count] = index;
  ++count;
}

void Face::CopyFrom(const Face& f) {
  if (&f == this) return;
  tag = f.tag;
  Release();
  Allocate(f.capacity);
  count = 0;
  const std::int32_t* from = f.Storage();
  for (std::int32_t i = 0; i < f.count; ++i) Append(from[i]);
}
