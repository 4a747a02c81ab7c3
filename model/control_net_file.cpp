// The control net in a file: OFF text, written with every float kept exactly
// and read back through the mesh reader.

#include "model/control_net_file.h"

#include "geometry/grid.h"
#include "geometry/mesh.h"
#include "geometry/patch_grid.h"
#include "meshio/mesh_reader.h"
#include "meshio/off_writer.h"
#include "model/patch_model.h"

std::unique_ptr<Mesh> ParseControlNet(std::string_view text, const std::string& fileName,
                                      std::string& why) {
  why.clear();
  Mesh* read = nullptr;
  MeshRefusal refusal;
  if (!MeshReader().Parse(text, fileName, read, &refusal)) {
    std::string reason = refusal.Text();
    if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z') reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
    why = "\"" + fileName + "\" cannot be read as a control net.\n" + reason;
    return nullptr;
  }
  std::unique_ptr<Mesh> net(read);
  why = WhyNotAControlNet(*net, fileName);
  if (!why.empty()) return nullptr;
  return net;
}

std::string WhyNotAControlNet(const Mesh& mesh, const std::string& fileName) {
  const std::int32_t points = mesh.GetVertices().GetCount();
  if (points == kNetPoints) return {};
  return "\"" + fileName + "\" does not hold a control net.\nA control net has " +
         std::to_string(kNetPoints) + " points; this file has " + std::to_string(points) + ".";
}

namespace {

// The net's points on the 4 by 4 grid's own faces: the patch is that grid
// whatever faces a file lists, and the net is drawn and picked by them.
std::unique_ptr<Mesh> OnTheGrid(const Mesh& net) {
  std::unique_ptr<Mesh> grid = MakeGrid(kNetSide, kNetSide);
  for (std::int32_t k = 0; k < kNetPoints; ++k) grid->GetVertices().SetPoint(k, net.GetVertices().GetPoint(k));
  grid->SetTag(net.GetTag());
  return grid;
}

}  // namespace

void PutControlNet(EditorState& s, std::unique_ptr<Mesh> read) {
  std::unique_ptr<Mesh> net = OnTheGrid(*read);
  read.reset();
  auto screen = MakeScreenList(*net);
  ReplaceMesh(s.controlMesh, s.controlScreen, std::move(net), std::move(screen));
  s.pointSelected = false;
  EvaluateSurface(s);
}

std::string FormatControlNet(const EditorState& s) {
  return s.controlMesh != nullptr ? FormatOff(*s.controlMesh) : std::string();
}
