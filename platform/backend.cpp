/*
 * Holds the one installed backend and wraps its window-system calls, so that a dialog, message
 * box, file dialog or progress wait counts as a modal loop for exactly as long as it runs. The
 * backend pointer is borrowed: its owner keeps it alive and installs it before the first
 * AfxGetBackend, which otherwise aborts the program.
 */
#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <thread>

namespace {

Backend* g_backend = nullptr;

UINT WithIcon(UINT type) {
  if ((type & MB_ICONMASK) != 0) return type;
  // Without icon bits MB_YESNOCANCEL (0x3) becomes 0x23, and MB_OK (0x0) becomes 0x30.
  return type | ((type & MB_TYPEMASK) == MB_YESNOCANCEL ? MB_ICONQUESTION : MB_ICONEXCLAMATION);
}

}  // namespace

void AfxSetBackend(Backend* backend) { g_backend = backend; }

Backend& AfxGetBackend() {
  if (g_backend == nullptr) {
    std::fprintf(stderr, "No window system backend is installed.\n");
    std::abort();
  }
  return *g_backend;
}

int Backend::RunModalDialog(CDialog& dialog) {
  const ModalScope scope(*this);
  return DoModalDialog(dialog);
}

int Backend::MessageBox(CWnd* owner, std::string_view text, std::string_view caption, UINT type) {
  const ModalScope scope(*this);
  return DoMessageBox(owner, text, caption, WithIcon(type));
}

std::optional<std::string> Backend::RunFileDialog(CWnd* owner, FileDialogRequest& request) {
  const ModalScope scope(*this);
  return DoFileDialog(owner, request);
}

void Backend::RunWithProgress(CWnd* owner, std::string_view title, WorkProgress& progress,
                              const std::function<void()>& work) {
  const ModalScope scope(*this);
  std::atomic<bool> done{false};
  std::exception_ptr failure;
  auto run = [&] {
    const WorkScope reporting(&progress);
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    done.store(true, std::memory_order_release);
  };
  BeforeWork(progress);
  {
    // Leaving this block joins the worker, even when the wait throws, so the locals it captured by
    // reference outlive it and `failure` is read only after it has ended.
    std::jthread worker;
    try {
      worker = std::jthread(run);
    } catch (const std::system_error&) {
      run();  // no thread to be had: the work runs here, the windows wait
    }
    if (worker.joinable()) WaitWithProgress(owner, title, progress, done);
  }
  if (failure) std::rethrow_exception(failure);
}
