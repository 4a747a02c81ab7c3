#include "app/headless.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "base/atomic_file.h"
#include "base/notice.h"
#include "base/number_text.h"
#include "base/whole_file.h"
#include "base/work_progress.h"
#include "editor/editor_picture.h"
#include "geometry/grid.h"
#include "geometry/mesh.h"
#include "meshio/mesh_reader.h"
#include "meshio/patch_export.h"
#include "model/camera.h"
#include "model/control_net_file.h"
#include "model/editor_state.h"
#include "model/export_surface.h"
#include "model/net_properties.h"
#include "model/net_range.h"
#include "model/patch_model.h"
#include "model/point_selection.h"
#include "model/surface_limits.h"
#include "model/surface_view.h"
#include "platform/qt/image_canvas.h"
#include "platform/qt/qt_platform.h"
#include "surface/bezier.h"

namespace {

// A refusal on its way to standard error.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The user stopped the command (Ctrl+C, or a polite kill): said on standard
// error, and the exit status of a program ended by that signal.
struct Interrupted : Failure {
  Interrupted(const std::string& what, int signal) : Failure(what), status(128 + signal) {}
  int status;
};

// "bad --points '10x'": the option and the whole value as the user gave it.
Failure Bad(const std::string& option, const std::string& value) {
  return Failure("bad " + option + " '" + value + "'");
}

// A whole number; one beyond 32 bits comes as the nearest that fits, so
// that the caller's range check names the range rather than calling it no
// number.
int Integer(std::string_view text, const std::string& option, const std::string& value) {
  int n = 0;
  switch (ReadInteger(text, n)) {
    case NumberText::kOk: return n;
    case NumberText::kOutOfRange: {
      const std::size_t first = text.find_first_not_of(" \t");
      const bool negative = first != std::string_view::npos && text[first] == '-';
      return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    case NumberText::kNotANumber: break;
  }
  throw Bad(option, value);
}

// A number within what the window's own fields take (kLargestCoordinate
// either way): a turn, a camera.
float InRange(std::string_view text, const std::string& option, const std::string& value) {
  float f = 0.0f;
  const NumberText read = ReadFloat(text, f);
  if (read == NumberText::kNotANumber) throw Bad(option, value);
  if (read == NumberText::kOutOfRange || !(std::fabs(f) <= kLargestCoordinate)) {
    const std::string limit = std::to_string(static_cast<long long>(kLargestCoordinate));
    throw Failure(option + " " + value + ": out of range; each value is from -" + limit + " to " + limit);
  }
  return f;
}

// "A" or "AxB" (or "AXB", or "A,B" with `comma`) as two parts.
std::pair<std::string_view, std::string_view> Split(const std::string& text, const std::string& option,
                                                    bool comma, bool single) {
  const std::size_t at = comma ? text.find(',') : text.find_first_of("xX");
  if (at == std::string::npos) {
    if (!single) throw Bad(option, text);
    return {text, text};
  }
  return {std::string_view(text).substr(0, at), std::string_view(text).substr(at + 1)};
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// The counts of --points, 20 by 20 when not given, from 2 by 2 to what the
// editor builds.
std::pair<int, int> Counts(const CommandLineRequest& request) {
  if (!request.points) return {20, 20};
  const std::string& value = *request.points;
  const auto [a, b] = Split(value, "--points", false, true);
  const int x = Integer(a, "--points", value);
  const int z = Integer(b, "--points", value);
  if (x > kMaxSurfaceCount || z > kMaxSurfaceCount) {
    const std::string limit = std::to_string(kMaxSurfaceCount);
    throw Failure("--points " + value + ": the surface can have at most " + limit + " by " + limit +
                  " points");
  }
  if (x < 2 || z < 2) {
    // A count below zero is no number of points at all: the message names it.
    const std::string_view negative = x < 0 ? a : b;
    const std::string which = x < 0 || z < 0 ? "the count " + Trimmed(negative) + " is below zero; " : "";
    throw Failure("--points " + value + ": " + which + "the surface needs at least 2 by 2 points");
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
  // The reader's notice is for a window; its reason goes into the message.
  const ScopedMessageBoxHandler quiet([](std::string_view, std::string_view) {});
  Mesh* read = nullptr;
  MeshRefusal refusal;
  if (!MeshReader().Parse(file.Text(), read, &refusal)) {
    throw Failure("cannot read \"" + name + "\": " + refusal.Text());
  }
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
    if (const auto* interrupted = dynamic_cast<const Interrupted*>(&f)) return interrupted->status;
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

namespace {

// The work Ctrl+C (or a polite kill) cancels while an export runs, and the
// first signal that did (0 while none has).
std::atomic<WorkProgress*> interruptible{nullptr};
std::atomic<int> interruptedBy{0};

extern "C" void CancelOnSignal(int signal) {
  int none = 0;
  interruptedBy.compare_exchange_strong(none, signal);
  if (WorkProgress* work = interruptible.load()) work->Cancel();
}

// For as long as it lives, SIGINT and SIGTERM cancel `work` instead of
// ending the program at once, so that the new file is removed and the old
// one stays; the handlers before come back after.
class InterruptCancels {
 public:
  explicit InterruptCancels(WorkProgress& work) {
    interruptible.store(&work);
    struct sigaction action {};
    action.sa_handler = CancelOnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
  }
  ~InterruptCancels() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
    interruptible.store(nullptr);
  }
  InterruptCancels(const InterruptCancels&) = delete;
  InterruptCancels& operator=(const InterruptCancels&) = delete;

 private:
  struct sigaction previousInt_ {};
  struct sigaction previousTerm_ {};
};

// A line on standard error that says how far `work` has come, rewritten a
// few times a second, while standard error is a terminal (never into a log
// or a pipe); it is cleared when the line goes.
class ProgressLine {
 public:
  ProgressLine(const WorkProgress& work, std::string what) {
    if (!::isatty(STDERR_FILENO)) return;
    printer_ = std::jthread([&work, what = std::move(what)](std::stop_token stop) {
      int shown = -1;
      while (!stop.stop_requested()) {
        const int percent = static_cast<int>(work.Fraction() * 100.0);
        if (percent != shown) {
          std::fprintf(stderr, "\r%s: %d%%", what.c_str(), percent);
          shown = percent;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
      if (shown >= 0) std::fputs("\r\033[K", stderr);
    });
  }

 private:
  std::jthread printer_;
};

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
    const EditorStateScope scope;
    EditorState& state = GetEditorState();
    state.controlMesh = ReadNet(request.net);
    // Refused before the sampling, which would be work for nothing.
    if (const std::string why = WhyNetCannotBeComputed(*state.controlMesh); !why.empty()) throw Failure(why);

    WorkProgress progress(SampleWorkUnits(x, z));
    const InterruptCancels interrupt(progress);
    std::string error;
    try {
      const ProgressLine line(progress, "Exporting " + request.output);
      const WorkScope reporting(&progress);
      ResampleSurface(state, x, z);
      progress.SetTotal(SampleWorkUnits(x, z) + ExportWorkUnits(*state.surfaceMesh, *format));
      error = ExportSurfaceFile(*state.controlMesh, *state.surfaceMesh, state.surfaceCountX,
                                state.surfaceCountZ, *format, request.output);
    } catch (const WorkCancelled&) {
      const int signal = interruptedBy.load();
      throw Interrupted("interrupted; \"" + request.output + "\" was not written",
                        signal != 0 ? signal : SIGINT);
    }
    if (!error.empty()) throw Failure(error);
    std::printf("Wrote %s: %s, %d vertices and %d faces, the surface at %d by %d points.\n",
                request.output.c_str(), std::string(ExportFormatName(*format)).c_str(),
                state.surfaceMesh->GetVertices().GetCount(), state.surfaceMesh->GetFaces().GetCount(), x, z);
  });
}

namespace {

constexpr int kLargestPicture = 16384;

// The picture's size, turn and camera, checked as the window's own commands
// check them: a picture of 1 to kLargestPicture pixels each way, finite angles
// and camera.
struct Picture {
  int width = 800, height = 600;
  float yaw = 0.0f, pitch = 0.0f, camera = -2.0f;
  SurfaceView view = SurfaceView::kWireframe;
  ZebraSettings zebra;
  bool net = false;  // --overlay net
  int isocurves = 0;  // --iso N; 0 for none
  CurvatureMapSettings curvatureMaps;
  LightSettings lighting;
  std::vector<std::int32_t> select;  // --select, the first the primary
};

// "4,5,6,7": control points, each once, from 0 to 15.
std::vector<std::int32_t> ReadSelect(const std::string& value) {
  std::vector<std::int32_t> points;
  std::size_t from = 0;
  while (true) {
    const std::size_t comma = value.find(',', from);
    const std::string_view item = std::string_view(value).substr(from, comma == std::string::npos ? comma : comma - from);
    int k = 0;
    const NumberText read = ReadInteger(item, k);
    if (read == NumberText::kNotANumber) {
      throw Failure("bad --select '" + value + "': it lists control points by number, separated by commas");
    }
    if (read == NumberText::kOutOfRange) k = -1;  // a whole number beyond 32 bits
    if (k < 0 || k > 15) {
      throw Failure("--select " + value + ": the control points are numbered 0 to 15, not " + Trimmed(item));
    }
    if (std::find(points.begin(), points.end(), k) != points.end()) {
      throw Failure("--select " + value + ": point " + std::to_string(k) + " is listed twice");
    }
    points.push_back(k);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return points;
}

SurfaceView ReadShade(const std::string& value) {
  if (const auto view = SurfaceViewNamed(value)) return *view;
  throw Failure("bad --shade '" + value + "': it is one of wireframe, shaded, gaussian, mean, zebra, kmax, kmin, "
                "radius, isophote, highlight and draft");
}

// "N" or "N,horizontal" or "N,vertical", as View > Zebra Stripes takes them.
ZebraSettings ReadZebra(const std::string& value) {
  const std::size_t comma = value.find(',');
  const std::string_view count = std::string_view(value).substr(0, comma);
  ZebraSettings zebra;
  zebra.stripes = Integer(count, "--zebra", value);
  if (zebra.stripes < kMinZebraStripes || zebra.stripes > kMaxZebraStripes) {
    throw Failure("--zebra " + value + ": the zebra view shows " + std::to_string(kMinZebraStripes) + " to " +
                  std::to_string(kMaxZebraStripes) + " stripes");
  }
  if (comma != std::string::npos) {
    const std::string_view direction = std::string_view(value).substr(comma + 1);
    if (direction != "horizontal" && direction != "vertical") {
      throw Failure("bad --zebra '" + value + "': the direction is horizontal or vertical");
    }
    zebra.vertical = direction == "vertical";
  }
  return zebra;
}

// A number above 0 and finite, for the curvature maps' options.
double Positive(std::string_view text, const std::string& option, const std::string& value) {
  float f = 0.0f;
  if (ReadFloat(text, f) != NumberText::kOk) throw Bad(option, value);
  if (!(f > 0.0f)) throw Failure(option + " " + value + ": each value is above 0");
  return f;
}

// --colours, --range and --radius-below, for the view `view`.
CurvatureMapSettings ReadCurvatureMaps(const CommandLineRequest& request, SurfaceView view) {
  CurvatureMapSettings maps;
  if (request.colours) {
    const auto map = ColourMapNamed(*request.colours);
    if (!map) throw Failure("bad --colours '" + *request.colours + "': it is default or accessible");
    maps.colours = *map;
  }
  if (request.range) {
    const std::string& value = *request.range;
    const std::size_t comma = value.find(',');
    CurvatureRange range;
    if (comma == std::string::npos) {
      range.range = range.strongRadius = Positive(value, "--range", value);
    } else {
      if (view != SurfaceView::kRadius) {
        throw Failure("--range " + value + ": two ends are for the radius view; the others take one number");
      }
      range.strongRadius = Positive(std::string_view(value).substr(0, comma), "--range", value);
      range.paleRadius = Positive(std::string_view(value).substr(comma + 1), "--range", value);
      if (!(range.strongRadius < range.paleRadius)) {
        throw Failure("--range " + value + ": the strong radius A is below the pale one B");
      }
    }
    maps.range = range;
    maps.rangeView = view;
  }
  if (request.radiusBelow) maps.radiusBelow = Positive(*request.radiusBelow, "--radius-below", *request.radiusBelow);
  return maps;
}

// "X,Y,Z": a direction, not zero.
Vec3d ReadDirection(const std::string& value, const std::string& option) {
  const std::size_t first = value.find(','), second = value.find(',', first + 1);
  if (first == std::string::npos || second == std::string::npos) throw Bad(option, value);
  const std::string_view text(value);
  const float x = InRange(text.substr(0, first), option, value);
  const float y = InRange(text.substr(first + 1, second - first - 1), option, value);
  const float z = InRange(text.substr(second + 1), option, value);
  const std::optional<Vec3d> d = UnitDirection(x, y, z);
  if (!d) throw Failure(option + " " + value + ": a direction is not 0,0,0");
  return *d;
}

// --light, --isophotes, --tubes, --pull and --draft, as View > Light and
// Bands and View > Draft take them.
LightSettings ReadLighting(const CommandLineRequest& request) {
  LightSettings l;
  if (request.light) l.light = ReadDirection(*request.light, "--light");
  if (request.pull) l.draft.pull = ReadDirection(*request.pull, "--pull");
  if (request.draft) {
    const float degrees = InRange(*request.draft, "--draft", *request.draft);
    if (!(degrees >= kMinDraft && degrees <= kMaxDraft)) {
      throw Failure("--draft " + *request.draft + ": the minimum draft is 0 to 45 degrees");
    }
    l.draft.minimum = degrees;
  }
  if (request.isophotes) {
    const std::string& value = *request.isophotes;
    const std::size_t comma = value.find(',');
    const std::string_view count = std::string_view(value).substr(0, comma);
    if (count.ends_with("deg")) {
      // As the dialog's field reads it, so that both give the same picture.
      float step = 0.0f;
      if (ReadFloat(count.substr(0, count.size() - 3), step) != NumberText::kOk) throw Bad("--isophotes", value);
      if (!(step >= kMinIsophoteStep && step <= kMaxIsophoteStep)) {
        throw Failure("--isophotes " + value + ": the isophotes' angle step is 2.8125 to 90 degrees");
      }
      l.isophotes.step = TypedDouble(step);
    } else {
      l.isophotes.bands = Integer(count, "--isophotes", value);
      if (l.isophotes.bands < kMinIsophoteBands || l.isophotes.bands > kMaxIsophoteBands) {
        throw Failure("--isophotes " + value + ": the isophote view shows 2 to 64 bands");
      }
    }
    if (comma != std::string::npos) {
      const std::string_view style = std::string_view(value).substr(comma + 1);
      if (style != "bands" && style != "lines") {
        throw Failure("bad --isophotes '" + value + "': the style is bands or lines");
      }
      l.isophotes.lines = style == "lines";
    }
  }
  if (request.tubes) {
    const std::string& value = *request.tubes;
    const std::size_t comma = value.find(',');
    l.highlights.tubes = Integer(std::string_view(value).substr(0, comma), "--tubes", value);
    if (l.highlights.tubes < kMinHighlightTubes || l.highlights.tubes > kMaxHighlightTubes) {
      throw Failure("--tubes " + value + ": the highlight view has 2 to 64 tubes");
    }
    if (comma != std::string::npos) {
      const float spacing = InRange(std::string_view(value).substr(comma + 1), "--tubes", value);
      if (!(spacing > 0.0f)) throw Failure("--tubes " + value + ": the tubes' spacing is above 0");
      l.highlights.spacing = spacing;
    }
  }
  return l;
}

// Whether the name of `path` (the part after the last '/') ends in `suffix`,
// in any case.
bool HasSuffix(const std::string& path, std::string_view suffix) {
  const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
  if (name.size() <= suffix.size()) return false;
  const std::string_view end = name.substr(name.size() - suffix.size());
  return std::equal(end.begin(), end.end(), suffix.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

Picture ReadPicture(const CommandLineRequest& request) {
  Picture p;
  if (request.size) {
    const auto [a, b] = Split(*request.size, "--size", false, false);
    p.width = Integer(a, "--size", *request.size);
    p.height = Integer(b, "--size", *request.size);
    if (p.width < 1 || p.height < 1 || p.width > kLargestPicture || p.height > kLargestPicture) {
      throw Failure("--size " + *request.size + ": a picture is 1 to " +
                    std::to_string(kLargestPicture) + " pixels each way");
    }
  }
  if (request.turn) {
    const auto [a, b] = Split(*request.turn, "--turn", true, false);
    p.yaw = InRange(a, "--turn", *request.turn);
    p.pitch = InRange(b, "--turn", *request.turn);
  }
  if (request.camera) {
    p.camera = InRange(*request.camera, "--camera", *request.camera);
    // The window's camera looks at the model from the viewer's side of its
    // centre: at the centre or past it there is no front to show.
    if (!(p.camera < 0.0f)) {
      throw Failure("--camera " + *request.camera +
                    ": the camera stands in front of the model's centre; the offset is below 0");
    }
  }
  if (request.shade) p.view = ReadShade(*request.shade);
  if (request.zebra) p.zebra = ReadZebra(*request.zebra);
  if (request.overlay) {
    if (*request.overlay != "net") throw Failure("bad --overlay '" + *request.overlay + "': the overlay is net");
    p.net = true;
  }
  if (request.iso) {
    p.isocurves = Integer(*request.iso, "--iso", *request.iso);
    if (p.isocurves < kMinIsocurves || p.isocurves > kMaxIsocurves) {
      throw Failure("--iso " + *request.iso + ": the isocurves cut the patch into " +
                    std::to_string(kMinIsocurves) + " to " + std::to_string(kMaxIsocurves) + " spans each way");
    }
  }
  p.curvatureMaps = ReadCurvatureMaps(request, p.view);
  p.lighting = ReadLighting(request);
  if (request.select) p.select = ReadSelect(*request.select);
  return p;
}

}  // namespace

int RunRender(const CommandLineRequest& request, const std::string& program) {
  return Guarded(program, [&] {
    if (!HasSuffix(request.output, ".png")) {
      throw Failure("cannot write a picture as \"" + request.output + "\": its name must end in .png");
    }
    const Picture picture = ReadPicture(request);
    const auto [x, z] = Counts(request);
    std::unique_ptr<Mesh> net = ReadNet(request.net);  // refused here, before anything is painted
    if (const std::string why = WhyNetCannotBeComputed(*net); !why.empty()) throw Failure(why);

    // Fonts and images need Qt's application, which needs no display here.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "veskel";
    char* argv[] = {name, nullptr};
    const GuiApplicationScope gui(argc, argv);
    // The font system does not survive a failed allocation: it is loaded
    // while memory is still to be had, before the surface takes its share.
    PrepareTextDrawing();

    // The model as the window would hold it after the same commands.
    const EditorStateScope scope;
    EditorState& state = GetEditorState();
    BuildStartupModel(state);
    if (!request.net.empty()) PutControlNet(state, std::move(net));
    ResampleSurface(state, x, z);
    state.viewParams = Vector3(picture.pitch, picture.yaw, picture.camera);
    state.clientRect = CRect(0, 0, picture.width, picture.height);
    state.surfaceView = picture.view;
    state.zebra = picture.zebra;
    state.curvatureMaps = picture.curvatureMaps;
    state.lighting = picture.lighting;
    state.showHandles = request.handles;
    state.overlay.net = picture.net;
    state.overlay.isocurves = picture.isocurves > 0;
    if (picture.isocurves > 0) state.overlay.isoCount = picture.isocurves;
    if (request.frame) FramePatch(state);  // the turn given, the camera of the picture's size
    if (!picture.select.empty()) {
      // The window keeps the primary last, as the last pick.
      std::vector<std::int32_t> order(picture.select.begin() + 1, picture.select.end());
      order.push_back(picture.select.front());
      SelectPoints(state, std::move(order));
      state.showHint = false;  // as after the window's first pick
    }

    // Everything is made before the file is touched: a picture that cannot
    // be had leaves whatever stood under the name.
    ImageCanvas canvas(picture.width, picture.height);
    if (!canvas.IsValid()) {
      throw Failure("there is not enough memory for a picture of " + std::to_string(picture.width) +
                    " by " + std::to_string(picture.height) + " pixels");
    }
    const bool whole = DrawEditorPicture(&canvas.BeginPaint(), state);
    canvas.Finish();
    if (!whole) throw std::bad_alloc();
    const std::optional<std::string> png = canvas.EncodePng();
    // Encoding fails only when the file's bytes cannot be had.
    if (!png) throw std::bad_alloc();
    std::string reason;
    if (!WriteFileAtomically(request.output, *png, reason)) {
      throw Failure("cannot write \"" + request.output + "\": " + reason);
    }
    const std::string view = picture.view == SurfaceView::kWireframe
                                 ? std::string()
                                 : ", the surface in the " + std::string(SurfaceViewName(picture.view)) + " view";
    std::printf("Wrote %s: the window's picture, %d by %d pixels%s.\n", request.output.c_str(), picture.width,
                picture.height, view.c_str());
  });
}

int RunProperties(const CommandLineRequest& request, const std::string& program) {
  return Guarded(program, [&] {
    const std::unique_ptr<Mesh> net = ReadNet(request.net);
    if (const std::string why = WhyNetCannotBeComputed(*net); !why.empty()) throw Failure(why);
    std::fputs(PropertiesLines(ComputeNetProperties(*net)).c_str(), stdout);
  });
}
