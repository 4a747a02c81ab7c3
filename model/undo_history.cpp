#include "model/undo_history.h"

#include <algorithm>
#include <new>
#include <utility>

#include "model/editor_state.h"

void UndoHistory::Push(Step step) {
  steps_.resize(position_);  // what was undone cannot be redone any more
  if (savedAt_ != kNotKept && savedAt_ > position_) savedAt_ = kNotKept;
  steps_.push_back(std::move(step));
  position_ = steps_.size();
}

void UndoHistory::Record(std::string name, EditorSnapshot before, EditorSnapshot after,
                         bool changesNet) {
  Push({std::move(name), std::move(before), std::move(after), changesNet, -1});
  runOpen_ = false;
}

void UndoHistory::ExtendMove(int index, EditorSnapshot before, EditorSnapshot after) {
  const bool joins = runOpen_ && position_ == steps_.size() && position_ > 0 &&
                     steps_.back().movedPoint == index;
  if (joins) {
    steps_.back().after = std::move(after);
  } else {
    Push({"Move Point " + std::to_string(index), std::move(before), std::move(after), true, index});
  }
  runOpen_ = true;
}

std::string UndoHistory::UndoName() const { return CanUndo() ? steps_[position_ - 1].name : ""; }

std::string UndoHistory::RedoName() const { return CanRedo() ? steps_[position_].name : ""; }

EditorSnapshot UndoHistory::Undo() {
  runOpen_ = false;
  return steps_[--position_].before;
}

EditorSnapshot UndoHistory::Redo() {
  runOpen_ = false;
  return steps_[position_++].after;
}

void UndoHistory::MarkSaved() {
  savedAt_ = position_;
  runOpen_ = false;  // a move after a save is a step of its own, so undo finds the saved state
}

bool UndoHistory::IsModified() const {
  if (savedAt_ == kNotKept) return true;
  const std::size_t from = std::min(savedAt_, position_);
  const std::size_t to = std::max(savedAt_, position_);
  for (std::size_t k = from; k < to; ++k) {
    if (steps_[k].changesNet) return true;
  }
  return false;
}

void UndoHistory::Clear() {
  steps_.clear();
  position_ = 0;
  savedAt_ = 0;
  runOpen_ = false;
}

UndoHistory& GetUndoHistory() {
  static UndoHistory history;
  return history;
}

std::unique_ptr<Mesh> CopyMesh(const Mesh& mesh) {
  const VertexList& vertices = mesh.GetVertices();
  const FaceList& faces = mesh.GetFaces();
  auto copy = std::make_unique<Mesh>(vertices.GetCount(), faces.GetCount());
  for (const Vector3& v : vertices.Points()) copy->GetVertices().Append(v);
  for (std::int32_t i = 0; i < faces.GetCount(); ++i) copy->GetFaces().AddCopy(*faces.GetFace(i));
  copy->SetTag(mesh.GetTag());
  copy->GetVertices().SetTag(vertices.GetTag());
  copy->GetFaces().SetTag(faces.GetTag());
  return copy;
}

EditorSnapshot TakeSnapshot(const EditorState& state) {
  EditorSnapshot snapshot;
  if (state.controlMesh) snapshot.net = CopyMesh(*state.controlMesh);
  snapshot.countX = state.surfaceCountX;
  snapshot.countZ = state.surfaceCountZ;
  return snapshot;
}

void RestoreSnapshot(EditorState& state, const EditorSnapshot& snapshot) {
  if (snapshot.net) {
    std::unique_ptr<Mesh> net = CopyMesh(*snapshot.net);
    auto screen = MakeScreenList(*net);
    ReplaceMesh(state.controlMesh, state.controlScreen, std::move(net), std::move(screen));
  }
  if (snapshot.countX != state.surfaceCountX || snapshot.countZ != state.surfaceCountZ) {
    ResampleSurface(state, static_cast<int>(snapshot.countX), static_cast<int>(snapshot.countZ));
  } else {
    EvaluateSurface(state);
  }
}
