/*
 * Hands each notice to the one handler the process holds, or writes it to standard error while
 * that is empty.
 */
#include "base/notice.h"

#include <cstdio>
#include <utility>

namespace {

MessageBoxHandler& CurrentHandler() {
  static MessageBoxHandler handler;
  return handler;
}

}  // namespace

void ShowMessageBox(std::string_view caption, std::string_view text) {
  if (const MessageBoxHandler& handler = CurrentHandler()) {
    handler(caption, text);
    return;
  }
  // The precision bounds each read, since a string_view need not end in a null.
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  return std::exchange(CurrentHandler(), std::move(handler));
}
