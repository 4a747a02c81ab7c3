/*
 * Answers class questions by walking linked class records, and holds the diagnostics for dumps,
 * assertions and traces.
 */
#include "platform/object.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

// Written out by hand, because the IMPLEMENT macros need a base class.
const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  // Starts at the class itself, so a class counts as derived from itself; the root's null base
  // ends the walk.
  for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
    if (c == base) return true;
  }
  return false;
}

void CObject::Dump(CDumpContext& dc) const {
  dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this)
     << "\n";
}

void AfxAssertFailed(bool ok, const char* expression, const char* file, int line) {
  if (ok) return;
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, expression);
  std::abort();
}

void AfxTrace(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
}
