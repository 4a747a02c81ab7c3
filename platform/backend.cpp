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
