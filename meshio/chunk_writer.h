#pragma once
// A bounded output buffer for the mesh writers, and the number formats they
// put into it.
//
// The writers never hold a whole file: a surface of 4096 by 4096 samples is
// over a gigabyte of OBJ text. They fill a buffer of fixed size and hand each
// full buffer to the caller's sink, in file order.

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

// Takes the next bytes of a file (the view is valid only during the call);
// returns false when it could not store them. After a false it is not called
// again by the same writer.
using ByteSink = std::function<bool(std::string_view bytes)>;

class ChunkWriter {
 public:
  static constexpr std::size_t kDefaultCapacity = std::size_t{1} << 20;

  // The writer keeps its own copy of the sink, so a lambda passed straight
  // in lives as long as the writer. A capacity below kMinCapacity is raised
  // to it.
  explicit ChunkWriter(ByteSink sink, std::size_t capacity = kDefaultCapacity);
  ChunkWriter(const ChunkWriter&) = delete;
  ChunkWriter& operator=(const ChunkWriter&) = delete;

  // The one record that must fit the buffer whole: a line of three numbers.
  static constexpr std::size_t kMinCapacity = 256;

  // Room for n more bytes (n at most kMinCapacity) at the returned position;
  // the caller writes there and passes the end of what it wrote to Commit.
  char* Room(std::size_t n) {
    if (capacity_ - used_ < n) Flush();
    return buffer_.get() + used_;
  }
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }

  void Write(std::string_view bytes);

  // Hands what is buffered to the sink. True when the sink took every chunk.
  bool Finish();

  // Once the sink has refused a chunk, everything after it is dropped; the
  // writers look here now and then to stop early.
  bool Failed() const { return failed_; }

 private:
  void Flush();

  ByteSink sink_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

// Text numbers, whatever the C locale says (to_chars, unlike printf, ignores
// it). Each Put writes at p and returns the end of what it wrote.

// Ample for any float ("-1.1754944e-38") and any 64-bit integer.
constexpr std::size_t kNumberRoom = 24;

inline char* PutInt(char* p, std::int64_t value) {
  return std::to_chars(p, p + kNumberRoom, value).ptr;
}

// The fewest digits that read back as the same float, -0 included, in the
// shorter of fixed or exponent form: 0.55f is "0.55", 1/3 "0.33333334". The
// program shows coordinates the same way (FloatText, base/number_text.h).
inline char* PutFloat(char* p, float value) { return std::to_chars(p, p + kNumberRoom, value).ptr; }

inline char* PutText(char* p, std::string_view text) {
  for (char c : text) *p++ = c;
  return p;
}

// Binary numbers, little-endian on every host.

inline char* PutU16(char* p, std::uint16_t value) {
  p[0] = static_cast<char>(value & 0xffu);
  p[1] = static_cast<char>(value >> 8);
  return p + 2;
}

inline char* PutU32(char* p, std::uint32_t value) {
  p[0] = static_cast<char>(value & 0xffu);
  p[1] = static_cast<char>((value >> 8) & 0xffu);
  p[2] = static_cast<char>((value >> 16) & 0xffu);
  p[3] = static_cast<char>(value >> 24);
  return p + 4;
}

inline char* PutI32(char* p, std::int32_t value) {
  return PutU32(p, static_cast<std::uint32_t>(value));
}

inline char* PutF32(char* p, float value) { return PutU32(p, std::bit_cast<std::uint32_t>(value)); }
