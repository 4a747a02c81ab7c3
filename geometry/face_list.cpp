#include "geometry/face_list.h"

#include <algorithm>
#include <memory>

#include "platform/message_box.h"
#include "platform/storage.h"

namespace {
std::size_t Bytes(std::int32_t capacity) { return sizeof(Face) * static_cast<std::size_t>(capacity); }
}  // namespace

FaceList::FaceList(std::int32_t cap)
    : capacity(std::max(cap, 0)), faces(static_cast<Face*>(AllocateStorage(Bytes(capacity)))) {}

FaceList::~FaceList() {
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
