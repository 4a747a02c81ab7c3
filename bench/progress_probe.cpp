// A timed probe of long work in the real window, run by hand:
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench/progress_probe [COUNT] [SECONDS]
//
// The editor samples the surface at COUNT by COUNT (4096), File > Export
// Surface writes it as OBJ to a folder of its own, and while the export runs
// the probe asks the view for a repaint every 20 ms and counts the paints
// that happen. After SECONDS (3) it presses the progress window's Cancel and
// measures how long until the command has returned and the window takes
// input again. It prints the paints a second during the export, the time
// from Cancel to a responsive window, and whether the old file survived.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/resources.h"
#include "app/veskel.h"
#include "editor/resource_ids.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "platform/backend.h"
#include "platform/frame_wnd.h"
#include "platform/qt/qt_platform.h"
#include "platform/resources.h"

CVeskelApp theApp;

namespace {

// Counts the paints a widget gets.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 4096;
  const double cancelAfter = argc > 2 ? std::atof(argv[2]) : 3.0;
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  QApplication application(argc, argv);
  QTemporaryDir folder;
  const std::string target = QDir(folder.path()).filePath("surface.obj").toStdString();
  std::ofstream(target) << "an earlier export";

  AfxSetResources(&VeskelResources());
  std::unique_ptr<Backend> backend = CreateQtBackend();
  AfxSetBackend(backend.get());
  theApp.m_pszAppName = "Veskel";
  if (!theApp.InitInstance()) return 1;
  auto* frame = dynamic_cast<CFrameWnd*>(theApp.m_pMainWnd);
  QMainWindow* window = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible()) window = main;
  }
  if (frame == nullptr || window == nullptr) return 1;
  QWidget* view = window->centralWidget();

  ResampleSurface(GetEditorState(), count, count);
  std::printf("surface of %d by %d points\n", count, count);

  PaintCounter counter;
  view->installEventFilter(&counter);
  QTimer repaint;
  repaint.setInterval(20);
  QObject::connect(&repaint, &QTimer::timeout, view, [view] { view->update(); });

  QElapsedTimer clock;
  qint64 exportStarted = -1, cancelled = -1, returned = -1;
  int paintsAtStart = 0, paintsAtCancel = 0;
  bool answered = false;
  QTimer watcher;
  watcher.setInterval(5);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // Answered from a slot of its own: Qt's question about replacing the
    // file runs a loop inside accept(), and this timer does not fire again
    // while its own slot runs.
    if (auto* files = qobject_cast<QFileDialog*>(modal); files != nullptr && !answered) {
      answered = true;
      QTimer::singleShot(0, files, [&, files] {
        files->selectFile(QString::fromStdString(target));
        exportStarted = clock.elapsed();
        paintsAtStart = counter.paints;
        repaint.start();
        static_cast<QDialog*>(files)->accept();
      });
      return;
    }
    // Qt asks before it replaces the earlier export: yes.
    if (auto* box = qobject_cast<QDialog*>(modal); box != nullptr && modal->inherits("QMessageBox")) {
      for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
        if (b->text().contains("Yes")) {
          QTimer::singleShot(0, b, [b] { b->click(); });
          return;
        }
      }
    }
    auto* progress = qobject_cast<QProgressDialog*>(modal);
    if (progress != nullptr && cancelled < 0 && exportStarted >= 0 &&
        clock.elapsed() - exportStarted >= static_cast<qint64>(cancelAfter * 1000)) {
      paintsAtCancel = counter.paints;
      cancelled = clock.elapsed();
      if (auto* button = progress->findChild<QPushButton*>()) button->click();
    }
  });
  clock.start();
  watcher.start();
  QTimer::singleShot(0, [&] {
    frame->RunCommand(ID_FILE_EXPORT);
    returned = clock.elapsed();
    QApplication::quit();
  });
  QApplication::exec();
  repaint.stop();
  watcher.stop();

  if (exportStarted < 0 || returned < 0) {
    std::printf("the export did not run\n");
    return 1;
  }
  const qint64 end = cancelled >= 0 ? cancelled : returned;
  const int paints = (cancelled >= 0 ? paintsAtCancel : counter.paints) - paintsAtStart;
  const double seconds = static_cast<double>(end - exportStarted) / 1000.0;
  std::printf("export ran %.2f s: %d paints, %.1f a second\n", seconds, paints, paints / seconds);
  if (cancelled >= 0) {
    std::printf("from Cancel to a window that takes input again: %lld ms\n",
                static_cast<long long>(returned - cancelled));
  } else {
    std::printf("the export finished before Cancel was due\n");
  }
  std::printf("the earlier export %s\n",
              Contents(target) == "an earlier export" ? "is untouched" : "was replaced");
  theApp.ExitInstance();
  AfxSetBackend(nullptr);
  return 0;
}
