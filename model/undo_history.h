#pragma once
// The editor's undo and redo: the steps the user took, each with the control
// net and the surface counts before and after it.
//
// A step is recorded after it is done, with the state it started from and
// the state it left. Undo puts the state before the last step back, redo the
// state after the next one; a new step drops every step that was undone.
// Moves of one point that follow each other, with nothing else done in
// between, make one step (ExtendMove).
//
// The document is modified exactly when a step that changes the net lies
// between the state last saved and the state now: undoing back to the saved
// state makes it clean again, and changing only the counts never makes it
// dirty. Once the saved state has been dropped, only a save makes the
// document clean.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "geometry/mesh.h"

// What a step changes: the control net (a copy of it) and the surface counts.
struct EditorSnapshot {
  std::shared_ptr<const Mesh> net;  // shared between the steps it stands in
  float countX = 0.0f;
  float countZ = 0.0f;
};

class UndoHistory {
 public:
  // A step named `name` for the menu ("Move Point 5"), from `before` to
  // `after`. `changesNet` says whether it changes what the document saves.
  void Record(std::string name, EditorSnapshot before, EditorSnapshot after, bool changesNet);

  // A move of point `index` that ends in `after`: it joins the last step when
  // that is a move of the same point and nothing has happened since (see
  // EndRun); else it is a step of its own from `before`.
  void ExtendMove(int index, EditorSnapshot before, EditorSnapshot after);
  // Something else happened: the next move starts a step of its own.
  void EndRun() { runOpen_ = false; }

  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ < steps_.size(); }
  // The names of the steps Undo and Redo would take; empty when there is none.
  std::string UndoName() const;
  std::string RedoName() const;
  // Moves one step back or forward; the state to put in place.
  EditorSnapshot Undo();
  EditorSnapshot Redo();

  // The state now is what the document's file holds.
  void MarkSaved();
  bool IsModified() const;

  // Forgets every step (a new start).
  void Clear();

 private:
  struct Step {
    std::string name;
    EditorSnapshot before;
    EditorSnapshot after;
    bool changesNet = false;
    int movedPoint = -1;  // for a run of moves
  };
  void Push(Step step);

  std::vector<Step> steps_;
  std::size_t position_ = 0;  // steps before it are done, the rest undone
  static constexpr std::size_t kNotKept = static_cast<std::size_t>(-1);
  std::size_t savedAt_ = 0;   // the position of the saved state; kNotKept once dropped
  bool runOpen_ = false;
};

// The editor's one history, beside its one state.
UndoHistory& GetUndoHistory();

// A copy of `mesh`: the same vertices, faces and tags.
std::unique_ptr<Mesh> CopyMesh(const Mesh& mesh);

struct EditorState;
// The net and the counts of `state`, as a step records them.
EditorSnapshot TakeSnapshot(const EditorState& state);
// Puts `snapshot` in place: a copy of its net, with a screen list of its own,
// and the surface evaluated from it at its counts (rebuilt when they differ;
// that may throw std::bad_alloc, see ResampleSurface). The selection stays.
void RestoreSnapshot(EditorState& state, const EditorSnapshot& snapshot);
