#include "app/headless.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "editor/control_net_file.h"
#include "editor/editor_state.h"
#include "editor/export_surface.h"
#include "editor/surface_limits.h"
#include "editor/veskel_view.h"
#include "geometry/grid.h"
#include "geometry/mesh.h"
#include "meshio/mesh_reader.h"
#include "meshio/patch_export.h"
#include "platform/atomic_file.h"
#include "platform/qt/image_canvas.h"
#include "platform/message_box.h"
#include "platform/qt/qt_platform.h"
#include "platform/whole_file.h"
#include "surface/bezier.h"

namespace {

// A refusal on its way to standard error.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <class Number>
Number ParseNumber(std::string_view text, const std::string& what) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    throw Failure("bad " + what + " '" + std::string(text) + "'");
  }
  return value;
}

// "A" or "AxB" (or "AXB", or "A,B" with `comma`) as two numbers.
template <class Number>
std::pair<Number, Number> ParsePair(const std::string& text, const std::string& what, bool comma,
                                    bool single) {
  const std::size_t at = comma ? text.find(',') : text.find_first_of("xX");
  if (at == std::string::npos) {
    if (!single) throw Failure("bad " + what + " '" + text + "'");
    const Number n = ParseNumber<Number>(text, what);
    return {n, n};
  }
  return {ParseNumber<Number>(std::string_view(text).substr(0, at), what),
          ParseNumber<Number>(std::string_view(text).substr(at + 1), what)};
}

// The counts of --points, 20 by 20 when not given, within what the editor
// builds.
std::pair<int, int> Counts(const CommandLineRequest& request) {
  if (!request.points) return {20, 20};
  const auto [x, z] = ParsePair<int>(*request.points, "--points", false, true);
  if (x > kMaxSurfaceCount || z > kMaxSurfaceCount) {
    const std::string limit = std::to_string(kMaxSurfaceCount);
    throw Failure("--points " + *request.points + ": the surface can have at most " + limit +
                  " by " + limit + " points");
  }
  if (!SurfaceFitsInMemory(x, z)) throw Failure(NotEnoughMemoryText(x, z));
  return {x, z};
}

// The control net of `request`: its file, checked, or the start-up net.
std::unique_ptr<Mesh> ReadNet(const std::string& name) {
  if (name.empty()) return MakeStartupNet();
  WholeFile file;
  if (file.Load(name, std::uint64_t{1} << 30) != WholeFile::Result::kRead) {
    throw Failure("cannot read \"" + name + "\": " + file.Reason());
  }
  // The reader's notice goes to the message, not to a window.
  std::string notice;
  const MessageBoxHandler previous = SetMessageBoxHandler(
      [&notice](std::string_view caption, std::string_view body) {
        notice = caption == "face" ? "it holds colours, normals or a header this program does not read"
                                   : std::string(body);
      });
  Mesh* read = nullptr;
  const bool ok = MeshReader().Parse(file.Text(), read);
  SetMessageBoxHandler(previous);
  if (!ok) throw Failure("cannot read \"" + name + "\": " + notice);
  std::unique_ptr<Mesh> net(read);
  if (const std::string why = WhyNotAControlNet(*net, name); !why.empty()) throw Failure(why);
  return net;
}

// Runs `work`, turning its refusals into a message and status 1.
template <class Work>
int Guarded(const std::string& program, Work work) {
  try {
    work();
    return 0;
  } catch (const Failure& f) {
    // One line: messages written for a dialog may have two.
    std::string line = f.what();
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::fprintf(stderr, "%s: %s\n", program.c_str(), line.c_str());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: there is not enough memory.\n", program.c_str());
  }
  return 1;
}

// STEP and IGES: the patch itself, which no sampling changes.
void ExportPatch(const CommandLineRequest& request, ExportFormat format) {
  if (request.points) {
    throw Failure("--points has no meaning for " + std::string(ExportFormatName(format)) +
                  ", which holds the exact patch");
  }
  const std::unique_ptr<Mesh> net = ReadNet(request.net);
  const Mesh noSamples(0, 0);
  const std::string error = ExportSurfaceFile(*net, noSamples, 0.0f, 0.0f, format, request.output);
  if (!error.empty()) throw Failure(error);
  std::printf("Wrote %s: %s, the exact patch of the 16 control points.\n", request.output.c_str(),
              std::string(ExportFormatName(format)).c_str());
}

}  // namespace

int RunExport(const CommandLineRequest& request, const std::string& program) {
  return Guarded(program, [&] {
    const std::optional<ExportFormat> format = ExportFormatForPath(request.output);
    if (!format) {
      throw Failure("cannot tell the format of \"" + request.output +
                    "\": its name must end in .obj, .stl, .ply, .off, .step, .stp, .igs or .iges");
    }
    if (IsPatchFormat(*format)) {
      ExportPatch(request, *format);
      return;
    }
    const auto [x, z] = Counts(request);
    const std::unique_ptr<Mesh> net = ReadNet(request.net);
    const std::unique_ptr<Mesh> surface = MakeGrid(static_cast<float>(x), static_cast<float>(z));
    EvaluateBezierSurface(*surface, *net, static_cast<float>(x), static_cast<float>(z));
    const std::string error = ExportSurfaceFile(*net, *surface, static_cast<float>(x),
                                                static_cast<float>(z), *format, request.output);
    if (!error.empty()) throw Failure(error);
    std::printf("Wrote %s: %s, %d vertices and %d faces, the surface at %d by %d points.\n",
                request.output.c_str(), std::string(ExportFormatName(*format)).c_str(),
                surface->GetVertices().GetCount(), surface->GetFaces().GetCount(), x, z);
  });
}

namespace {

// The window a view paints into here: a fixed client area, nothing on screen.
class PictureWindow : public WindowPeer {
 public:
  PictureWindow(int width, int height) : client_(0, 0, width, height) {}
  void Invalidate(bool) override {}
  CRect ClientRect() const override { return client_; }

 private:
  CRect client_;
};

constexpr int kLargestPicture = 16384;

}  // namespace

int RunRender(const CommandLineRequest& request, const std::string& program) {
  return Guarded(program, [&] {
    const auto [width, height] =
        request.size ? ParsePair<int>(*request.size, "--size", false, false) : std::pair{800, 600};
    if (width < 1 || height < 1 || width > kLargestPicture || height > kLargestPicture) {
      throw Failure("--size " + *request.size + ": a picture is 1 to " +
                    std::to_string(kLargestPicture) + " pixels each way");
    }
    const auto [yaw, pitch] =
        request.turn ? ParsePair<float>(*request.turn, "--turn", true, false) : std::pair{0.0f, 0.0f};
    const float camera = request.camera ? ParseNumber<float>(*request.camera, "--camera") : -2.0f;
    const auto [x, z] = Counts(request);
    std::unique_ptr<Mesh> net = ReadNet(request.net);  // refused here, before anything is painted

    // Fonts and images need Qt's application, which needs no display here.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "veskel";
    char* argv[] = {name, nullptr};
    const GuiApplicationScope gui(argc, argv);

    // The view as the window shows it, with the editor's state set up the
    // way the commands would leave it.
    std::unique_ptr<CView> view = CreateAs<CView>(RUNTIME_CLASS(CVeskelView));
    CREATESTRUCT cs;
    view->CreatePeer(std::make_unique<PictureWindow>(width, height), cs);
    EditorState& state = GetEditorState();
    if (!request.net.empty()) OpenControlNet(std::move(net));
    ResampleSurface(state, x, z);
    state.viewParams = Vector3(pitch, yaw, camera);

    ImageCanvas canvas(width, height);
    view->OnPaint(canvas.BeginPaint());
    canvas.Finish();
    view.reset();
    std::string reason;
    if (!WriteFileAtomically(request.output, canvas.EncodePng(), reason)) {
      throw Failure("cannot write \"" + request.output + "\": " + reason);
    }
    std::printf("Wrote %s: the window's picture, %d by %d pixels.\n", request.output.c_str(), width,
                height);
  });
}
