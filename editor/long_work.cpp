/*
 * Chooses by sample count alone whether the work runs in the caller or under the progress window,
 * which counts in units.
 */
#include "editor/long_work.h"

#include "base/work_progress.h"
#include "platform/backend.h"

void RunLongWork(CWnd* owner, const char* title, std::uint64_t samples, std::uint64_t units,
                 const std::function<void()>& work) {
  if (samples < kLongWorkFromSamples) {
    work();
    return;
  }
  WorkProgress progress(units);
  AfxGetBackend().RunWithProgress(owner, title, progress, work);
}
