/*
 * Each scope saves the current record's pointer and puts it back when it ends, so nested scopes
 * must end in reverse order.
 */
#include "model/editor_state.h"

#include <cassert>

namespace {
EditorState* current = nullptr;
}  // namespace

EditorStateScope::EditorStateScope() : state_(std::make_unique<EditorState>()), hidden_(current) {
  current = state_.get();
}

EditorStateScope::~EditorStateScope() { current = hidden_; }

EditorState& GetEditorState() {
  assert(current != nullptr && "the editor's record lives with the view or a scope");
  return *current;
}

EditorState* FindEditorState() { return current; }
