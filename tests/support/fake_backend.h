#pragma once
// A window system without a display, for tests: windows that count their
// repaint requests, dialogs and message boxes that follow a script, settings
// in memory.

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/dialog.h"
#include "base/notice.h"

class FakeWindowPeer : public WindowPeer {
 public:
  explicit FakeWindowPeer(CRect area = CRect(0, 0, 800, 600)) : client(area) {}

  void Invalidate(bool erase) override {
    ++invalidations;
    if (erase) ++erasingInvalidations;
    if (onInvalidate) onInvalidate();
  }
  CRect ClientRect() const override { return client; }
  void Show(int command) override { visible = command != SW_HIDE; }
  void SetText(std::string_view text) override { title = text; }
  void DefaultProc(const MSG& msg) override { defaults.push_back(msg.message); }
  void SetCursorShape(CursorShape shape) override { cursor = shape; }

  CRect client;
  int invalidations = 0;
  int erasingInvalidations = 0;
  std::vector<UINT> defaults;  // the messages handed to the default processing
  std::string title;
  bool visible = false;
  std::function<void()> onInvalidate;  // runs at each repaint request
  CursorShape cursor = CursorShape::Arrow;
};

// A running dialog as a script sees it.
class FakeDialog : public DialogPeer {
 public:
  explicit FakeDialog(CDialog& dialog) : dialog_(dialog) {}

  std::string GetItemText(int id) const override {
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
  }
  void SetItemText(int id, std::string_view text) override { texts[id] = text; }
  void FocusItem(int id) override { focused = id; }
  bool IsItemChecked(int id) const override {
    auto it = checked.find(id);
    return it != checked.end() && it->second;
  }
  void CheckItem(int id, bool on) override { checked[id] = on; }
  void End(int code) override { result = code; }

  // What the user does.
  void Type(int id, std::string text) { texts[id] = std::move(text); }
  // Chooses radio button `id`, and none of the others the dialog has.
  void Choose(int id) {
    for (auto& [other, on] : checked) on = false;
    checked[id] = true;
  }
  void Press(int id) {
    MSG command;
    command.message = WM_COMMAND;
    command.wParam = static_cast<UINT>(id);
    dialog_.SendMessage(command);
  }
  CDialog& Dialog() { return dialog_; }

  std::map<int, std::string> texts;
  std::map<int, bool> checked;  // radio buttons
  int focused = -1;
  std::optional<int> result;

 private:
  CDialog& dialog_;
};

class FakeStatusBar : public StatusBarPeer {
 public:
  bool SetPanes(const std::vector<std::string>& t) override {
    texts = t;
    enabled.assign(t.size(), true);
    return true;
  }
  void SetPaneText(int pane, std::string_view text) override {
    if (pane >= 0 && static_cast<std::size_t>(pane) < texts.size()) {
      texts[static_cast<std::size_t>(pane)] = text;
    }
  }
  void EnablePane(int pane, bool on) override {
    if (pane >= 0 && static_cast<std::size_t>(pane) < enabled.size()) {
      enabled[static_cast<std::size_t>(pane)] = on;
    }
  }
  void Show(bool v) override { visible = v; }
  bool IsVisible() const override { return visible; }

  std::vector<std::string> texts;
  std::vector<bool> enabled;
  bool visible = true;
};

struct ShownMessage {
  std::string caption;
  std::string text;
  UINT type;
};

class FakeBackend : public Backend {
 public:
  using DialogScript = std::function<void(FakeDialog&)>;

  // Installs itself, and records the owner-less notices of plain code with
  // the message boxes, as the real window system shows both.
  FakeBackend() {
    AfxSetBackend(this);
    previousHandler_ = SetMessageBoxHandler([this](std::string_view caption, std::string_view text) {
      messages.push_back({std::string(caption), std::string(text), 0});
    });
  }
  ~FakeBackend() override {
    SetMessageBoxHandler(std::move(previousHandler_));
    AfxSetBackend(nullptr);
  }

  std::unique_ptr<WindowPeer> CreateFrame(CFrameWnd&, UINT resourceId) override {
    frameResources.push_back(resourceId);
    auto peer = std::make_unique<FakeWindowPeer>(CRect(0, 0, 800, 600));
    lastFrame = peer.get();
    return peer;
  }
  std::unique_ptr<WindowPeer> CreateView(CWnd&, CWnd&) override {
    auto peer = std::make_unique<FakeWindowPeer>(viewClient);
    lastView = peer.get();
    return peer;
  }
  std::unique_ptr<StatusBarPeer> CreateStatusBar(CStatusBar&, CFrameWnd&) override {
    if (failStatusBar) return nullptr;
    auto bar = std::make_unique<FakeStatusBar>();
    lastStatusBar = bar.get();
    return bar;
  }

  // Runs the next script; a script that leaves the dialog open fails the test.
  int DoModalDialog(CDialog& dialog) override;

  int DoMessageBox(CWnd*, std::string_view text, std::string_view caption, UINT type) override {
    messages.push_back({std::string(caption), std::string(text), type});
    if (answers.empty()) return 1;  // IDOK
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }

  // The next scripted choice (and filter, when one is scripted), with the
  // suffix of the filter or the request's default suffix added to a name that
  // has none, as the real dialog does.
  std::optional<std::string> DoFileDialog(CWnd*, FileDialogRequest& request) override;

  std::unique_ptr<Profile> OpenProfile(std::string_view company,
                                       std::string_view application) override;

  // Long work: cancelled once it has come as far as the next of cancelAt
  // says (0 at once), by its own report, armed before it starts; it runs to
  // its end when none is left.
  void BeforeWork(WorkProgress& progress) override {
    if (cancelAt.empty()) return;
    progress.CancelOnceAt(cancelAt.front());
    cancelAt.pop_front();
  }
  // Noted, and waited for.
  void WaitWithProgress(CWnd*, std::string_view title, WorkProgress&, const std::atomic<bool>& done) override {
    progressWindows.emplace_back(title);
    while (!done.load(std::memory_order_acquire)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  std::optional<LockKeys> GetLockKeys() const override {
    ++lockKeyReads;
    return lockKeys;
  }

  int Run() override { return 0; }
  void Quit(int code) override { quitCodes.push_back(code); }

  void BeginWaitCursor() override {
    ++waitCursorDepth;
    ++waitCursorsShown;
  }
  void EndWaitCursor() override { --waitCursorDepth; }

  // Scripted answers, used in order.
  std::deque<DialogScript> dialogScripts;
  std::deque<int> answers;                         // message boxes; IDOK when none is left
  std::deque<std::optional<std::string>> fileChoices;  // file dialogs; cancelled when none is left
  std::deque<int> filterChoices;                   // their filters; as shown first when none is left
  std::deque<double> cancelAt;                     // long work: the fraction at which Cancel is pressed

  // What the program did.
  std::vector<UINT> dialogsRun;  // template ids
  std::vector<ShownMessage> messages;
  std::vector<FileDialogRequest> fileDialogs;
  std::vector<std::string> progressWindows;  // titles of long work
  std::vector<int> quitCodes;
  std::vector<UINT> frameResources;
  int waitCursorDepth = 0;   // the busy cursor shows while above 0
  int waitCursorsShown = 0;  // times it was asked for

  // Settings, "company/application/section/entry" to value.
  std::map<std::string, std::string> settings;

  CRect viewClient{0, 0, 800, 600};
  std::optional<LockKeys> lockKeys = LockKeys{};  // nothing: the system cannot tell them
  mutable int lockKeyReads = 0;  // each one a wait for a real window system
  bool failStatusBar = false;
  FakeWindowPeer* lastFrame = nullptr;
  FakeWindowPeer* lastView = nullptr;
  FakeStatusBar* lastStatusBar = nullptr;

 private:
  MessageBoxHandler previousHandler_;
};
