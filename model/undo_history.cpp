/*
 * Keeps the steps in one row with a position in it: position p is the state after the first p
 * steps, so undo and redo shift the position and hand back a stored snapshot for RestoreSnapshot
 * to put in place. Saved marks are positions too, one for each file, which lets IsModified look at
 * just the steps between mark and position. Nets are copied on the way in and on the way out, so
 * edits to the live net do not reach the history.
 */
#include "model/undo_history.h"

#include <algorithm>
#include <utility>

#include "model/patch_model.h"
#include "model/surface_limits.h"

void UndoHistory::Push(Step step) {
  // A reference into the history, so it is read and set before steps_ is resized or grown, which
  // could leave it dangling. The step it may sit in lies before position_ and survives the cut.
  std::size_t& saved = SavedMark();
  if (saved != kNotKept && saved > position_) {
    // The saved state is about to be dropped. When the steps undone past it
    // changed only the counts, the net now is still the one saved.
    const auto dropped = steps_.begin() + static_cast<std::ptrdiff_t>(position_);
    const bool netChanged = std::any_of(dropped, steps_.begin() + static_cast<std::ptrdiff_t>(saved),
                                        [](const Step& s) { return s.changesNet; });
    // With the mark at 3 and the position at 1, steps 1 and 2 are looked at: if both changed only
    // counts, the mark moves to 1, else it is lost until the next save.
    saved = netChanged ? kNotKept : position_;
  }
  steps_.resize(position_);  // what was undone cannot be redone any more
  steps_.push_back(std::move(step));
  position_ = steps_.size();
}

std::size_t UndoHistory::FileStep() const {
  // The file now is the one the last file-changing step before the position
  // made, or the first.
  for (std::size_t k = position_; k > 0; --k) {
    if (steps_[k - 1].nameAfter) return k;
  }
  return 0;
}

std::size_t& UndoHistory::SavedMark() {
  const std::size_t k = FileStep();
  // k is one more than the step's index: with a single Open, at index 1, and the position at 3, k
  // is 2 and the mark is in steps_[1]; undone to position 1, it is firstSavedAt_.
  return k > 0 ? steps_[k - 1].savedAt : firstSavedAt_;
}

std::size_t UndoHistory::SavedMark() const {
  const std::size_t k = FileStep();
  return k > 0 ? steps_[k - 1].savedAt : firstSavedAt_;
}

void UndoHistory::Record(std::string name, EditorSnapshot before, EditorSnapshot after,
                         bool changesNet) {
  Push({std::move(name), std::move(before), std::move(after), changesNet, {}, {}, {}, kNotKept});
  runOpen_ = false;
}

void UndoHistory::RecordNewFile(std::string name, EditorSnapshot before, EditorSnapshot after,
                                DocumentName nameBefore, DocumentName nameAfter) {
  Push({std::move(name), std::move(before), std::move(after), true, {}, std::move(nameBefore),
        std::move(nameAfter), kNotKept});
  steps_.back().savedAt = position_;  // the file is saved as it was opened or made
  runOpen_ = false;
}

void UndoHistory::ExtendMove(int index, EditorSnapshot before, EditorSnapshot after) {
  ExtendMove({index}, "Move Point " + std::to_string(index), std::move(before), std::move(after));
}

void UndoHistory::ExtendMove(std::vector<int> points, std::string name, EditorSnapshot before,
                             EditorSnapshot after) {
  const bool joins = runOpen_ && position_ == steps_.size() && position_ > 0 && !points.empty() &&
                     steps_.back().movedPoints == points;
  if (joins) {
    // Only the end changes: the step keeps the `before` of the run's first move, so one undo takes
    // back the whole run, and the `before` passed in is dropped.
    steps_.back().after = std::move(after);
  } else {
    Push({std::move(name), std::move(before), std::move(after), true, std::move(points), {}, {}, kNotKept});
  }
  runOpen_ = true;
}

std::string UndoHistory::UndoName() const { return CanUndo() ? steps_[position_ - 1].name : ""; }

std::string UndoHistory::RedoName() const { return CanRedo() ? steps_[position_].name : ""; }

EditorSnapshot UndoHistory::Undo(std::optional<DocumentName>& name) {
  runOpen_ = false;
  // Callers ask CanUndo first, as the position is unsigned and would wrap round at 0.
  const Step& step = steps_[--position_];
  name = step.nameBefore;
  return step.before;
}

EditorSnapshot UndoHistory::Redo(std::optional<DocumentName>& name) {
  runOpen_ = false;
  const Step& step = steps_[position_++];
  name = step.nameAfter;
  return step.after;
}

void UndoHistory::MarkSaved() {
  SavedMark() = position_;
  runOpen_ = false;  // a move after a save is a step of its own, so undo finds the saved state
}

void UndoHistory::RenameFile(const DocumentName& name) {
  // This is 0 for the file the history starts with, which no step made; then only the step leaving
  // it carries its name.
  const std::size_t made = FileStep();
  if (made > 0) steps_[made - 1].nameAfter = name;
  // The first step that leaves this file, done or undone, comes back to it.
  for (std::size_t k = made; k < steps_.size(); ++k) {
    if (steps_[k].nameAfter) {
      steps_[k].nameBefore = name;
      break;
    }
  }
}

bool UndoHistory::IsModified() const {
  const std::size_t saved = SavedMark();
  if (saved == kNotKept) return true;
  // The mark may lie on either side: saved at 4 and undone to 2, steps 2 and 3 count just as if
  // they had been done since a save at 2.
  const std::size_t from = std::min(saved, position_);
  const std::size_t to = std::max(saved, position_);
  for (std::size_t k = from; k < to; ++k) {
    if (steps_[k].changesNet) return true;
  }
  return false;
}

void UndoHistory::Clear() {
  steps_.clear();
  position_ = 0;
  firstSavedAt_ = 0;
  runOpen_ = false;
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
  // Without a net the snapshot's stays null, and restoring it leaves the state's net alone.
  if (state.controlMesh) snapshot.net = CopyMesh(*state.controlMesh);
  snapshot.countX = state.surfaceCountX;
  snapshot.countZ = state.surfaceCountZ;
  return snapshot;
}

bool SnapshotResamples(const EditorState& state, const EditorSnapshot& snapshot) {
  return snapshot.countX != state.surfaceCountX || snapshot.countZ != state.surfaceCountZ;
}

bool SnapshotTooLarge(const EditorState& state, const EditorSnapshot& snapshot) {
  return SnapshotResamples(state, snapshot) &&
         !SurfaceFitsInMemory(static_cast<int>(snapshot.countX), static_cast<int>(snapshot.countZ));
}

void RestoreSnapshot(EditorState& state, const EditorSnapshot& snapshot,
                     std::optional<SampledSurface> surface) {
  if (snapshot.net) {
    // A second copy, since steps may share the snapshot's net and later edits must not change it.
    std::unique_ptr<Mesh> net = CopyMesh(*snapshot.net);
    auto screen = MakeScreenList(*net);
    ReplaceMesh(state.controlMesh, state.controlScreen, std::move(net), std::move(screen));
  }
  if (surface) {
    PutSurface(state, std::move(*surface));
  } else if (SnapshotResamples(state, snapshot)) {
    ResampleSurface(state, static_cast<int>(snapshot.countX), static_cast<int>(snapshot.countZ));
  } else {
    EvaluateSurface(state);
  }
}
