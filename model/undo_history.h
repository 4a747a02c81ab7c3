#pragma once
// The editor's undo and redo: the steps the user took, each with the control
// net and the surface counts before and after it. The document owns one and
// records every step into it.
//
// A step is recorded after it is done, with the state it started from and
// the state it left. Undo puts the state before the last step back, redo the
// state after the next one; a new step drops every step that was undone.
// Moves of one point that follow each other, with nothing else done in
// between, make one step (ExtendMove).
//
// Open and New also change which file the document is: such a step carries
// the document's name before and after it, and undoing it puts the earlier
// file back as the document, with its own saved state. Each file the history
// passes through (the stretch of steps between two such steps) remembers
// where it was last saved.
//
// The document is modified exactly when a step that changes the net lies
// between the current file's saved state and the state now: undoing back to
// the saved state makes it clean again, and changing only the counts never
// makes it dirty. Once the saved net has been dropped (undone past a step
// that changes the net, then replaced by a new step), only a save makes the
// document clean.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/editor_state.h"
#include "model/patch_model.h"

// What a step changes: the control net (a copy of it) and the surface counts.
struct EditorSnapshot {
  std::shared_ptr<const Mesh> net;  // shared between the steps it stands in
  float countX = 0.0f;
  float countZ = 0.0f;
};

// Which file the document is: its path ("" before it has one) and its title.
struct DocumentName {
  std::string path;
  std::string title;
  friend bool operator==(const DocumentName&, const DocumentName&) = default;
};

class UndoHistory {
 public:
  // A step named `name` for the menu ("Move Point 5"), from `before` to
  // `after`. `changesNet` says whether it changes what the document saves.
  void Record(std::string name, EditorSnapshot before, EditorSnapshot after, bool changesNet);
  // A step after which the document is another file (Open, New): from the
  // file `nameBefore` to `nameAfter`, which is saved as it stands.
  void RecordNewFile(std::string name, EditorSnapshot before, EditorSnapshot after,
                     DocumentName nameBefore, DocumentName nameAfter);

  // A move of point `index` that ends in `after`: it joins the last step when
  // that is a move of the same point and nothing has happened since (see
  // EndRun); else it is a step of its own from `before`.
  void ExtendMove(int index, EditorSnapshot before, EditorSnapshot after);
  // The same for a move of the points `points` (in the net's order) named
  // `name` ("Move 4 Points"): it joins the last step when that moved the
  // same points.
  void ExtendMove(std::vector<int> points, std::string name, EditorSnapshot before, EditorSnapshot after);
  // Something else happened: the next move starts a step of its own.
  void EndRun() { runOpen_ = false; }

  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ < steps_.size(); }
  // The names of the steps Undo and Redo would take; empty when there is none.
  std::string UndoName() const;
  std::string RedoName() const;
  // The state Undo or Redo would put in place, without moving; only while
  // CanUndo or CanRedo.
  const EditorSnapshot& PeekUndo() const { return steps_[position_ - 1].before; }
  const EditorSnapshot& PeekRedo() const { return steps_[position_].after; }
  // Moves one step back or forward; the state to put in place. When the step
  // changed which file the document is, `name` gets the file to put back.
  EditorSnapshot Undo(std::optional<DocumentName>& name);
  EditorSnapshot Redo(std::optional<DocumentName>& name);

  // The state now is what the current file holds.
  void MarkSaved();
  // The current file is now called `name` (Save As): undoing and redoing
  // the steps that lead into it or out of it give it that name.
  void RenameFile(const DocumentName& name);
  bool IsModified() const;

  // Forgets every step (a new start); the state now is saved.
  void Clear();

 private:
  static constexpr std::size_t kNotKept = static_cast<std::size_t>(-1);
  struct Step {
    std::string name;
    EditorSnapshot before;
    EditorSnapshot after;
    bool changesNet = false;
    std::vector<int> movedPoints;  // for a run of moves
    // Steps that make the document another file:
    std::optional<DocumentName> nameBefore, nameAfter;
    std::size_t savedAt = kNotKept;  // where the file after this step was last saved
  };
  void Push(Step step);
  // 1 + the index of the step that made the current file, or 0 for the
  // file the history starts with.
  std::size_t FileStep() const;
  // Where the current file was last saved, as a position, or kNotKept.
  std::size_t& SavedMark();
  std::size_t SavedMark() const;

  std::vector<Step> steps_;
  std::size_t position_ = 0;  // steps before it are done, the rest undone
  std::size_t firstSavedAt_ = 0;  // the saved mark of the file the history starts with
  bool runOpen_ = false;
};

// A copy of `mesh`: the same vertices, faces and tags.
std::unique_ptr<Mesh> CopyMesh(const Mesh& mesh);

// The net and the counts of `state`, as a step records them.
EditorSnapshot TakeSnapshot(const EditorState& state);
// Whether putting `snapshot` in place needs a surface larger than memory can
// hold (its counts differ from the state's and do not fit).
bool SnapshotTooLarge(const EditorState& state, const EditorSnapshot& snapshot);
// Whether putting `snapshot` in place needs a new surface: its counts differ
// from the state's.
bool SnapshotResamples(const EditorState& state, const EditorSnapshot& snapshot);
// Puts `snapshot` in place: a copy of its net, with a screen list of its own,
// and `surface` when given (its net sampled at its counts beforehand, with
// SampleSurface), else the surface in place evaluated from the net. The
// selection stays. Only the small copy of the
// net allocates, so a surface made beforehand leaves nothing to fail half way.
void RestoreSnapshot(EditorState& state, const EditorSnapshot& snapshot,
                     std::optional<SampledSurface> surface = std::nullopt);
