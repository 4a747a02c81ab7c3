#include "editor/editor_state.h"

EditorState& GetEditorState() {
  static EditorState state;
  return state;
}
