#pragma once
// What the framework asks of the window system. The application runs on the
// Qt implementation; tests install one of their own, which needs no display.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/work_progress.h"
#include "platform/wnd.h"

class CDialog;
class CFrameWnd;
class CStatusBar;

// Persistent settings: sections of named string values.
class Profile {
 public:
  virtual ~Profile() = default;
  virtual std::optional<std::string> Read(std::string_view section, std::string_view entry) = 0;
  virtual void Write(std::string_view section, std::string_view entry, std::string_view value) = 0;
  virtual void Remove(std::string_view section, std::string_view entry) = 0;
};

// The native side of a modal dialog while it runs.
class DialogPeer {
 public:
  virtual ~DialogPeer() = default;
  virtual std::string GetItemText(int id) const = 0;
  virtual void SetItemText(int id, std::string_view text) = 0;
  // Moves the focus to control `id` and selects its whole text.
  virtual void FocusItem(int id) = 0;
  // Radio buttons: whether control `id` is chosen; choosing one leaves the
  // others of its group unchosen.
  virtual bool IsItemChecked(int id) const = 0;
  virtual void CheckItem(int id, bool checked) = 0;
  // Ends the modal loop; DoModal returns `result`.
  virtual void End(int result) = 0;
};

// The native side of a status bar: its panes, left to right.
class StatusBarPeer {
 public:
  virtual ~StatusBarPeer() = default;
  // Pane 0 of the framework's layout stretches; the others fit their text.
  virtual bool SetPanes(const std::vector<std::string>& texts) = 0;
  virtual void SetPaneText(int pane, std::string_view text) = 0;
  // A disabled indicator pane shows no text.
  virtual void EnablePane(int pane, bool enabled) = 0;
  virtual void Show(bool visible) = 0;
  virtual bool IsVisible() const = 0;
};

struct FileDialogRequest {
  bool open = true;  // Open, or Save As
  std::string title;
  // Added to a chosen name that has no suffix (".off"), before the dialog
  // asks whether to replace an existing file.
  std::string defaultExtension;
  std::string folder;    // where the dialog starts; empty for the system's choice
  std::string fileName;  // initial name, or a whole path that also gives the folder
  UINT flags = 0;
  // Pairs of description and patterns ("OFF files (*.off)", "*.off"); empty
  // for all files. In a Save As dialog a name typed without a suffix gets
  // that of the filter chosen, or else defaultExtension.
  std::vector<std::pair<std::string, std::string>> filters;
  int filterIndex = 0;  // the filter shown first; the dialog sets the one chosen
};

struct LockKeys {
  bool caps = false;
  bool num = false;
  bool scroll = false;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // A top-level frame window with the menu, accelerators and icon of
  // resource `resourceId`. Its WM_CREATE is sent by the caller.
  virtual std::unique_ptr<WindowPeer> CreateFrame(CFrameWnd& frame, UINT resourceId) = 0;
  // A child window filling the client area of `parent`.
  virtual std::unique_ptr<WindowPeer> CreateView(CWnd& view, CWnd& parent) = 0;
  // A status bar along the bottom of `frame`; null when it cannot be made.
  virtual std::unique_ptr<StatusBarPeer> CreateStatusBar(CStatusBar& bar, CFrameWnd& frame) = 0;

  // The modal windows. Each runs its own event loop until the user closes it;
  // while any of them runs, InModalLoop() is true and the frame neither runs
  // commands nor closes (see CFrameWnd), so nothing a running dialog or its
  // caller still uses is destroyed under it.
  //
  // Runs `dialog` from its template; returns the code it ended with.
  int RunModalDialog(CDialog& dialog);
  // A modal message box over `owner` (the main window when null); `type`
  // holds the MB_ flags. A box always shows an icon: the one `type` names,
  // else the question mark on a box that asks (Yes, No, Cancel) and the
  // exclamation mark on any other. Returns the button chosen.
  int MessageBox(CWnd* owner, std::string_view text, std::string_view caption, UINT type);
  // The Open or Save As dialog; the chosen path, or nothing when cancelled.
  std::optional<std::string> RunFileDialog(CWnd* owner, FileDialogRequest& request);
  bool InModalLoop() const { return modalDepth_ > 0; }

  // Long work: runs `work` on a thread of its own, reporting to `progress`
  // (base/work_progress.h), and returns once it has returned or thrown; what
  // it threw is thrown again here. Meanwhile the window system keeps the
  // windows painted but lets no input reach them; from ProgressDelay() on, a
  // window titled `title` shows how far the work has come, with a Cancel
  // button that cancels `progress`. A modal loop like the three above.
  // `work` must not touch what the windows paint from, except to read it.
  void RunWithProgress(CWnd* owner, std::string_view title, WorkProgress& progress,
                       const std::function<void()>& work);
  // How long work runs before its progress shows, in milliseconds.
  int ProgressDelay() const { return progressDelay_; }
  void SetProgressDelay(int milliseconds) { progressDelay_ = milliseconds; }

  // The settings of `application` under `company`.
  virtual std::unique_ptr<Profile> OpenProfile(std::string_view company,
                                               std::string_view application) = 0;
  // The lock keys' states; nothing where the window system cannot tell them,
  // and the status bar then shows no panes for them.
  virtual std::optional<LockKeys> GetLockKeys() const { return std::nullopt; }

  // The busy cursor over the program's windows while a long command runs;
  // calls nest, and the cursor goes back when every begin has its end.
  virtual void BeginWaitCursor() {}
  virtual void EndWaitCursor() {}

  // Runs the message loop until Quit; returns Quit's code.
  virtual int Run() = 0;
  virtual void Quit(int code) = 0;

 protected:
  // The window system's side of the three modal windows above.
  virtual int DoModalDialog(CDialog& dialog) = 0;
  virtual int DoMessageBox(CWnd* owner, std::string_view text, std::string_view caption,
                           UINT type) = 0;
  virtual std::optional<std::string> DoFileDialog(CWnd* owner, FileDialogRequest& request) = 0;
  // Keeps the windows alive, and shows the progress, until `done` is set
  // (by the work's thread, once the work has ended).
  virtual void WaitWithProgress(CWnd* owner, std::string_view title, WorkProgress& progress,
                                const std::atomic<bool>& done) = 0;
  // Called with the work's progress before the work starts: a back end
  // without a user (the tests') arms it there to be cancelled at an exact
  // point, which a look from WaitWithProgress could only catch by chance.
  virtual void BeforeWork(WorkProgress&) {}

 protected:
  // Marks a modal loop of the window system's own (an owner-less notice, say)
  // for as long as it lives.
  class ModalScope {
   public:
    explicit ModalScope(Backend& backend) : depth_(backend.modalDepth_) { ++depth_; }
    ~ModalScope() { --depth_; }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

   private:
    int& depth_;
  };

 private:
  int modalDepth_ = 0;
  int progressDelay_ = 500;
};

// MessageBox types and icons.
inline constexpr UINT MB_TYPEMASK = 0x0F;  // the buttons
inline constexpr UINT MB_ICONMASK = 0xF0;  // the icon
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;

// File dialog flags.
inline constexpr UINT OFN_OVERWRITEPROMPT = 0x2;
inline constexpr UINT OFN_HIDEREADONLY = 0x4;

void AfxSetBackend(Backend* backend);
Backend& AfxGetBackend();
