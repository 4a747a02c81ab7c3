/*
 * Fills a CAD file header from the path and one reading of the time. A usable SOURCE_DATE_EPOCH is
 * broken down as UTC with offset 0; otherwise the clock is broken down as local time with its own
 * offset.
 */
#include "model/cad_header.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>

#include "base/version.h"

namespace {

// 9999-12-31T23:59:59Z: the last second both formats' years can hold.
constexpr long long kLastSecond = 253402300799;

// The number must fill the whole text: "12x" stops early and " 12" or "+12" does not parse, and
// each gives nothing, so Now falls back to the clock.
std::optional<std::time_t> FixedTime() {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr) return std::nullopt;
  const std::string_view digits(text);
  long long seconds = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || seconds < 0 ||
      seconds > kLastSecond) {
    return std::nullopt;
  }
  return static_cast<std::time_t>(seconds);
}

// A tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. An offset of
// 19800 seconds becomes 330 minutes.
CadTime ToCadTime(const std::tm& t, long offsetSeconds) {
  CadTime time;
  time.year = t.tm_year + 1900;
  time.month = t.tm_mon + 1;
  time.day = t.tm_mday;
  time.hour = t.tm_hour;
  time.minute = t.tm_min;
  time.second = t.tm_sec;
  time.utcOffsetMinutes = static_cast<int>(offsetSeconds / 60);
  return time;
}

CadTime Now() {
  std::tm t{};
  if (const std::optional<std::time_t> fixed = FixedTime()) {
    gmtime_r(&*fixed, &t);
    return ToCadTime(t, 0);
  }
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &t);
  return ToCadTime(t, t.tm_gmtoff);
}

}  // namespace

CadFileHeader CadHeaderFor(const std::string& path) {
  const std::filesystem::path file(path);
  CadFileHeader header;
  header.fileName = file.filename().string();
  header.partName = file.stem().string();
  if (header.partName.empty()) header.partName = "surface";
  header.time = Now();
  header.programVersion = kVeskelVersion;
  return header;
}
