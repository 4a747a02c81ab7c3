#include "geometry/vertex_list.h"

#include <algorithm>

#include "platform/message_box.h"

VertexList::VertexList(std::int32_t cap)
    : capacity(std::max(cap, 0)),
      points(std::make_unique<Vector3[]>(static_cast<std::size_t>(capacity))) {}

VertexList::~VertexList() = default;

void VertexList::Append(const Vector3& v) {
  if (count >= capacity) {
    ShowMessageBox("face", "face");
    return;
  }
  points[static_cast<std::size_t>(count)] = v;
  ++count;
}

void VertexList::SetCount(std::int32_t n) { count = std::clamp(n, 0, capacity); }
