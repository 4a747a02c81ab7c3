#pragma once
// The keys, gestures and menu accelerators of the window, with what each
// does: one table, from which Help > Keys and Mouse writes its text and which
// the README's controls table is (a test holds the two to each other).

#include <span>
#include <string>
#include <string_view>

struct Control {
  std::string_view task;  // what the user wants to do, after "To ..."
  std::string_view how;   // the keys, gestures or menu items that do it
};

// Every entry, in the order the README lists them. Both texts are Markdown:
// `code` marks a key's character.
std::span<const Control> Controls();

// The README's table: a header row "| To | Do |", its rule, then one row per
// entry, each line ending in "\n".
std::string ControlsMarkdown();

// The window's text: per entry "To <task>:" and, indented by four spaces on
// the next line, <how>, without the code marks; a blank line between entries.
std::string ControlsText();
