#pragma once
// Long work that shows how far it has come and can be stopped.
//
// The interface makes a WorkProgress with the work's size in units of its
// own choosing, hands it to the work (a WorkScope on the thread that does
// it), reads Fraction() now and then, and calls Cancel() when the user asks.
// The work reports the units it has done (ReportWork) and stops at the next
// place that looks (CheckCancelled, and every band of ForEachRowBand) by
// throwing WorkCancelled, which the interface catches.
//
// Every call may come from any thread at any time; Cancel() may also come
// from a signal handler.

#include <atomic>
#include <cstdint>
#include <exception>

class WorkProgress {
 public:
  explicit WorkProgress(std::uint64_t total = 0) : total_(total) {}
  WorkProgress(const WorkProgress&) = delete;
  WorkProgress& operator=(const WorkProgress&) = delete;

  void SetTotal(std::uint64_t total) { total_.store(total, std::memory_order_relaxed); }
  void Add(std::uint64_t units) {
    done_.fetch_add(units, std::memory_order_relaxed);
    if (cancelAt_.load(std::memory_order_relaxed) > 0.0 &&
        Fraction() >= cancelAt_.load(std::memory_order_relaxed)) {
      Cancel();
    }
  }
  // How far the work has come, 0 to 1: never more, whatever was reported.
  double Fraction() const;

  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
  // Cancels the work as soon as it has come as far as `fraction` (at once
  // when it has already): a Cancel pressed part way at an exact point, which
  // a test cannot time from outside when the work may be done within a
  // millisecond.
  void CancelOnceAt(double fraction) {
    cancelAt_.store(fraction, std::memory_order_relaxed);
    if (Fraction() >= fraction) Cancel();
  }

 private:
  std::atomic<std::uint64_t> total_;
  std::atomic<std::uint64_t> done_{0};
  std::atomic<bool> cancelled_{false};
  std::atomic<double> cancelAt_{0.0};
  static_assert(std::atomic<bool>::is_always_lock_free, "Cancel() must be safe in a signal handler");
};

// What cancelled work throws.
struct WorkCancelled : std::exception {
  const char* what() const noexcept override { return "the work was cancelled"; }
};

// Makes `progress` the work this thread reports to, for as long as the scope
// lives (the one before comes back after).
class WorkScope {
 public:
  explicit WorkScope(WorkProgress* progress);
  ~WorkScope();
  WorkScope(const WorkScope&) = delete;
  WorkScope& operator=(const WorkScope&) = delete;

 private:
  WorkProgress* previous_;
};

// The work this thread reports to; null when none.
WorkProgress* CurrentWork();
// Adds `units` to the current work, if any.
void ReportWork(std::uint64_t units);
// Throws WorkCancelled when the current work has been cancelled.
void CheckCancelled();
