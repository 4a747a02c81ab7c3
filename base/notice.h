#pragma once
// Modal notices with a single OK button and no owner window.
//
// Plain code (geometry, meshio, editor) reports through ShowMessageBox and never
// sees how the notice is presented: the application installs a Qt message box,
// tests install a recorder, and without either the notice goes to standard
// error. ShowMessageBox returns only once the notice has been closed.

#include <functional>
#include <string_view>
#include <utility>

using MessageBoxHandler = std::function<void(std::string_view caption, std::string_view text)>;

void ShowMessageBox(std::string_view caption, std::string_view text);

// Installs `handler` (an empty one restores the standard-error default) and
// returns the handler it replaces, so a caller can put it back.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// Installs a handler for as long as it lives; the one before comes back.
class ScopedMessageBoxHandler {
 public:
  explicit ScopedMessageBoxHandler(MessageBoxHandler handler)
      : previous_(SetMessageBoxHandler(std::move(handler))) {}
  ~ScopedMessageBoxHandler() { SetMessageBoxHandler(std::move(previous_)); }
  ScopedMessageBoxHandler(const ScopedMessageBoxHandler&) = delete;
  ScopedMessageBoxHandler& operator=(const ScopedMessageBoxHandler&) = delete;

 private:
  MessageBoxHandler previous_;
};
