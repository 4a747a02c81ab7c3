// The editor at growing surface resolutions: one paint of both meshes into an
// 800 by 600 image, one editing step (a key press that evaluates the whole
// surface), the resolution command (rebuild and evaluate), a key press up to
// its painted frame, and View > Change points from 2000 to 4096 up to its
// painted frame beside the time this machine needs just to touch the memory
// the new surface holds; a point drag's move up to its painted frame beside
// the key press. The filled view modes go from a key press to their painted
// frame too, each beside the wireframe in the same run.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench/editor_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include <sys/resource.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "bench/curved_net.h"
#include "model/editor_state.h"
#include "model/point_drag.h"
#include "model/point_selection.h"
#include "editor/resource_ids.h"
#include "editor/veskel_view.h"
#include "geometry/grid.h"
#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/dialog.h"
#include "platform/qt/image_canvas.h"
#include "platform/qt/qt_platform.h"
#include "base/storage.h"
#include "shading/outline_coverage.h"
#include "surface/bezier.h"
#include "tests/support/fake_backend.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// A view with its model, on an 800 by 600 client area, with a curved net and
// the surface evaluated at n by n.
class Editor {
 public:
  explicit Editor(int n) {
    view_ = CreateAs<CVeskelView>(RUNTIME_CLASS(CVeskelView));
    CREATESTRUCT cs;
    view_->CreatePeer(std::make_unique<FakeWindowPeer>(CRect(0, 0, kWidth, kHeight)), cs);
    EditorState& s = GetEditorState();
    s.controlMesh = CurvedNet();
    s.viewParams = Vector3(0.5f, 0.6f, -2.0f);
    ChangePoints(n, n);
    s.pointSelected = true;
    s.selectedIndex = 5;
  }
  ~Editor() {
    view_.reset();
  }

  void ChangePoints(int x, int z) {
    backend_.dialogScripts.push_back([x, z](FakeDialog& d) {
      d.Type(IDC_EDIT_X, std::to_string(x));
      d.Type(IDC_EDIT_Z, std::to_string(z));
      d.Press(IDOK);
    });
    Send(WM_COMMAND, ID_VIEW_CHANGEPOINTS);
  }
  void Send(UINT message, UINT w, CPoint at = CPoint()) {
    MSG msg;
    msg.message = message;
    msg.wParam = w;
    msg.pt = at;
    view_->SendMessage(msg);
  }
  CVeskelView& View() { return *view_; }
  // Both halves painted afresh into `canvas`, as the window paints them.
  void Paint(ImageCanvas& canvas) {
    canvas.Clear();
    view_->OnPaint(canvas.BeginPaint());
    canvas.Finish();
  }
  // An arrow key on the selected point, Up and Down in turn so that the net
  // stays where it was.
  void PressKey() {
    Send(WM_KEYDOWN, up_ ? VK_UP : VK_DOWN);
    up_ = !up_;
  }

 private:
  bool up_ = true;
  FakeBackend backend_;
  std::unique_ptr<CVeskelView> view_;
};

// Seconds since `from`.
double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// A key press and the paint that shows it, in seconds.
double KeyToFrameSeconds(Editor& editor, ImageCanvas& canvas) {
  const auto start = std::chrono::steady_clock::now();
  editor.PressKey();
  editor.Paint(canvas);
  return Seconds(start);
}

// Two kinds of frame taken in turn, so that both meet the same load on a busy
// machine: `plain` then `measured` once each before the run (nothing is then
// fresh memory), and once each an iteration, whose time is `measured`'s.
// Returns the two summed over the run, in seconds.
template <class Plain, class Measured>
std::pair<double, double> InTurn(benchmark::State& state, Plain plain, Measured measured) {
  plain();
  measured();
  double plainSum = 0, measuredSum = 0;
  for (auto _ : state) {
    plainSum += plain();
    const double seconds = measured();
    measuredSum += seconds;
    state.SetIterationTime(seconds);
  }
  return {plainSum, measuredSum};
}

void Resolutions(benchmark::internal::Benchmark* b) {
  for (int n : {20, 200, 1000, 2000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_Paint(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  Editor editor(n);
  ImageCanvas canvas(kWidth, kHeight);
  for (auto _ : state) {
    editor.Paint(canvas);
  }
  state.counters["faces"] = static_cast<double>((n - 1) * (n - 1) + 9);
}
BENCHMARK(BM_Paint)->Arg(20)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditingStep(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  Editor editor(n);
  for (auto _ : state) {
    editor.PressKey();
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_EditingStep)->Apply(Resolutions);

void BM_ChangePoints(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  Editor editor(20);
  bool wider = false;
  for (auto _ : state) {
    // Alternate between two sizes so that every command really rebuilds.
    editor.ChangePoints(n, wider ? n + 1 : n);
    wider = !wider;
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_ChangePoints)->Apply(Resolutions);

// A key press with a point selected (the handler evaluates the whole
// surface), then the paint of both halves that shows it.
void BM_KeyToFrame(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  Editor editor(n);
  ImageCanvas canvas(kWidth, kHeight);
  // The window has been painted before: its screen list is no fresh memory.
  editor.Paint(canvas);
  for (auto _ : state) {
    editor.PressKey();
    editor.Paint(canvas);
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_KeyToFrame)
    ->Arg(20)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// BM_KeyToFrame with every control point selected (Edit > Select > All):
// the key moves all 16 points, and the surface is evaluated once for them.
void BM_SetKeyToFrame(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  Editor editor(n);
  editor.Send(WM_COMMAND, ID_EDIT_SELECT_ALL);
  ImageCanvas canvas(kWidth, kHeight);
  editor.Paint(canvas);
  for (auto _ : state) {
    editor.PressKey();
    editor.Paint(canvas);
  }
  if (SelectedPoints(GetEditorState()).size() != 16) state.SkipWithError("the set is not the whole net");
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_SetKeyToFrame)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// BM_KeyToFrame as a user presses keys: each press after the second argument's
// milliseconds in which the program waits (300 ms is what the on-screen probe
// in bench/latency leaves between presses; 0 is BM_KeyToFrame again). The wait
// is not timed: the figure is what a frame costs after an idle spell, whatever
// the machine does with its caches and cores meanwhile, with the page faults
// of a frame beside it (none means no memory was taken back).
void BM_KeyToFrameAfterIdle(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  Editor editor(n);
  ImageCanvas canvas(kWidth, kHeight);
  editor.Paint(canvas);
  long faults = 0;
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::milliseconds(state.range(1)));
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    state.SetIterationTime(KeyToFrameSeconds(editor, canvas));
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    faults += after.ru_minflt - before.ru_minflt;
  }
  state.counters["page_faults"] = static_cast<double>(faults) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KeyToFrameAfterIdle)
    ->Args({300, 0})
    ->Args({300, 300})
    ->Args({1000, 0})
    ->Args({1000, 30})
    ->Args({1000, 300})
    ->Args({2000, 300})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// BM_KeyToFrame in a filled view mode, with a wireframe frame of the same
// editor before each: the time is the mode's frame alone, and x_wireframe
// the mode's time over the wireframe's, both summed over the run. Taken in
// turn, the two meet the same load on a busy machine. `isophoteLines` draws
// the isophotes as lines rather than bands.
void KeyToFrameIn(benchmark::State& state, SurfaceView view, bool isophoteLines = false) {
  const auto n = static_cast<int>(state.range(0));
  Editor editor(n);
  ImageCanvas canvas(kWidth, kHeight);
  EditorState& s = GetEditorState();
  s.lighting.isophotes.lines = isophoteLines;
  auto frame = [&](SurfaceView shown) {
    s.surfaceView = shown;
    return KeyToFrameSeconds(editor, canvas);
  };
  const auto [wireframe, filled] =
      InTurn(state, [&] { return frame(SurfaceView::kWireframe); }, [&] { return frame(view); });
  state.counters["x_wireframe"] = filled / wireframe;
  state.counters["wireframe_ms"] = 1e3 * wireframe / static_cast<double>(state.iterations());
}
void BM_KeyToFrameShaded(benchmark::State& state) { KeyToFrameIn(state, SurfaceView::kShaded); }
void BM_KeyToFrameGaussian(benchmark::State& state) { KeyToFrameIn(state, SurfaceView::kGaussian); }
void BM_KeyToFrameMean(benchmark::State& state) { KeyToFrameIn(state, SurfaceView::kMean); }
void BM_KeyToFrameZebra(benchmark::State& state) { KeyToFrameIn(state, SurfaceView::kZebra); }
void BM_KeyToFrameMaxCurvature(benchmark::State& state) { KeyToFrameIn(state, SurfaceView::kMaxCurvature); }
void BM_KeyToFrameMinCurvature(benchmark::State& state) { KeyToFrameIn(state, SurfaceView::kMinCurvature); }
void BM_KeyToFrameRadius(benchmark::State& state) { KeyToFrameIn(state, SurfaceView::kRadius); }
void BM_KeyToFrameIsophote(benchmark::State& state) { KeyToFrameIn(state, SurfaceView::kIsophote); }
void BM_KeyToFrameIsophoteLines(benchmark::State& state) { KeyToFrameIn(state, SurfaceView::kIsophote, true); }
void BM_KeyToFrameHighlight(benchmark::State& state) { KeyToFrameIn(state, SurfaceView::kHighlight); }
void BM_KeyToFrameDraft(benchmark::State& state) { KeyToFrameIn(state, SurfaceView::kDraft); }
void FilledResolutions(benchmark::internal::Benchmark* b) {
  for (int n : {200, 1000, 2000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->UseManualTime();
}
BENCHMARK(BM_KeyToFrameShaded)->Apply(FilledResolutions);
BENCHMARK(BM_KeyToFrameGaussian)->Apply(FilledResolutions);
BENCHMARK(BM_KeyToFrameMaxCurvature)->Apply(FilledResolutions);
BENCHMARK(BM_KeyToFrameMinCurvature)->Apply(FilledResolutions);
BENCHMARK(BM_KeyToFrameRadius)->Apply(FilledResolutions);
BENCHMARK(BM_KeyToFrameMean)->Apply(FilledResolutions);
BENCHMARK(BM_KeyToFrameZebra)->Apply(FilledResolutions);
BENCHMARK(BM_KeyToFrameIsophote)->Apply(FilledResolutions);
BENCHMARK(BM_KeyToFrameIsophoteLines)->Apply(FilledResolutions);
BENCHMARK(BM_KeyToFrameHighlight)->Apply(FilledResolutions);
BENCHMARK(BM_KeyToFrameDraft)->Apply(FilledResolutions);

// What the outline's smoothing (with its own sampling and projection of the
// patch) adds to a key press to painted frame in a filled view: each frame
// is taken without it and then with it, in turn, so that both meet the same
// load. The time is the smoothed frame's; x_unsmoothed is the smoothed
// frames' time over the others', summed over the run.
void KeyToFrameSmoothed(benchmark::State& state, SurfaceView view) {
  const auto n = static_cast<int>(state.range(0));
  Editor editor(n);
  ImageCanvas canvas(kWidth, kHeight);
  GetEditorState().surfaceView = view;
  auto frame = [&](bool smoothed) {
    std::optional<ScopedSmoothing> none;
    if (!smoothed) none.emplace([](auto&&...) {});
    return KeyToFrameSeconds(editor, canvas);
  };
  const auto [plain, smooth] = InTurn(state, [&] { return frame(false); }, [&] { return frame(true); });
  state.counters["x_unsmoothed"] = smooth / plain;
  state.counters["unsmoothed_ms"] = 1e3 * plain / static_cast<double>(state.iterations());
}
void BM_KeyToFrameShadedSmoothed(benchmark::State& state) { KeyToFrameSmoothed(state, SurfaceView::kShaded); }
void BM_KeyToFrameGaussianSmoothed(benchmark::State& state) { KeyToFrameSmoothed(state, SurfaceView::kGaussian); }
void BM_KeyToFrameZebraSmoothed(benchmark::State& state) { KeyToFrameSmoothed(state, SurfaceView::kZebra); }
void BM_KeyToFrameHighlightSmoothed(benchmark::State& state) { KeyToFrameSmoothed(state, SurfaceView::kHighlight); }
void SmoothedResolutions(benchmark::internal::Benchmark* b) {
  for (int n : {20, 200, 1000, 2000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->UseManualTime();
}
BENCHMARK(BM_KeyToFrameShadedSmoothed)->Apply(SmoothedResolutions);
BENCHMARK(BM_KeyToFrameGaussianSmoothed)->Apply(SmoothedResolutions);
BENCHMARK(BM_KeyToFrameZebraSmoothed)->Apply(SmoothedResolutions);
BENCHMARK(BM_KeyToFrameHighlightSmoothed)->Apply(SmoothedResolutions);

// A move of a middle-button drag, which turns the light, then the paint that
// shows it, in the view of range(1) (kSurfaceViews' order) at range(0) by
// range(0) points: `fps` is the frames a second it keeps up.
void BM_LightMoveToFrame(benchmark::State& state) {
  Editor editor(static_cast<int>(state.range(0)));
  GetEditorState().surfaceView = kSurfaceViews[static_cast<std::size_t>(state.range(1))];
  state.SetLabel(std::string(SurfaceViewName(GetEditorState().surfaceView)));
  ImageCanvas canvas(kWidth, kHeight);
  editor.Send(WM_MBUTTONDOWN, MK_MBUTTON, CPoint(300, 300));
  editor.Paint(canvas);
  int x = 300;
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    x += x < 400 ? 1 : -100;
    editor.Send(WM_MOUSEMOVE, MK_MBUTTON, CPoint(x, 300));
    editor.Paint(canvas);
    const double seconds = Seconds(start);
    total += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["fps"] = static_cast<double>(state.iterations()) / total;
}
BENCHMARK(BM_LightMoveToFrame)
    ->Args({1000, static_cast<int>(SurfaceView::kShaded)})
    ->Args({1000, static_cast<int>(SurfaceView::kZebra)})
    ->Args({1000, static_cast<int>(SurfaceView::kIsophote)})
    ->Args({1000, static_cast<int>(SurfaceView::kHighlight)})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// A move of a point drag (Ctrl and the left button, the point grabbed where
// it is drawn), then the paint of both halves that shows it: the handler
// only moves the point, and the paint evaluates the surface. The pointer
// goes back and forth by 10 pixels, so every move moves the point.
void BM_DragToFrame(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  Editor editor(n);
  ImageCanvas canvas(kWidth, kHeight);
  editor.Paint(canvas);
  const Vector3 drawn = GetEditorState().controlScreen->GetPoint(5);
  const CPoint on(static_cast<int>(drawn.x), static_cast<int>(drawn.y));
  constexpr UINT kDrag = MK_LBUTTON | MK_CONTROL;
  editor.Send(WM_LBUTTONDOWN, kDrag, on);
  editor.Send(WM_MOUSEMOVE, kDrag, CPoint(on.x + 10, on.y));  // the drag begins
  bool out = true;
  for (auto _ : state) {
    editor.Send(WM_MOUSEMOVE, kDrag, CPoint(on.x + (out ? 20 : 10), on.y));
    out = !out;
    editor.Paint(canvas);
  }
  if (!IsDraggingPoint(GetEditorState())) state.SkipWithError("the drag never began");
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_DragToFrame)
    ->Arg(20)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Resident and peak resident memory of this process, in bytes.
struct Residency {
  double now = 0, peak = 0;
};
Residency ReadResidency() {
  Residency r;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    const double kb = std::atof(line.c_str() + std::min(line.size(), line.find(':') + 1));
    if (line.rfind("VmRSS:", 0) == 0) r.now = kb * 1024;
    if (line.rfind("VmHWM:", 0) == 0) r.peak = kb * 1024;
  }
  return r;
}
// Starts a new peak from the present residency.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// What the new surface must hold: each vertex, its screen position, and a
// face of four indices and its count per cell.
std::size_t SurfaceBytes(std::size_t n) { return 12 * n * n + 12 * n * n + 20 * (n - 1) * (n - 1); }

// The floor: the same bytes obtained through the containers' allocator in
// three blocks and touched once per page, for the first time.
double TouchSeconds(std::size_t n) {
  const std::size_t sizes[] = {12 * n * n, 12 * n * n, 20 * (n - 1) * (n - 1)};
  void* blocks[3];
  const auto start = std::chrono::steady_clock::now();
  for (int b = 0; b < 3; ++b) {
    blocks[b] = AllocateStorage(sizes[b]);
    auto* bytes = static_cast<volatile unsigned char*>(blocks[b]);
    for (std::size_t at = 0; at < sizes[b]; at += 4096) bytes[at] = 1;
  }
  const auto end = std::chrono::steady_clock::now();
  for (int b = 0; b < 3; ++b) FreeStorage(blocks[b], sizes[b]);
  return std::chrono::duration<double>(end - start).count();
}

// View > Change points from 2000 by 2000 to n by n: from OK to the painted
// frame. Each iteration also measures the floor just before, and the peak
// memory of the surface during the command over the process without one.
// Memory the process has had before comes faster than memory it never had
// (the virtual machine backs it on first use), so the floor is touched once
// before anything is timed, and both then get memory of the same kind; the
// first, colder touch is reported beside.
void BM_ChangePointsToFrame(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Editor editor(20);
  // The view mode, in the order of kSurfaceViews (the wireframe when not given).
  GetEditorState().surfaceView = kSurfaceViews[static_cast<std::size_t>(state.range(1))];
  state.SetLabel(std::string(SurfaceViewName(GetEditorState().surfaceView)));
  ImageCanvas canvas(kWidth, kHeight);
  state.counters["cold_floor_ms"] = 1e3 * TouchSeconds(n);
  double floorSeconds = 0, commandSeconds = 0, peakPerVertex = 0;
  for (auto _ : state) {
    editor.ChangePoints(0, 0);
    const double bare = ReadResidency().now;
    editor.ChangePoints(2000, 2000);
    editor.Paint(canvas);
    floorSeconds += TouchSeconds(n);
    ResetPeak();

    const auto start = std::chrono::steady_clock::now();
    editor.ChangePoints(static_cast<int>(n), static_cast<int>(n));
    editor.Paint(canvas);
    const auto end = std::chrono::steady_clock::now();

    const double seconds = std::chrono::duration<double>(end - start).count();
    commandSeconds += seconds;
    state.SetIterationTime(seconds);
    peakPerVertex = std::max(peakPerVertex, (ReadResidency().peak - bare) / double(n * n));
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = 1e3 * floorSeconds / iterations;
  state.counters["x_floor"] = commandSeconds / floorSeconds;
  state.counters["peak_B_per_vertex"] = peakPerVertex;
  state.counters["floor_MB"] = static_cast<double>(SurfaceBytes(n)) / 1e6;
}
BENCHMARK(BM_ChangePointsToFrame)
    ->Args({4096, 0})
    ->Args({4096, 1})
    ->Args({4096, 2})
    ->Args({4096, 3})
    ->Args({4096, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  GuiApplicationScope gui(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// A key press up to its frame with View > Control Net on Surface and 8
// isocurves each way shown, taken in turn with the same frame without them,
// in each view mode (the first argument, in the order of SurfaceView) at n by
// n (the second): the time is the frame with them, x_plain its ratio to the
// frame without, extra_ms the difference a frame.
void BM_KeyToFrameOverlay(benchmark::State& state) {
  const auto view = static_cast<SurfaceView>(state.range(0));
  Editor editor(static_cast<int>(state.range(1)));
  ImageCanvas canvas(kWidth, kHeight);
  EditorState& s = GetEditorState();
  s.surfaceView = view;
  s.overlay.isoCount = 8;
  auto frame = [&](bool shown) {
    s.overlay.net = shown;
    s.overlay.isocurves = shown;
    return KeyToFrameSeconds(editor, canvas);
  };
  const auto [plain, overlaid] = InTurn(state, [&] { return frame(false); }, [&] { return frame(true); });
  const auto count = static_cast<double>(state.iterations());
  state.counters["x_plain"] = overlaid / plain;
  state.counters["extra_ms"] = 1e3 * (overlaid - plain) / count;
}
void OverlayCases(benchmark::internal::Benchmark* b) {
  for (int view = 0; view <= static_cast<int>(SurfaceView::kZebra); ++view) b->Args({view, 1000});
  b->Unit(benchmark::kMillisecond)->UseManualTime();
}
BENCHMARK(BM_KeyToFrameOverlay)->Apply(OverlayCases);

// A point drag's move up to its frame in the left half, with the net and 8
// isocurves each way shown there, beside the same move in the right half
// without them, taken in turn: each drag begins 10 pixels from the press and
// the move timed brings the point back. The time is the overlaid move's
// frame, x_plain and extra_ms as above.
void BM_DragToFrameOverlay(benchmark::State& state) {
  const auto view = static_cast<SurfaceView>(state.range(0));
  Editor editor(static_cast<int>(state.range(1)));
  ImageCanvas canvas(kWidth, kHeight);
  EditorState& s = GetEditorState();
  s.surfaceView = view;
  s.overlay.isoCount = 8;
  constexpr UINT kDrag = MK_LBUTTON | MK_CONTROL;
  struct Drag {
    CPoint on;
  };
  // Presses point 5 where it is drawn, in the half that `shown` picks, and
  // begins the drag.
  auto begin = [&](bool shown, Drag& d) {
    s.overlay.net = shown;
    s.overlay.isocurves = shown;
    editor.Paint(canvas);
    const Vector3 right = s.controlScreen->GetPoint(5);
    d.on = shown ? s.overlay.at[5] : CPoint(static_cast<int>(right.x), static_cast<int>(right.y));
    editor.Send(WM_LBUTTONDOWN, kDrag, d.on);
    editor.Send(WM_MOUSEMOVE, kDrag, CPoint(d.on.x + 10, d.on.y));
  };
  // Back to the press, so that the point ends each drag where it began.
  auto move = [&](Drag& d) {
    const auto start = std::chrono::steady_clock::now();
    editor.Send(WM_MOUSEMOVE, kDrag, d.on);
    editor.Paint(canvas);
    return Seconds(start);
  };
  auto end = [&](const Drag& d) { editor.Send(WM_LBUTTONUP, 0, d.on); };
  double plain = 0, overlaid = 0;
  for (auto _ : state) {
    Drag without, with;
    begin(false, without);
    plain += move(without);
    end(without);
    begin(true, with);
    const double seconds = move(with);
    overlaid += seconds;
    end(with);
    state.SetIterationTime(seconds);
  }
  const auto count = static_cast<double>(state.iterations());
  state.counters["x_plain"] = overlaid / plain;
  state.counters["extra_ms"] = 1e3 * (overlaid - plain) / count;
}
BENCHMARK(BM_DragToFrameOverlay)->Apply(OverlayCases);

// The curvature views' probe: a paint with Shift held over the surface (the
// move reads the readout's words, and the paint draws the principal
// directions at the point) against a paint with the pointer off the surface
// (no readout, no lines), taken in turn, the surface at n by n. The pointer
// steps between two neighbouring pixels so that every frame reads afresh.
// The time is the probe's frame, x_plain and extra_ms as above.
void BM_PaintWithProbe(benchmark::State& state) {
  const auto view = static_cast<SurfaceView>(state.range(0));
  const auto n = static_cast<int>(state.range(1));
  Editor editor(n);
  ImageCanvas canvas(kWidth, kHeight);
  EditorState& s = GetEditorState();
  s.surfaceView = view;
  editor.Paint(canvas);
  // The covered pixel nearest the middle of the surface's picture.
  CPoint on(-1, -1);
  double best = HUGE_VAL;
  for (int y = 0; y < kHeight; y += 2) {
    for (int x = 0; x < kWidth / 2; x += 2) {
      const Fragment* f = s.shadedFrame.fragments.At(x, y);
      const double d = std::hypot(x - kWidth / 4, y - kHeight / 4);
      if (f != nullptr && f->side != Side::kNone && d < best) best = d, on = CPoint(x, y);
    }
  }
  if (on.x < 0) {
    state.SkipWithError("the surface covers no pixel");
    return;
  }
  const CPoint off(2, 2);
  auto frame = [&](UINT flags, CPoint at) {
    const auto start = std::chrono::steady_clock::now();
    editor.Send(WM_MOUSEMOVE, flags, at);
    editor.Paint(canvas);
    return Seconds(start);
  };
  frame(MK_SHIFT, on);
  if (!s.probeShown) {
    state.SkipWithError("the probe is not shown");
    return;
  }
  double plain = 0, probed = 0;
  int step = 0;
  for (auto _ : state) {
    plain += frame(0, off);
    const double seconds = frame(MK_SHIFT, CPoint(on.x + (step++ & 1), on.y));
    probed += seconds;
    state.SetIterationTime(seconds);
  }
  const auto count = static_cast<double>(state.iterations());
  state.counters["x_plain"] = probed / plain;
  state.counters["extra_ms"] = 1e3 * (probed - plain) / count;
}
void ProbeCases(benchmark::internal::Benchmark* b) {
  for (SurfaceView view : {SurfaceView::kGaussian, SurfaceView::kRadius}) {
    b->Args({static_cast<int>(view), 1000});
  }
  b->Unit(benchmark::kMillisecond)->UseManualTime();
}
BENCHMARK(BM_PaintWithProbe)->Apply(ProbeCases);
