/*
 * The constructor swaps in a handler that appends to `notices`, and the destructor puts back the
 * one it replaced, so nested logs must end in reverse order of creation.
 */
#pragma once
// Records the notices shown while it lives, instead of showing them.

#include <string>
#include <utility>
#include <vector>

#include "base/notice.h"

struct Notice {
  std::string caption;
  std::string text;
  friend bool operator==(const Notice&, const Notice&) = default;
};

class MessageLog {
 public:
  MessageLog()
      : previous_(SetMessageBoxHandler([this](std::string_view caption, std::string_view text) {
          notices.push_back({std::string(caption), std::string(text)});
        })) {}
  ~MessageLog() { SetMessageBoxHandler(std::move(previous_)); }
  // The installed handler captures `this`, so the log must stay one object.
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  std::vector<Notice> notices;

 private:
  MessageBoxHandler previous_;
};
