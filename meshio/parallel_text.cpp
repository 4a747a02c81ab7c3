/*
 * Formats records in rounds of at most one block per buffer. The blocks of a round are filled in
 * parallel, then the calling thread writes them by index, which keeps record order. The buffers
 * outlive the round, so later rounds reuse their storage.
 */
#include "meshio/parallel_text.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "meshio/chunk_writer.h"
#include "base/parallel_rows.h"

// With 4000 of 4096 bytes used, a request for 200 gives 8192. Pointers from an earlier Room are
// invalid afterwards.
void TextBlock::Grow(std::size_t n) {
  const std::size_t capacity = std::max({capacity_ * 2, used_ + n, std::size_t{4096}});
  auto data = std::make_unique_for_overwrite<char[]>(capacity);
  if (used_ > 0) std::memcpy(data.get(), data_.get(), used_);
  data_ = std::move(data);
  capacity_ = capacity;
}

namespace {

void FormatBlock(std::size_t first, std::size_t end, TextBlock& block,
                 const std::function<void(std::size_t, TextBlock&)>& put) {
  block.Clear();
  for (std::size_t k = first; k < end; ++k) put(k, block);
}

}  // namespace

void WriteRecords(ChunkWriter& out, std::size_t count,
                  const std::function<void(std::size_t, TextBlock&)>& put) {
  const std::size_t cores = WorkerCount();
  // Rounds up: 40000 records make 3 blocks, the last holding 7232.
  const std::size_t blocks = (count + kRecordsPerBlock - 1) / kRecordsPerBlock;
  std::vector<TextBlock> buffers(std::min(cores, std::max<std::size_t>(blocks, 1)));
  for (std::size_t first = 0; first < blocks && !out.Failed(); first += buffers.size()) {
    const std::size_t round = std::min(buffers.size(), blocks - first);
    auto range = [&](std::size_t b) {
      // b counts within the round, so the blocks of earlier rounds are added.
      const std::size_t start = (first + b) * kRecordsPerBlock;
      return std::pair{start, std::min(count, start + kRecordsPerBlock)};
    };
    ForEachRowBand(round, kRecordsPerBlock, kRecordsPerBlock, [&](std::size_t b0, std::size_t b1) {
      for (std::size_t b = b0; b < b1; ++b) {
        const auto [start, end] = range(b);
        FormatBlock(start, end, buffers[b], put);
      }
    });
    for (std::size_t b = 0; b < round; ++b) out.Write(buffers[b].View());
    // Progress is in records; the min keeps a short last block from counting as full.
    ReportWork(std::min(count, (first + round) * kRecordsPerBlock) - first * kRecordsPerBlock);
  }
}
