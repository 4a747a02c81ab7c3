/*
 * Checks how ForEachRowBand splits rows into bands and on which threads these run. Bands records
 * each call of the callback, and the tests compare the record with the expected coverage, band
 * count and thread.
 */
#include "platform/parallel_rows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs ForEachRowBand and notes which thread did which rows.
struct BandRun {
  std::vector<int> visits;  // per row
  std::set<std::thread::id> threads;
  int bands = 0;
};

BandRun Bands(std::size_t rows, std::size_t workPerRow, std::size_t minWork) {
  BandRun run;
  run.visits.assign(rows, 0);
  std::mutex lock;
  ForEachRowBand(rows, workPerRow, minWork, [&](std::size_t first, std::size_t end) {
    // Bands may run at the same time and all write to the one record, so each holds the lock
    // throughout.
    const std::lock_guard<std::mutex> hold(lock);
    ++run.bands;
    run.threads.insert(std::this_thread::get_id());
    // The end is exclusive. Counting visits shows a row done twice as 2, where a flag would hide
    // it.
    for (std::size_t i = first; i < end; ++i) ++run.visits[i];
  });
  return run;
}

TEST(ForEachRowBand, CoversEveryRowOnceAndSmallGridsStayOnTheCallingThread) {
  // hardware_concurrency may return 0 when the number is unknown.
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  struct Case {
    std::string name;
    std::size_t rows, workPerRow, minWork;
    std::size_t bands;  // expected
  };
  // 100 rows of 10 are 1000 units of work: short of a minimum of 1001, so one band, but enough for
  // two bands of 500.
  const Case cases[] = {
      {"no rows", 0, 10, 1, 0},
      {"too little work", 100, 10, 1001, 1},
      {"just enough for two", 100, 10, 500, std::min<std::size_t>(2, cores)},
      {"more cores than rows", 1, 1000000, 1, 1},
      {"plenty", 1001, 1000, 1, std::min<std::size_t>(1001, cores)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BandRun run = Bands(c.rows, c.workPerRow, c.minWork);
    EXPECT_EQ(run.visits, std::vector<int>(c.rows, 1));
    EXPECT_EQ(static_cast<std::size_t>(run.bands), c.bands);
    if (c.bands == 1) {
      ASSERT_EQ(run.threads.size(), 1u);
      EXPECT_EQ(*run.threads.begin(), std::this_thread::get_id());
    }
  }
}

TEST(ForEachRowBand, WithoutThreadsTheCallingThreadDoesEveryBand) {
  parallel_detail::refuseThreads = true;
  const BandRun run = Bands(1001, 1000, 1);
  // Reset before the checks, because a failing ASSERT returns at once and would leave the flag set
  // for later tests.
  parallel_detail::refuseThreads = false;
  EXPECT_EQ(run.visits, std::vector<int>(1001, 1));
  ASSERT_EQ(run.threads.size(), 1u);
  EXPECT_EQ(*run.threads.begin(), std::this_thread::get_id());
}

}  // namespace
