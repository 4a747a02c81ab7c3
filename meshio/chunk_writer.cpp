/*
 * Collects bytes in one fixed buffer and hands it to the sink when it lacks room or at Finish;
 * Write splits longer input across chunks.
 */
#include "meshio/chunk_writer.h"

#include <algorithm>
#include <cstring>
#include <utility>

ChunkWriter::ChunkWriter(ByteSink sink, std::size_t capacity)
    : sink_(std::move(sink)),
      capacity_(std::max(capacity, kMinCapacity)) {
  buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
}

void ChunkWriter::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == capacity_) Flush();
    const std::size_t n = std::min(bytes.size(), capacity_ - used_);
    std::memcpy(buffer_.get() + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
  }
}

void ChunkWriter::Flush() {
  if (!failed_ && used_ > 0) failed_ = !sink_(std::string_view(buffer_.get(), used_));
  // Emptied even after a refusal, so Room and Write still find space.
  used_ = 0;
}

bool ChunkWriter::Finish() {
  Flush();
  return !failed_;
}
