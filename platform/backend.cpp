#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>

namespace {

Backend* g_backend = nullptr;

UINT WithIcon(UINT type) {
  if ((type & MB_ICONMASK) != 0) return type;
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
