#include "base/parallel_rows.h"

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
    const std::lock_guard<std::mutex> hold(lock);
    ++run.bands;
    run.threads.insert(std::this_thread::get_id());
    for (std::size_t i = first; i < end; ++i) ++run.visits[i];
  });
  return run;
}

TEST(ForEachRowBand, CoversEveryRowOnceAndSmallGridsStayOnTheCallingThread) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  struct Case {
    std::string name;
    std::size_t rows, workPerRow, minWork;
    bool split;  // worth more than one thread
  };
  const Case cases[] = {
      {"no rows", 0, 10, 1, false},
      {"too little work", 100, 10, 1001, false},
      {"just enough for two", 100, 10, 500, true},
      {"one row", 1, 1000000, 1, false},
      {"plenty", 1001, 1000, 1, true},
      {"fewer rows than bands", 3, 1000, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BandRun run = Bands(c.rows, c.workPerRow, c.minWork);
    EXPECT_EQ(run.visits, std::vector<int>(c.rows, 1)) << "every row once";
    EXPECT_LE(run.threads.size(), cores);
    if (!c.split || cores == 1) {
      EXPECT_EQ(run.bands, c.rows == 0 ? 0 : 1);
      ASSERT_LE(run.threads.size(), 1u);
      if (c.rows > 0) {
        EXPECT_EQ(*run.threads.begin(), std::this_thread::get_id());
      }
    } else {
      EXPECT_GE(run.bands, 2) << "several bands to share out";
    }
  }
}

TEST(ForEachRowBand, WithoutThreadsTheCallingThreadDoesEveryBand) {
  parallel_detail::refuseThreads = true;
  const BandRun run = Bands(1001, 1000, 1);
  parallel_detail::refuseThreads = false;
  EXPECT_EQ(run.visits, std::vector<int>(1001, 1));
  ASSERT_EQ(run.threads.size(), 1u);
  EXPECT_EQ(*run.threads.begin(), std::this_thread::get_id());
}

}  // namespace
