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

// The net in place of the old one: a screen list of its own, the surface
// evaluated from it, and no point selected.
void PutControlNet(std::unique_ptr<Mesh> net) {
  EditorState& s = GetEditorState();
  auto screen = MakeScreenList(*net);
  ReplaceMesh(s.controlMesh, s.controlScreen, std::move(net), std::move(screen));
  s.pointSelected = false;
  EvaluateSurface(s);
}

}  // namespace

void NewControlNet() { PutControlNet(MakeStartupNet()); }

bool LoadControlNet(std::string_view text, const std::string& fileName) {
  Mesh* read = nullptr;
  if (!MeshReader().Parse(text, fileName, read)) return false;  // the reader has said why
  std::unique_ptr<Mesh> net(read);

  if (const std::string why = WhyNotAControlNet(*net, fileName); !why.empty()) {
    AfxMessageBox(why, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }

  PutControlNet(std::move(net));
  return true;
}

std::string WhyNotAControlNet(const Mesh& mesh, const std::string& fileName) {
  const std::int32_t points = mesh.GetVertices().GetCount();
  if (points == kNetPoints) return {};
  return "\"" + fileName + "\" does not hold a control net.\nA control net has " +
         std::to_string(kNetPoints) + " points; this file has " + std::to_string(points) + ".";
}

std::string SaveControlNet() {
  const EditorState& s = GetEditorState();
  return s.controlMesh != nullptr ? FormatOff(*s.controlMesh) : std::string();
}
