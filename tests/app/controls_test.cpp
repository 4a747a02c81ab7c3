// The controls' one table: the README's "To | Do" table is its text, and
// every menu shortcut of a command the window carries out is in it; Help >
// Keys and Mouse shows it; F1, Home and Ctrl+H are the shortcuts of their
// commands, which reach them; the point handles come back in the next run.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/controls.h"
#include "app/resource.h"
#include "app/resources.h"
#include "app/veskel.h"
#include "editor/resource_ids.h"
#include "model/editor_state.h"
#include "platform/afxres.h"
#include "platform/document.h"
#include "platform/frame_wnd.h"
#include "platform/resources.h"
#include "tests/app/app_run.h"
#include "tests/support/fake_backend.h"

namespace {

// The README's controls: from the line "| To | Do |" to the first blank line.
std::string ReadmeControls() {
  std::ifstream in(std::string(VESKEL_SOURCE_DIR) + "/README.md");
  std::string line, table;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (line == "| To | Do |") inTable = true;
    if (!inTable) continue;
    if (line.empty()) break;
    table += line + "\n";
  }
  return table;
}

class ControlsTest : public AppRunTest {};

TEST_F(ControlsTest, TheReadmeTableIsTheProgramsTable) {
  const std::string readme = ReadmeControls();
  ASSERT_FALSE(readme.empty()) << "README.md has no \"| To | Do |\" table";
  EXPECT_EQ(readme, ControlsMarkdown()) << "README.md and app/controls.cpp list the controls alike";
}

// Each shortcut a menu item shows ("\tCtrl+N") is in the table, unless its
// command does nothing in this program (the clipboard's).
TEST_F(ControlsTest, EveryShortcutOfACommandThatWorksIsListed) {
  Start();
  const std::string table = ControlsMarkdown();
  std::vector<const MenuItem*> items;
  for (const MenuItem& popup : VeskelResources().menus.at(IDR_MAINFRAME)) {
    for (const MenuItem& item : popup.popup) items.push_back(&item);
  }
  int listed = 0;
  for (const MenuItem* item : items) {
    const std::size_t tab = item->text.find('\t');
    if (tab == std::string::npos || !Frame()->QueryCommand(item->id).m_bEnabled) continue;
    const std::string shortcut = item->text.substr(tab + 1);
    // Whole: "Ctrl+S" is not found in "Ctrl+Shift+S".
    bool found = false;
    for (std::size_t at = table.find(shortcut); at != std::string::npos && !found;
         at = table.find(shortcut, at + 1)) {
      const char after = table[at + shortcut.size()];
      found = after == ')' || after == ',' || after == ' ';
    }
    EXPECT_TRUE(found) << shortcut << " of " << item->text;
    ++listed;
  }
  EXPECT_GE(listed, 14) << "File, Edit, View and Help";
}

TEST_F(ControlsTest, HomeCtrlHAndF1AreTheShortcutsOfTheirCommandsAndNoOtherKeys) {
  const std::vector<Accelerator>& keys = VeskelResources().accelerators.at(IDR_MAINFRAME);
  struct Case {
    Accelerator key;
    UINT command;
  };
  const Case cases[] = {{{VK_HOME, false, false, false, 0}, ID_VIEW_FRAME},
                        {{'H', true, false, false, 0}, ID_VIEW_HANDLES},
                        {{VK_F1, false, false, false, 0}, ID_HELP_KEYS}};
  std::set<std::tuple<UINT, bool, bool, bool>> taken;
  for (const Accelerator& a : keys) taken.insert({a.key, a.ctrl, a.shift, a.alt});
  EXPECT_EQ(taken.size(), keys.size()) << "no key is taken twice";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    int found = 0;
    for (const Accelerator& a : keys) {
      if (a.key == c.key.key && a.ctrl == c.key.ctrl && a.shift == c.key.shift && a.alt == c.key.alt) {
        EXPECT_EQ(a.command, c.command);
        ++found;
      }
      if (a.command == c.command) {
        EXPECT_EQ(a.key, c.key.key) << "one key a command";
      }
    }
    EXPECT_EQ(found, 1);
    EXPECT_FALSE(AfxExtractSubString(AfxLoadString(c.command), 0).empty()) << "a prompt";
  }
}

TEST_F(ControlsTest, CommandsReachTheirHandlers) {
  Start();
  // F1's window: the table's text, closed with OK.
  std::string shown;
  backend.dialogScripts.push_back([&](FakeDialog& d) {
    shown = d.GetItemText(static_cast<int>(IDC_KEYS_TEXT));
    d.Press(IDOK);
  });
  Frame()->RunCommand(ID_HELP_KEYS);
  ASSERT_EQ(backend.dialogsRun, std::vector<UINT>{IDD_KEYS});
  EXPECT_EQ(shown, ControlsText());
  EXPECT_NE(shown.find("To list these keys and gestures in the program:\n    Help > Keys and Mouse (F1)\n"),
            std::string::npos);
  EXPECT_EQ(shown.find('`'), std::string::npos) << "no Markdown in the window";

  // Home: the camera moves, the turn stays, nothing to save.
  State().viewParams = Vector3(0.5f, 0.45f, -7.0f);
  Frame()->RunCommand(ID_VIEW_FRAME);
  EXPECT_NE(State().viewParams.z, -7.0f);
  EXPECT_EQ(State().viewParams.x, 0.5f);
  EXPECT_FALSE(Frame()->GetActiveDocument()->IsModified());

  // Ctrl+H: on and off, with its check mark.
  EXPECT_EQ(Frame()->QueryCommand(ID_VIEW_HANDLES).m_nCheck, 0) << "off at first";
  Frame()->RunCommand(ID_VIEW_HANDLES);
  EXPECT_TRUE(State().showHandles);
  EXPECT_EQ(Frame()->QueryCommand(ID_VIEW_HANDLES).m_nCheck, 1);
  Frame()->RunCommand(ID_VIEW_HANDLES);
  EXPECT_FALSE(State().showHandles);
  EXPECT_EQ(Frame()->QueryCommand(ID_VIEW_HANDLES).m_nCheck, 0);
}

TEST_F(ControlsTest, TheHandlesComeBackInTheNextRun) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    Start();
    if (State().showHandles != on) Frame()->RunCommand(ID_VIEW_HANDLES);
    Stop();
    Start();
    EXPECT_EQ(State().showHandles, on);
    EXPECT_EQ(Frame()->QueryCommand(ID_VIEW_HANDLES).m_nCheck, on ? 1 : 0);
    Stop();
  }
  // A value this program did not write leaves them off.
  backend.settings["Local AppWizard-Generated Applications/Veskel/Settings/Point Handles"] = "yes";
  Start();
  EXPECT_FALSE(State().showHandles);
}

}  // namespace

namespace {

// The mnemonic of a menu text: the letter after a lone '&', lower case; 0
// without one.
char Mnemonic(const std::string& text) {
  for (std::size_t k = 0; k + 1 < text.size(); ++k) {
    if (text[k] != '&') continue;
    if (text[k + 1] == '&') {
      ++k;
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[k + 1])));
  }
  return 0;
}

void ExpectDistinctMnemonics(const std::vector<MenuItem>& items, const std::string& where,
                             std::set<UINT>& commands) {
  std::set<char> seen;
  for (const MenuItem& item : items) {
    if (item.IsSeparator()) continue;
    const char m = Mnemonic(item.text);
    if (m != 0) {
      EXPECT_TRUE(seen.insert(m).second) << where << ": '" << m << "' again in \"" << item.text << "\"";
    }
    // The recent files' placeholder stands for the whole list of them.
    if (item.id != 0) {
      EXPECT_TRUE(commands.insert(item.id).second) << where << ": command " << item.id << " twice";
    }
    if (!item.popup.empty()) ExpectDistinctMnemonics(item.popup, where + " > " + item.text, commands);
  }
}

}  // namespace

// Menus and accelerators that grow from several places at once stay usable:
// no two items of one menu share a mnemonic, no command stands in two menu
// items, and no key combination starts two commands.
TEST(Resources, MnemonicsCommandsAndShortcutsAreEachUsedOnce) {
  const ResourceTable& table = VeskelResources();
  std::set<UINT> commands;
  for (const auto& [id, bar] : table.menus) ExpectDistinctMnemonics(bar, "menu bar", commands);
  for (const auto& [id, keys] : table.accelerators) {
    std::set<std::tuple<UINT, bool, bool, bool>> combinations;
    for (const Accelerator& a : keys) {
      EXPECT_TRUE(combinations.insert({a.key, a.ctrl, a.shift, a.alt}).second)
          << "key " << a.key << (a.ctrl ? " Ctrl" : "") << (a.shift ? " Shift" : "") << (a.alt ? " Alt" : "")
          << " twice";
    }
  }
}
