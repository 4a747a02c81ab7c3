// The editor at growing surface resolutions: one paint of both meshes into an
// 800 by 600 image, one editing step (a key press that evaluates the whole
// surface), and the resolution command (rebuild and evaluate).
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench/editor_bench

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "editor/editor_state.h"
#include "editor/resource_ids.h"
#include "editor/veskel_view.h"
#include "geometry/grid.h"
#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/dialog.h"
#include "platform/image_canvas.h"
#include "platform/qt_platform.h"
#include "surface/bezier.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

class Client : public WindowPeer {
 public:
  void Invalidate(bool) override {}
  CRect ClientRect() const override { return CRect(0, 0, kWidth, kHeight); }
};

// Answers the resolution dialog with the counts it is given.
class Answers : public DialogPeer {
 public:
  std::string x, z;
  std::string GetItemText(int id) const override { return id == IDC_EDIT_X ? x : z; }
  void SetItemText(int, std::string_view) override {}
  void FocusItem(int) override {}
  void End(int) override {}
};

class BenchBackend : public Backend {
 public:
  Answers answers;
  std::unique_ptr<WindowPeer> CreateFrame(CFrameWnd&, UINT) override { return nullptr; }
  std::unique_ptr<WindowPeer> CreateView(CWnd&, CWnd&) override { return nullptr; }
  std::unique_ptr<StatusBarPeer> CreateStatusBar(CStatusBar&, CFrameWnd&) override { return nullptr; }
  int DoModalDialog(CDialog& dialog) override {
    dialog.SetDialogPeer(&answers);
    dialog.OnInitDialog();
    const bool ok = dialog.UpdateData(true);
    dialog.SetDialogPeer(nullptr);
    return ok ? IDOK : IDCANCEL;
  }
  int DoMessageBox(CWnd*, std::string_view, std::string_view, UINT) override { return IDOK; }
  std::optional<std::string> DoFileDialog(CWnd*, FileDialogRequest&) override { return {}; }
  std::unique_ptr<Profile> OpenProfile(std::string_view, std::string_view) override { return nullptr; }
  int Run() override { return 0; }
  void Quit(int) override {}
};

// A view with its model, on an 800 by 600 client area, with a curved net and
// the surface evaluated at n by n.
class Editor {
 public:
  explicit Editor(int n) {
    AfxSetBackend(&backend_);
    GetEditorState() = EditorState{};
    view_.reset(dynamic_cast<CVeskelView*>(RUNTIME_CLASS(CVeskelView)->CreateObject()));
    CREATESTRUCT cs;
    view_->CreatePeer(std::make_unique<Client>(), cs);
    EditorState& s = GetEditorState();
    for (int k : {5, 6, 9, 10}) {
      Vector3 p = s.controlMesh->GetVertices().GetPoint(k);
      p.y = 0.6f;
      s.controlMesh->GetVertices().SetPoint(k, p);
    }
    s.viewParams = Vector3(0.5f, 0.6f, -2.0f);
    ChangePoints(n, n);
    s.pointSelected = true;
    s.selectedIndex = 5;
  }
  ~Editor() {
    view_.reset();
    GetEditorState() = EditorState{};
    AfxSetBackend(nullptr);
  }

  void ChangePoints(int x, int z) {
    backend_.answers.x = std::to_string(x);
    backend_.answers.z = std::to_string(z);
    Send(WM_COMMAND, ID_VIEW_CHANGEPOINTS);
  }
  void Send(UINT message, UINT w) {
    MSG msg;
    msg.message = message;
    msg.wParam = w;
    view_->SendMessage(msg);
  }
  CVeskelView& View() { return *view_; }

 private:
  BenchBackend backend_;
  std::unique_ptr<CVeskelView> view_;
};

void Resolutions(benchmark::internal::Benchmark* b) {
  for (int n : {20, 200, 1000, 2000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_Paint(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  Editor editor(n);
  ImageCanvas canvas(kWidth, kHeight);
  for (auto _ : state) {
    canvas.Clear();
    editor.View().OnPaint(canvas.BeginPaint());
    canvas.Finish();
  }
  state.counters["faces"] = static_cast<double>((n - 1) * (n - 1) + 9);
}
BENCHMARK(BM_Paint)->Arg(20)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditingStep(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  Editor editor(n);
  bool up = true;
  for (auto _ : state) {
    editor.Send(WM_KEYDOWN, up ? VK_UP : VK_DOWN);
    up = !up;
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

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  GuiApplicationScope gui(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
