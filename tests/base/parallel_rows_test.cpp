#include "base/parallel_rows.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <mutex>
#include <new>
#include <optional>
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
  const std::size_t cores = WorkerCount();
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
  BandRun run;
  {
    const ScopedThreadRefusal noThreads;
    run = Bands(1001, 1000, 1);
  }
  EXPECT_EQ(run.visits, std::vector<int>(1001, 1));
  ASSERT_EQ(run.threads.size(), 1u);
  EXPECT_EQ(*run.threads.begin(), std::this_thread::get_id());
}

TEST(ForEachRowBand, AThrowingBandReachesTheCallerAfterTheJoin) {
  // One band in the middle fails as an allocation would under memory
  // pressure; on one thread or several, the caller gets that exception, and
  // no band starts after it.
  for (const bool threads : {true, false}) {
    SCOPED_TRACE(threads ? "with helper threads" : "calling thread alone");
    std::optional<ScopedThreadRefusal> noThreads;
    if (!threads) noThreads.emplace();
    std::atomic<int> startedAfter{0};
    std::atomic<bool> thrown{false};
    EXPECT_THROW(ForEachRowBand(1000, 1000, 1,
                                [&](std::size_t first, std::size_t end) {
                                  if (thrown) ++startedAfter;
                                  if (first <= 500 && 500 < end) {
                                    thrown = true;
                                    throw std::bad_alloc();
                                  }
                                }),
                 std::bad_alloc);
    // Alone, the calling thread takes no band after the failure; helpers may
    // finish the bands they hold.
    if (!threads) {
      EXPECT_EQ(startedAfter.load(), 0);
    }
  }
}

// The bands' `then` on the calling thread, in the order of the rows, each
// after its own band's body, with helpers or without; a failure in either
// reaches the caller, and nothing follows a failed band.
TEST(ForEachRowBandInOrder, FollowsEveryBandInOrderOnTheCallingThread) {
  for (const bool threads : {true, false}) {
    SCOPED_TRACE(threads ? "with helper threads" : "calling thread alone");
    std::optional<ScopedThreadRefusal> noThreads;
    if (!threads) noThreads.emplace();
    constexpr std::size_t kRows = 5000;
    std::vector<std::atomic<int>> bodies(kRows);
    std::vector<int> followed;  // rows in the order `then` saw them
    bool ownThread = true, afterBody = true;
    const std::thread::id caller = std::this_thread::get_id();
    ForEachRowBandInOrder(
        kRows, 100, 1,
        [&](std::size_t first, std::size_t end) {
          for (std::size_t i = first; i < end; ++i) ++bodies[i];
        },
        [&](std::size_t first, std::size_t end) {
          ownThread = ownThread && std::this_thread::get_id() == caller;
          for (std::size_t i = first; i < end; ++i) {
            afterBody = afterBody && bodies[i] == 1;
            followed.push_back(static_cast<int>(i));
          }
        });
    std::vector<int> inOrder(kRows);
    for (std::size_t i = 0; i < kRows; ++i) inOrder[i] = static_cast<int>(i);
    EXPECT_EQ(followed, inOrder);
    EXPECT_TRUE(ownThread);
    EXPECT_TRUE(afterBody);
    for (std::size_t i = 0; i < kRows; ++i) ASSERT_EQ(bodies[i], 1) << "row " << i;

    for (const bool inThen : {false, true}) {
      SCOPED_TRACE(inThen ? "then throws" : "a body throws");
      std::size_t followedPast = 0;
      EXPECT_THROW(ForEachRowBandInOrder(
                       kRows, 100, 1,
                       [&](std::size_t first, std::size_t end) {
                         if (!inThen && first <= 2500 && 2500 < end) throw std::bad_alloc();
                       },
                       [&](std::size_t first, std::size_t end) {
                         if (first > 2500) ++followedPast;
                         if (inThen && first <= 2500 && 2500 < end) throw std::bad_alloc();
                       }),
                   std::bad_alloc);
      EXPECT_EQ(followedPast, 0u);
    }
  }
}

// The helpers are one pool: loops inside a band and loops from several
// threads at once share it, and each finishes whatever no worker takes.
TEST(ForEachRowBand, LoopsInsideBandsAndFromSeveralThreadsShareTheWorkers) {
  constexpr std::size_t kOuter = 64, kInner = 300;
  std::vector<std::atomic<int>> visits(kOuter * kInner);
  ForEachRowBand(kOuter, 1000, 1, [&](std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
      ForEachRowBand(kInner, 1000, 1, [&](std::size_t a, std::size_t b) {
        for (std::size_t j = a; j < b; ++j) ++visits[i * kInner + j];
      });
    }
  });
  for (std::size_t k = 0; k < visits.size(); ++k) ASSERT_EQ(visits[k], 1) << "cell " << k;

  constexpr int kCallers = 4;
  constexpr std::size_t kRows = 20000;
  std::vector<std::vector<int>> rows(kCallers, std::vector<int>(kRows, 0));
  {
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c) {
      callers.emplace_back([&rows, c] {
        for (int round = 0; round < 20; ++round) {
          ForEachRowBand(kRows, 100, 1, [&](std::size_t first, std::size_t end) {
            for (std::size_t i = first; i < end; ++i) ++rows[static_cast<std::size_t>(c)][i];
          });
        }
      });
    }
    for (std::thread& t : callers) t.join();
  }
  for (int c = 0; c < kCallers; ++c) {
    EXPECT_EQ(rows[static_cast<std::size_t>(c)], std::vector<int>(kRows, 20)) << "caller " << c;
  }
}

TEST(WorkerCount, FollowsTheProcessorsThisProcessMayUse) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  EXPECT_EQ(WorkerCount(), static_cast<std::size_t>(CPU_COUNT(&allowed)));
}

}  // namespace
