// The control net in a file: OFF text, written with every float kept exactly
// and read back through the mesh reader.

#include "model/control_net_file.h"

#include <memory>
#include <string>

#include "model/editor_state.h"
#include "model/undo_history.h"
#include "meshio/mesh_reader.h"
#include "meshio/off_writer.h"
#include "platform/backend.h"
#include "platform/win_app.h"

namespace {

constexpr std::int32_t kNetPoints = 16;

// The net in place of the old one: a screen list of its own, the surface
// evaluated from it, and no point selected; one undo step named `step`.
void PutControlNet(std::unique_ptr<Mesh> net, const char* step) {
  EditorState& s = GetEditorState();
  EditorSnapshot before = TakeSnapshot(s);
  auto screen = MakeScreenList(*net);
  ReplaceMesh(s.controlMesh, s.controlScreen, std::move(net), std::move(screen));
  s.pointSelected = false;
  EvaluateSurface(s);
  GetUndoHistory().Record(step, std::move(before), TakeSnapshot(s), true);
}

}  // namespace

void NewControlNet() { PutControlNet(MakeStartupNet(), "New"); }

bool LoadControlNet(std::string_view text, const std::string& fileName) {
  Mesh* read = nullptr;
  if (!MeshReader().Parse(text, fileName, read)) return false;  // the reader has said why
  std::unique_ptr<Mesh> net(read);

  if (const std::string why = WhyNotAControlNet(*net, fileName); !why.empty()) {
    AfxMessageBox(why, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }

  OpenControlNet(std::move(net));
  return true;
}

void OpenControlNet(std::unique_ptr<Mesh> net) { PutControlNet(std::move(net), "Open"); }

std::string WhyNotAControlNet(const Mesh& mesh, const std::string& fileName) {
  const std::int32_t points = mesh.GetVertices().GetCount();
  if (points == kNetPoints) return {};
  return "\"" + fileName + "\" does not hold a control net.\nA control net has " +
         std::to_string(kNetPoints) + " points; this file has " + std::to_string(points) + ".";
}

void MarkControlNetSaved() { GetUndoHistory().MarkSaved(); }

std::string SaveControlNet() {
  const EditorState& s = GetEditorState();
  return s.controlMesh != nullptr ? FormatOff(*s.controlMesh) : std::string();
}
