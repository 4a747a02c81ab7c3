#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>

namespace {
Backend* g_backend = nullptr;
}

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
  return DoMessageBox(owner, text, caption, type);
}

std::optional<std::string> Backend::RunFileDialog(CWnd* owner, FileDialogRequest& request) {
  const ModalScope scope(*this);
  return DoFileDialog(owner, request);
}
