#pragma once
// Text records formatted on every core, written in their order.
//
// Number formatting is most of the time a text export takes (a 1000 by 1000
// surface is six million coordinates in OBJ). The records are independent, so
// blocks of them are formatted side by side, each into a buffer of its own,
// and the buffers go to the writer in record order: the text is the same
// whatever the number of cores. At most one block per core is held at a time.

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

class ChunkWriter;

// A growable buffer with the Room / Commit interface of ChunkWriter.
class TextBlock {
 public:
  char* Room(std::size_t n) {
    if (capacity_ - used_ < n) Grow(n);
    return data_.get() + used_;
  }
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - data_.get()); }
  std::string_view View() const { return {data_.get(), used_}; }
  void Clear() { used_ = 0; }

 private:
  void Grow(std::size_t n);

  std::unique_ptr<char[]> data_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
};

// Records per block: enough that starting a thread costs little beside it.
constexpr std::size_t kRecordsPerBlock = 16384;

// Calls put(k, block) for k = 0 .. count-1 to format record k at the end of a
// block, and writes the blocks through `out` in record order. `put` runs on
// several threads at once and must only read shared data. Stops early once
// the writer's sink has failed.
void WriteRecords(ChunkWriter& out, std::size_t count,
                  const std::function<void(std::size_t, TextBlock&)>& put);
