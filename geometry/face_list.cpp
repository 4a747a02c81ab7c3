#include "geometry/face_list.h"

#include <algorithm>

#include "platform/message_box.h"

FaceList::FaceList(std::int32_t cap)
    : capacity(std::max(cap, 0)),
      faces(std::make_unique_for_overwrite<Face*[]>(static_cast<std::size_t>(capacity))) {}

FaceList::~FaceList() {
  for (std::int32_t i = 0; i < count; ++i) delete faces[static_cast<std::size_t>(i)];
}

void FaceList::AddCopy(const Face& f) {
  if (count >= capacity) {
    ShowMessageBox("to many faces face", "To many faces");
    return;
  }
  auto copy = std::make_unique<Face>(f.GetCapacity());
  copy->CopyFrom(f);
  faces[static_cast<std::size_t>(count)] = copy.release();
  ++count;
}

Face* FaceList::GetFace(std::int32_t i) {
  if (i < 0 || i >= count) {
    ShowMessageBox("fAce index to big", "fAce index to big");
    return nullptr;
  }
  return faces[static_cast<std::size_t>(i)];
}

const Face* FaceList::GetFace(std::int32_t i) const {
  return const_cast<FaceList*>(this)->GetFace(i);
}

void FaceList::ReplaceFace(std::int32_t i, const Face& f) {
  if (i >= 0 && i < count) faces[static_cast<std::size_t>(i)]->CopyFrom(f);
}
