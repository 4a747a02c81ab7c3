#pragma once
// Commands whose work grows with the surface: run in place when it is small,
// and on a thread of their own with a progress window and Cancel when it is
// not (platform/backend.h, RunWithProgress).

#include <cstdint>
#include <functional>

class CWnd;

// From this many samples a command's work runs apart: at a few hundred
// thousand samples an export takes a noticeable part of a second, and the
// progress window shows only if the work goes on for half a second anyway.
inline constexpr std::uint64_t kLongWorkFromSamples = std::uint64_t{1} << 18;

// Runs `work`, which reports `units` of work done as it goes and throws
// WorkCancelled when cancelled: directly for fewer than kLongWorkFromSamples
// `samples`, else through the window system's progress, titled `title`, over
// `owner`. What `work` throws is thrown again here.
void RunLongWork(CWnd* owner, const char* title, std::uint64_t samples, std::uint64_t units,
                 const std::function<void()>& work);
