// The control net in a file: OFF text, written with every float kept exactly
// and read back through the mesh reader.

#include "editor/control_net_file.h"

#include <memory>
#include <string>

#include "editor/editor_state.h"
#include "meshio/mesh_reader.h"
#include "meshio/off_writer.h"
#include "platform/backend.h"
#include "platform/win_app.h"

namespace {
constexpr std::int32_t kNetPoints = 16;
}

void NewControlNet() {
  EditorState& s = GetEditorState();
  std::unique_ptr<Mesh> net = MakeStartupNet();
  auto screen = MakeScreenList(*net);
  ReplaceMesh(s.controlMesh, s.controlScreen, std::move(net), std::move(screen));
  s.pointSelected = false;
  EvaluateSurface(s);
}

bool LoadControlNet(std::string_view text, const std::string& fileName) {
  Mesh* read = nullptr;
  if (!MeshReader().Parse(text, fileName, read)) return false;  // the reader has said why
  std::unique_ptr<Mesh> net(read);

  // The reader has checked that every face uses only the file's own points.
  const std::int32_t points = net->GetVertices().GetCount();
  if (points != kNetPoints) {
    AfxMessageBox("\"" + fileName + "\" does not hold a control net.\nA control net has " +
                      std::to_string(kNetPoints) + " points; this file has " +
                      std::to_string(points) + ".",
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
  }

  EditorState& s = GetEditorState();
  auto screen = MakeScreenList(*net);
  ReplaceMesh(s.controlMesh, s.controlScreen, std::move(net), std::move(screen));
  s.pointSelected = false;
  EvaluateSurface(s);
  return true;
}

std::string SaveControlNet() {
  const EditorState& s = GetEditorState();
  return s.controlMesh != nullptr ? FormatOff(*s.controlMesh) : std::string();
}
