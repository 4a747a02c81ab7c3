/*
 * Keeps one current work pointer per thread, which WorkScope swaps in and puts back, and which
 * ReportWork and CheckCancelled consult, doing nothing when it is null.
 */
#include "base/work_progress.h"

#include <algorithm>

namespace {
thread_local WorkProgress* current = nullptr;
}  // namespace

double WorkProgress::Fraction() const {
  const std::uint64_t total = total_.load(std::memory_order_relaxed);
  if (total == 0) return 0.0;
  const std::uint64_t done = done_.load(std::memory_order_relaxed);
  return std::min(1.0, static_cast<double>(done) / static_cast<double>(total));
}

WorkScope::WorkScope(WorkProgress* progress) : previous_(current) { current = progress; }

// Nested scopes have to end in reverse order, or a stale pointer would be put back.
WorkScope::~WorkScope() { current = previous_; }

WorkProgress* CurrentWork() { return current; }

void ReportWork(std::uint64_t units) {
  if (current != nullptr) current->Add(units);
}

void CheckCancelled() {
  if (current != nullptr && current->Cancelled()) throw WorkCancelled();
}
