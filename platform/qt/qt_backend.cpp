// The window system on Qt 6 Widgets.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include "platform/afxres.h"
#include "platform/dialog.h"
#include "platform/frame_wnd.h"
#include "base/notice.h"
#include "platform/profile_file.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/frame_peer.h"
#include "platform/qt/lock_keys.h"
#include "platform/qt/status_bar_widget.h"
#include "platform/qt/view_peer.h"
#include "platform/qt/qt_platform.h"
#include "platform/status_bar.h"
#include "platform/win_app.h"

namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// File names are bytes, which need not be text in any encoding: they cross
// into Qt and back through the local 8-bit encoding, as Qt's own file-name
// functions take them, never through a text conversion.
QString FileNameToQString(const std::string& name) {
  return QFile::decodeName(QByteArray::fromRawData(name.data(), static_cast<qsizetype>(name.size())));
}
std::string FileNameFromQString(const QString& name) { return QFile::encodeName(name).toStdString(); }

QWidget* WidgetOf(const CWnd* wnd) {
  if (wnd == nullptr) return nullptr;
  return dynamic_cast<QWidget*>(wnd->GetPeer());
}

// The window a dialog belongs to, and is centred on: the one asked for (a
// running dialog included); else the modal window running, so that a notice
// raised under it stays above it; else the main window.
QWidget* OwnerWidget(CWnd* owner) {
  if (QWidget* w = WidgetOf(owner)) return w->window();
  if (auto* dialog = dynamic_cast<CDialog*>(owner)) {
    if (auto* w = dynamic_cast<QWidget*>(dialog->GetDialogPeer())) return w;
  }
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return WidgetOf(AfxGetMainWnd());
}

// The settings in the file ProfileFilesFor names, taken over from the place
// earlier versions kept them in on first use.
class SettingsProfile : public Profile {
 public:
  SettingsProfile(std::string_view company, std::string_view application)
      : settings_(FilePath(company, application), QSettings::IniFormat) {}

  std::optional<std::string> Read(std::string_view section, std::string_view entry) override {
    const QVariant value = settings_.value(Key(section, entry));
    if (!value.isValid()) return std::nullopt;
    if (value.typeId() == QMetaType::QByteArray) return value.toByteArray().toStdString();
    return value.toString().toStdString();
  }
  // Text is kept as text; bytes that are not UTF-8 (a file's name, say) as
  // bytes, which a text conversion would turn into other characters.
  void Write(std::string_view section, std::string_view entry, std::string_view value) override {
    const QByteArray bytes(value.data(), static_cast<qsizetype>(value.size()));
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes) {
      settings_.setValue(Key(section, entry), text);
    } else {
      settings_.setValue(Key(section, entry), bytes);
    }
    settings_.sync();
  }
  void Remove(std::string_view section, std::string_view entry) override {
    settings_.remove(Key(section, entry));
    settings_.sync();
  }

 private:
  static QString FilePath(std::string_view company, std::string_view application) {
    const auto configHome =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
    const std::filesystem::path file =
        AdoptLegacyProfile(ProfileFilesFor(configHome, company, application));
    return QString::fromStdString(file.string());
  }
  static QString Key(std::string_view section, std::string_view entry) {
    return ToQString(section) + "/" + ToQString(entry);
  }
  QSettings settings_;
};

// A modal window of ours, on the heap and watched while it runs: a Qt parent
// deletes its children, and a window on the stack must never be one of them.
template <class Window>
class Watched {
 public:
  explicit Watched(Window* window) : window_(window) {}
  ~Watched() { delete window_.data(); }
  Watched(const Watched&) = delete;
  Watched& operator=(const Watched&) = delete;

  Window* operator->() const { return window_.data(); }
  Window* get() const { return window_.data(); }
  // The window's own loop; one that went before the loop ended counts as
  // cancelled, and is not touched again.
  int Exec() {
    const int result = window_->exec();
    return window_.isNull() ? QDialog::Rejected : result;
  }

 private:
  QPointer<Window> window_;
};

int ShowMessageBoxFor(QWidget* parent, std::string_view text, std::string_view caption, UINT type) {
  Watched<QMessageBox> box(new QMessageBox(parent));
  box->setWindowTitle(ToQString(caption));
  box->setText(ToQString(text));
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: box->setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box->setIcon(QMessageBox::Question); break;
    default: box->setIcon(QMessageBox::Warning); break;
  }
  switch (type & MB_TYPEMASK) {
    case MB_YESNOCANCEL:
      box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box->setEscapeButton(QMessageBox::Cancel);
      break;
    case MB_YESNO:
      box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box->setEscapeButton(QMessageBox::No);
      break;
    default:
      box->setStandardButtons(QMessageBox::Ok);
      break;
  }
  switch (box.Exec()) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: return IDOK;
  }
}

class QtBackend : public Backend {
 public:
  QtBackend() {
    // Plain code reports refusals: over the main window, as any other box.
    previousHandler_ = SetMessageBoxHandler([this](std::string_view caption, std::string_view text) {
      MessageBox(nullptr, text, caption, MB_OK | MB_ICONEXCLAMATION);
    });
  }
  ~QtBackend() override { SetMessageBoxHandler(std::move(previousHandler_)); }

  std::unique_ptr<WindowPeer> CreateFrame(CFrameWnd& frame, UINT resourceId) override {
    return std::make_unique<FramePeer>(frame, resourceId);
  }

  std::unique_ptr<WindowPeer> CreateView(CWnd& view, CWnd& parent) override {
    auto* frame = dynamic_cast<QMainWindow*>(parent.GetPeer());
    auto peer = std::make_unique<ViewPeer>(view, frame);
    if (frame) frame->setCentralWidget(peer.get());
    return peer;
  }

  std::unique_ptr<StatusBarPeer> CreateStatusBar(CStatusBar&, CFrameWnd& frame) override {
    auto* window = dynamic_cast<QMainWindow*>(frame.GetPeer());
    if (window == nullptr) return nullptr;
    auto bar = std::make_unique<StatusBarWidget>(window);
    window->setStatusBar(bar.get());
    return bar;
  }

  int DoModalDialog(CDialog& dialog) override {
    const auto& dialogs = AfxGetResources().dialogs;
    auto t = dialogs.find(dialog.GetTemplateId());
    if (t == dialogs.end()) return -1;
    Watched<DialogWindow> window(
        new DialogWindow(dialog, t->second, OwnerWidget(dialog.GetParentWnd())));
    dialog.SetDialogPeer(window.get());
    dialog.OnInitDialog();
    const int result = window.Exec();
    dialog.SetDialogPeer(nullptr);
    return result;
  }

  int DoMessageBox(CWnd* owner, std::string_view text, std::string_view caption, UINT type) override {
    return ShowMessageBoxFor(OwnerWidget(owner), text, caption, type);
  }

  std::optional<std::string> DoFileDialog(CWnd* owner, FileDialogRequest& r) override {
    Watched<QFileDialog> dialog(new QFileDialog(OwnerWidget(owner), ToQString(r.title)));
    // The same dialog on every desktop, and one that tests can drive.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog->setFileMode(r.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!r.open && !(r.flags & OFN_OVERWRITEPROMPT)) {
      dialog->setOption(QFileDialog::DontConfirmOverwrite);
    }
    QStringList filters;
    QStringList suffixes;  // of each filter: what a Save As adds to a bare name
    const QString fallback = ToQString(r.defaultExtension).remove(QRegularExpression("^\\."));
    for (const auto& [description, patterns] : r.filters) {
      QString p = ToQString(patterns);
      p.replace(';', ' ');
      if (p == "*.*") p = "*";
      // A description that already names its patterns, "OFF files (*.off)",
      // keeps its words; Qt reads the patterns from the last parentheses.
      QString d = ToQString(description);
      if (d.endsWith(')')) d = d.left(d.lastIndexOf('(')).trimmed();
      filters << d + " (" + p + ")";
      // "*.step *.stp" gives a bare name the first of its suffixes.
      const QString first = p.section(' ', 0, 0);
      suffixes << (first.startsWith("*.") ? first.mid(2) : fallback);
    }
    if (!filters.isEmpty()) dialog->setNameFilters(filters);
    // Qt adds the suffix before it asks about overwriting, so the question
    // names the file that would really be replaced.
    const auto useFilter = [&dialog, &filters, &suffixes, &fallback](const QString& filter) {
      const qsizetype at = filters.indexOf(filter);
      dialog->setDefaultSuffix(at >= 0 ? suffixes[at] : fallback);
    };
    if (!r.open) {
      QObject::connect(dialog.get(), &QFileDialog::filterSelected, dialog.get(), useFilter);
    }
    if (r.filterIndex > 0 && r.filterIndex < filters.size()) dialog->selectNameFilter(filters[r.filterIndex]);
    if (!r.open) useFilter(dialog->selectedNameFilter());
    if (!r.folder.empty()) dialog->setDirectory(FileNameToQString(r.folder));
    if (!r.fileName.empty()) dialog->selectFile(FileNameToQString(r.fileName));
    if (dialog.Exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    r.filterIndex = static_cast<int>(std::max<qsizetype>(0, filters.indexOf(dialog->selectedNameFilter())));
    return FileNameFromQString(dialog->selectedFiles().front());
  }

  void WaitWithProgress(CWnd* owner, std::string_view title, WorkProgress& progress,
                        const std::atomic<bool>& done) override {
    QElapsedTimer clock;
    clock.start();
    // Until the progress shows, the busy cursor says why clicks do nothing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool busyCursor = true;
    QEventLoop loop;
    std::unique_ptr<Watched<QProgressDialog>> dialog;
    bool cancelled = false;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
      const bool due = dialog == nullptr && clock.elapsed() >= ProgressDelay();
      if (done.load(std::memory_order_acquire) || due) {
        loop.quit();
      } else if (dialog != nullptr && dialog->get() != nullptr) {
        (*dialog)->setValue(static_cast<int>(progress.Fraction() * 1000.0));
      }
    });
    tick.start();
    while (!done.load(std::memory_order_acquire)) {
      if (dialog == nullptr && clock.elapsed() >= ProgressDelay()) {
        dialog = std::make_unique<Watched<QProgressDialog>>(
            new QProgressDialog(ToQString(title), "Cancel", 0, 1000, OwnerWidget(owner)));
        QProgressDialog* d = dialog->get();
        d->setWindowTitle(ToQString(title));
        d->setWindowModality(Qt::WindowModal);
        d->setMinimumDuration(0);
        d->setAutoReset(false);
        d->setAutoClose(false);
        // The Cancel button, Escape and the close box all cancel.
        const auto cancel = [&] {
          progress.Cancel();
          cancelled = true;
          loop.quit();
        };
        QObject::connect(d, &QProgressDialog::canceled, &loop, cancel);
        QObject::connect(d, &QDialog::rejected, &loop, cancel);
        d->setValue(static_cast<int>(progress.Fraction() * 1000.0));
        d->show();
        QApplication::restoreOverrideCursor();
        busyCursor = false;
      }
      // The windows are painted all along; input goes only to the progress
      // window while it shows, and to nothing once Cancel has been pressed,
      // so that nothing the work reads changes under it.
      const bool input = dialog != nullptr && dialog->get() != nullptr && !cancelled;
      loop.exec(input ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    tick.stop();
    if (busyCursor) QApplication::restoreOverrideCursor();
  }

  std::unique_ptr<Profile> OpenProfile(std::string_view company,
                                       std::string_view application) override {
    return std::make_unique<SettingsProfile>(company, application);
  }

  std::optional<LockKeys> GetLockKeys() const override { return ReadLockKeys(); }

  void BeginWaitCursor() override {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The command runs before the loop comes round again: the cursor must
    // reach the window system now.
    QApplication::sync();
  }
  void EndWaitCursor() override { QApplication::restoreOverrideCursor(); }

  int Run() override {
    running_ = true;
    const int code = QApplication::exec();
    running_ = false;
    return code;
  }

  // Outside the loop there is nothing to end; telling Qt anyway would make
  // every later modal dialog return at once.
  void Quit(int code) override {
    if (running_) QApplication::exit(code);
  }

 private:
  MessageBoxHandler previousHandler_;
  bool running_ = false;
};

}  // namespace

std::unique_ptr<Backend> CreateQtBackend() {
  QApplication::setQuitOnLastWindowClosed(false);
  return std::make_unique<QtBackend>();
}

namespace {

// Qt aborts when it finds no display; say so plainly instead.
bool HasDisplay(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-platform" || arg == "--platform" || arg.starts_with("-platform=") ||
        arg.starts_with("--platform=")) {
      return true;
    }
  }
  for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

int AfxWinMain(int argc, char** argv, const ResourceTable& resources) {
  if (!HasDisplay(argc, argv)) {
    std::fprintf(stderr, "%s: there is no display to open a window on (DISPLAY is not set).\n",
                 argc > 0 ? argv[0] : "veskel");
    return 1;
  }
  QApplication application(argc, argv);
  // Before any surface takes memory: see PrepareTextDrawing.
  PrepareTextDrawing();
  AfxSetResources(&resources);
  std::unique_ptr<Backend> backend = CreateQtBackend();
  AfxSetBackend(backend.get());

  int code = 1;
  if (CWinApp* app = AfxGetApp()) {
    if (app->m_pszAppName.empty()) app->m_pszAppName = AfxLoadString(AFX_IDS_APP_TITLE);
    QApplication::setApplicationName(QString::fromStdString(app->m_pszAppName));
    // Qt has taken its own options out of argv; what is left goes to the
    // program as the bytes it was given (a file name need not be UTF-8).
    app->SetCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    code = app->InitInstance() ? app->Run() : 1;
    const int exitCode = app->ExitInstance();
    if (code == 0) code = exitCode;
  }
  // Windows closed during the last events are deleted before Qt goes.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  AfxSetBackend(nullptr);
  return code;
}
