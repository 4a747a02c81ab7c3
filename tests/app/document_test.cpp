// The application shell on a window system without a display: start-up,
// command routing, the status bar, and the document commands that keep the
// control net in an OFF file.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "app/resource.h"
#include "app/resources.h"
#include "editor/resource_ids.h"
#include "editor/veskel_doc.h"
#include "app/veskel.h"
#include "model/editor_state.h"
#include "geometry/grid.h"
#include "model/cad_header.h"
#include "model/patch_model.h"
#include "meshio/mesh_reader.h"
#include "meshio/patch_export.h"
#include "meshio/surface_export.h"
#include "meshio/off_writer.h"
#include "platform/afxres.h"
#include "platform/document.h"
#include "platform/frame_wnd.h"
#include "surface/bezier.h"
#include "surface/normals.h"
#include "tests/support/fake_backend.h"
#include "tests/support/mesh_checks.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AfxSetResources(&VeskelResources());
    folder = fs::temp_directory_path() /
             ("veskel-app-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }

  void TearDown() override {
    if (app) {
      app->ExitInstance();
      app.reset();
    }
    AfxSetResources(nullptr);
    fs::remove_all(folder);
  }

  bool Start(std::vector<std::string> args = {}) {
    app = std::make_unique<CVeskelApp>();
    app->m_pszAppName = "Veskel";
    app->SetCommandLine(std::move(args));
    return app->InitInstance();
  }

  CFrameWnd* Frame() { return dynamic_cast<CFrameWnd*>(app->m_pMainWnd); }
  CVeskelDoc* Document() { return dynamic_cast<CVeskelDoc*>(Frame()->GetActiveDocument()); }
  void Run(UINT id) { Frame()->RunCommand(id); }
  std::string Title() { return backend.lastFrame->title; }
  EditorState& State() { return GetEditorState(); }
  std::string Setting(const std::string& key) {
    auto it = backend.settings.find("Local AppWizard-Generated Applications/Veskel/" + key);
    return it == backend.settings.end() ? std::string() : it->second;
  }

  // Moves control point `index` up by `steps` key presses, as the user would.
  void Lift(int index, int steps) {
    State().pointSelected = true;
    State().selectedIndex = index;
    for (int i = 0; i < steps; ++i) {
      MSG key;
      key.message = WM_KEYDOWN;
      key.wParam = VK_UP;
      Frame()->GetActiveView()->SendMessage(key);
    }
  }

  std::string SaveAs(const std::string& name) {
    const std::string path = (folder / name).string();
    backend.fileChoices.push_back(path);
    Run(ID_FILE_SAVE_AS);
    return path;
  }

  FakeBackend backend;
  std::unique_ptr<CVeskelApp> app;
  fs::path folder;
};

TEST_F(AppTest, StartsWithAnUntitledDocumentAndTheStatusBar) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(backend.frameResources, std::vector<UINT>{IDR_MAINFRAME});
  EXPECT_EQ(Title(), "Untitled - Veskel");
  EXPECT_TRUE(backend.lastFrame->visible);
  ASSERT_NE(backend.lastStatusBar, nullptr);
  // The message pane, the selected point's pane (as wide as its widest
  // text), and the lock keys.
  EXPECT_EQ(backend.lastStatusBar->texts,
            (std::vector<std::string>{"Ready", "Point 15: -0.33333334, -0.33333334, -0.33333334", "CAP",
                                      "NUM", "SCRL"}));
  Frame()->UpdateIndicators();
  EXPECT_EQ(backend.lastStatusBar->enabled, (std::vector<bool>{true, false, false, false, false}))
      << "no point is selected, and the lock keys are off here";
  EXPECT_TRUE(State().meshesReady);
  EXPECT_FALSE(Document()->IsModified());
}

// The lock keys are read once for the three panes of an update (on X11 each
// read waits for the server, and an arrow key's step updates the panes), and
// each pane still shows its own key.
TEST_F(AppTest, AnIndicatorUpdateReadsTheLockKeysOnceForAllTheirPanes) {
  ASSERT_TRUE(Start());
  struct Case {
    LockKeys keys;
    std::vector<bool> enabled;  // the message, the point, CAP, NUM, SCRL
  };
  const Case cases[] = {
      {{true, false, false}, {true, false, true, false, false}},
      {{false, true, false}, {true, false, false, true, false}},
      {{false, false, true}, {true, false, false, false, true}},
      {{true, true, true}, {true, false, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.keys.caps << c.keys.num << c.keys.scroll);
    backend.lockKeys = c.keys;
    backend.lockKeyReads = 0;
    Frame()->UpdateIndicators();
    EXPECT_EQ(backend.lockKeyReads, 1);
    EXPECT_EQ(backend.lastStatusBar->enabled, c.enabled);
  }
  // A key's step updates the panes too, still with one read.
  backend.lockKeys = LockKeys{false, true, false};
  Lift(5, 0);
  backend.lockKeyReads = 0;
  Lift(5, 1);
  EXPECT_EQ(backend.lockKeyReads, 1);
  EXPECT_EQ(backend.lastStatusBar->enabled, (std::vector<bool>{true, true, false, true, false}));
}

// Where the window system cannot tell the lock keys, their panes would only
// ever be blank: the bar leaves them out, and the point's pane still follows
// the selection.
TEST_F(AppTest, WithoutLockKeysTheStatusBarHasNoPanesForThem) {
  backend.lockKeys.reset();
  ASSERT_TRUE(Start());
  ASSERT_NE(backend.lastStatusBar, nullptr);
  EXPECT_EQ(backend.lastStatusBar->texts,
            (std::vector<std::string>{"Ready", "Point 15: -0.33333334, -0.33333334, -0.33333334"}));
  Lift(5, 1);
  Frame()->UpdateIndicators();
  EXPECT_EQ(backend.lastStatusBar->enabled, (std::vector<bool>{true, true}));
  EXPECT_EQ(backend.lastStatusBar->texts[1].substr(0, 8), "Point 5:");
}

// Every box shows an icon: the one asked for, else the question mark on a
// question and the exclamation mark on anything else.
TEST_F(AppTest, MessageBoxesCarryAnIcon) {
  ASSERT_TRUE(Start());
  const std::pair<UINT, UINT> cases[] = {
      {MB_OK, MB_OK | MB_ICONEXCLAMATION},
      {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONQUESTION},
      {MB_OK | MB_ICONERROR, MB_OK | MB_ICONERROR},
      {MB_YESNOCANCEL | MB_ICONEXCLAMATION, MB_YESNOCANCEL | MB_ICONEXCLAMATION},
  };
  for (const auto& [asked, shown] : cases) {
    SCOPED_TRACE(asked);
    backend.messages.clear();
    AfxMessageBox("Something to say", asked);
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].type, shown);
  }
}

TEST_F(AppTest, WithoutAStatusBarTheProgramDoesNotStart) {
  backend.failStatusBar = true;
  EXPECT_FALSE(Start());
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, "Failed to create empty document.");
  EXPECT_EQ(FindEditorState(), nullptr) << "the view made with the frame is gone again";
}

TEST_F(AppTest, CommandsReachTheirHandlersAlongTheRoute) {
  ASSERT_TRUE(Start());
  struct Case {
    UINT id;
    bool enabled;
  };
  const Case cases[] = {
      {ID_FILE_NEW, true},       {ID_FILE_OPEN, true},          {ID_FILE_SAVE, true},
      {ID_FILE_SAVE_AS, true},   {ID_FILE_MRU_FILE1, false},    {ID_APP_EXIT, true},
      {ID_FILE_EXPORT, true},
      {ID_EDIT_UNDO, false},     {ID_EDIT_CUT, false},          {ID_EDIT_COPY, false},
      {ID_EDIT_PASTE, false},    {ID_VIEW_STATUS_BAR, true},    {ID_VIEW_CHANGEPOINTS, true},
      {ID_APP_ABOUT, true},      {ID_NEXT_PANE, false},         {ID_PREV_PANE, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Frame()->QueryCommand(c.id).m_bEnabled, c.enabled) << "command " << c.id;
  }
  EXPECT_EQ(Frame()->QueryCommand(ID_VIEW_STATUS_BAR).m_nCheck, 1);
  Run(ID_VIEW_STATUS_BAR);
  EXPECT_FALSE(backend.lastStatusBar->visible);
  EXPECT_EQ(Frame()->QueryCommand(ID_VIEW_STATUS_BAR).m_nCheck, 0);

  backend.dialogScripts.push_back([](FakeDialog& d) { d.Press(IDOK); });
  Run(ID_APP_ABOUT);
  EXPECT_EQ(backend.dialogsRun, std::vector<UINT>{IDD_ABOUTBOX});
  Run(ID_EDIT_COPY);  // disabled: nothing happens
}

TEST_F(AppTest, TheMessagePaneShowsMenuPrompts) {
  ASSERT_TRUE(Start());
  const std::string& pane = backend.lastStatusBar->texts[0];
  Frame()->OnMenuSelect(ID_FILE_NEW);
  EXPECT_EQ(pane, "Create a new document");
  Frame()->OnMenuSelect(ID_VIEW_CHANGEPOINTS);
  EXPECT_EQ(pane, "Change the number of points the surface is evaluated at");
  Frame()->OnMenuSelect(ID_FILE_MRU_FILE1 + 2);
  EXPECT_EQ(pane, "Open this document");
  Frame()->OnExitMenuLoop();
  EXPECT_EQ(pane, "Ready");
}

TEST_F(AppTest, SaveAsWritesTheNetAsOffAndRemembersTheFile) {
  ASSERT_TRUE(Start());
  Lift(5, 3);
  const std::string path = SaveAs("net.off");
  ASSERT_EQ(backend.fileDialogs.size(), 1u);
  EXPECT_FALSE(backend.fileDialogs[0].open);
  EXPECT_EQ(backend.fileDialogs[0].title, "Save As");
  EXPECT_EQ(backend.fileDialogs[0].fileName, "Untitled");

  const std::string text = ReadFile(path);
  EXPECT_EQ(text.rfind("OFF\n16 9 0\n0 0 0\n0 0 0.33333334\n", 0), 0u) << text;
  EXPECT_EQ(text, FormatOff(*State().controlMesh));
  EXPECT_NE(text.find("\n4 0 4 5 1\n"), std::string::npos) << "the first face";
  EXPECT_EQ(Setting("Recent File List/File1"), path);
  EXPECT_EQ(Title(), "net.off - Veskel");
  EXPECT_FALSE(Document()->IsModified());

  // Save again: no dialog, the same file.
  Lift(5, 1);
  Run(ID_FILE_SAVE);
  EXPECT_EQ(backend.fileDialogs.size(), 1u);
  EXPECT_EQ(ReadFile(path), FormatOff(*State().controlMesh));
}

TEST_F(AppTest, FileDialogsOfferOffFilesAndStartWhereTheUserLastWorked) {
  ASSERT_TRUE(Start());
  const std::vector<std::pair<std::string, std::string>> filters = {
      {"OFF files (*.off)", "*.off"}, {"All files (*)", "*"}};

  // Untitled, with no file used yet: the bare name, the system's folder.
  backend.fileChoices.push_back((folder / "plain").string());
  Run(ID_FILE_SAVE_AS);
  ASSERT_EQ(backend.fileDialogs.size(), 1u);
  EXPECT_EQ(backend.fileDialogs[0].fileName, "Untitled");
  EXPECT_EQ(backend.fileDialogs[0].folder, "");
  EXPECT_EQ(backend.fileDialogs[0].filters, filters);
  EXPECT_EQ(backend.fileDialogs[0].defaultExtension, ".off");
  EXPECT_TRUE(fs::exists(folder / "plain.off")) << "a name without a suffix gets .off";
  EXPECT_EQ(Title(), "plain.off - Veskel");

  // Save As again starts with the document's own path; Open in its folder.
  backend.fileChoices.push_back((folder / "net.txt").string());
  Run(ID_FILE_SAVE_AS);
  ASSERT_EQ(backend.fileDialogs.size(), 2u);
  EXPECT_EQ(backend.fileDialogs[1].fileName, (folder / "plain.off").string());
  EXPECT_TRUE(fs::exists(folder / "net.txt")) << "a suffix of its own stays";
  Run(ID_FILE_OPEN);  // cancelled
  ASSERT_EQ(backend.fileDialogs.size(), 3u);
  EXPECT_TRUE(backend.fileDialogs[2].open);
  EXPECT_EQ(backend.fileDialogs[2].folder, folder.string());
  EXPECT_EQ(backend.fileDialogs[2].filters, filters);
  EXPECT_EQ(backend.fileDialogs[2].defaultExtension, "") << "Open takes names as they are";

  // New: Untitled again, in the folder of the last file used.
  Run(ID_FILE_NEW);
  Run(ID_FILE_SAVE_AS);
  ASSERT_EQ(backend.fileDialogs.size(), 4u);
  EXPECT_EQ(backend.fileDialogs[3].fileName, "Untitled");
  EXPECT_EQ(backend.fileDialogs[3].folder, folder.string());
}

TEST_F(AppTest, OpenThenCancelKeepsEverything) {
  ASSERT_TRUE(Start());
  Lift(6, 2);
  const Mesh* net = State().controlMesh.get();
  const auto before = Bits(*net);
  const Mesh* surface = State().surfaceMesh.get();
  Run(ID_FILE_OPEN);
  ASSERT_EQ(backend.fileDialogs.size(), 1u);
  EXPECT_TRUE(backend.fileDialogs[0].open);
  EXPECT_EQ(backend.fileDialogs[0].flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  EXPECT_EQ(State().controlMesh.get(), net);
  EXPECT_EQ(Bits(*State().controlMesh), before);
  EXPECT_EQ(State().surfaceMesh.get(), surface);
  EXPECT_TRUE(State().pointSelected);
  EXPECT_EQ(State().selectedIndex, 6);
  EXPECT_TRUE(backend.messages.empty()) << "nothing to save yet, nothing asked";
}

TEST_F(AppTest, OpenRestoresASavedNetExactly) {
  ASSERT_TRUE(Start());
  Lift(5, 7);
  Lift(10, 3);
  const std::string path = SaveAs("saved.off");
  const auto saved = Bits(*State().controlMesh);
  Lift(2, 4);  // differs from the file now

  backend.fileChoices.push_back(path);
  backend.answers.push_back(IDNO);  // do not save the changes
  Run(ID_FILE_OPEN);
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, "Save changes to saved.off?");
  EXPECT_EQ(Bits(*State().controlMesh), saved);
  EXPECT_FALSE(State().pointSelected) << "the selection ends";
  EXPECT_EQ(State().controlScreen->GetCount(), 16);

  std::unique_ptr<Mesh> expected = MakeGrid(20, 20);
  EvaluateBezierSurface(*expected, *State().controlMesh, 20, 20);
  EXPECT_EQ(Bits(*State().surfaceMesh), Bits(*expected)) << "the surface follows the loaded net";
  EXPECT_EQ(Title(), "saved.off - Veskel");
  EXPECT_FALSE(Document()->IsModified());
}

TEST_F(AppTest, FilesThatAreNoControlNetChangeNothing) {
  std::string tenPoints = "OFF\n10 1 0\n";
  for (int i = 0; i < 10; ++i) tenPoints += std::to_string(i) + " 0 0\n";
  tenPoints += "3 0 1 2\n";
  std::string indexTooBig = "OFF\n16 1 0\n";
  for (int i = 0; i < 16; ++i) indexTooBig += "0 " + std::to_string(i) + " 0\n";
  indexTooBig += "4 0 1 2 16\n";
  struct File {
    const char* name;
    std::string text;
    std::string why;  // the last message's second line, after the file's name
  };
  const File files[] = {
      {"ten.off", tenPoints, "A control net has 16 points; this file has 10."},
      {"index16.off", indexTooBig, "Line 19: the face index 16 is not below the vertex count 16."},
      {"garbage.off", "\x7f" "ELF garbage \x01\x02\x03 not a mesh at all\n",
       "Line 1: the vertex count \"\\x7fELF\" is not an unsigned decimal integer."},
      {"empty.off", "", "Line 1: the file ends before the counts line."},
      {"colours.off", "COFF\n16 0 0\n", "Line 1: the header \"COFF\" says that each vertex line holds colours or normals, which are not read."},
      {"flags.off", "CN4NC OFF\n16 0 0\n", "Line 1: the header \"CN4NC OFF\" has more than four flag letters before OFF."},
  };
  ASSERT_TRUE(Start());
  Lift(3, 2);
  const std::string keep = SaveAs("keep.off");
  Lift(3, 1);
  const auto before = Bits(*State().controlMesh);
  const auto surfaceBefore = Bits(*State().surfaceMesh);
  for (const auto& [name, text, why] : files) {
    SCOPED_TRACE(name);
    WriteFile(folder / name, text);
    backend.messages.clear();
    backend.fileChoices.push_back((folder / name).string());
    backend.answers.push_back(IDNO);
    Run(ID_FILE_OPEN);
    // The save question, the reader's notice where it refused the text, then
    // one message that names the file and says why.
    const bool readerRefused = std::string_view(name) != "ten.off";
    ASSERT_EQ(backend.messages.size(), readerRefused ? 3u : 2u);
    const std::string shown = (folder / name).string();
    const std::string first = readerRefused ? "\"" + shown + "\" cannot be read as a control net."
                                            : "\"" + shown + "\" does not hold a control net.";
    EXPECT_EQ(backend.messages.back().text, first + "\n" + why);
    EXPECT_EQ(Bits(*State().controlMesh), before);
    EXPECT_EQ(Bits(*State().surfaceMesh), surfaceBefore);
    EXPECT_TRUE(State().pointSelected);
    EXPECT_EQ(Title(), "keep.off* - Veskel") << "the edit after saving is still unsaved";
    EXPECT_EQ(Document()->GetPathName(), keep);
  }
}

// New asks about unsaved edits first; unless cancelled, it gives the start-up
// net with the surface evaluated from it at the current counts, and no
// selection. The turn of the view and the camera stay.
TEST_F(AppTest, NewAfterEditsAsksThenStartsFromTheStartUpNet) {
  struct Case {
    const char* name;
    int answer;
    bool saved;
    bool replaced;
  };
  const Case cases[] = {
      {"Cancel keeps everything", IDCANCEL, false, false},
      {"Yes saves, then starts anew", IDYES, true, true},
      {"No discards the edits", IDNO, false, true},
  };
  ASSERT_TRUE(Start());
  const auto startNet = Bits(*State().controlMesh);
  const std::string kept = SaveAs("kept.off");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend.dialogScripts.push_back([](FakeDialog& d) {
      d.Type(IDC_EDIT_X, "7");
      d.Type(IDC_EDIT_Z, "9");
      d.Press(IDOK);
    });
    Run(ID_VIEW_CHANGEPOINTS);
    State().viewParams = Vector3(0.3f, -1.2f, -3.5f);
    Lift(9, 2);
    const auto edited = Bits(*State().controlMesh);
    ASSERT_TRUE(Document()->IsModified());

    backend.messages.clear();
    backend.answers.push_back(c.answer);
    Run(ID_FILE_NEW);
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].text, "Save changes to kept.off?");
    if (c.saved) {
      Mesh* saved = nullptr;
      ASSERT_TRUE(MeshReader().Parse(ReadFile(kept), saved));
      EXPECT_EQ(Bits(*saved), edited) << "saved before the new document";
      delete saved;
    }
    if (!c.replaced) {
      EXPECT_EQ(Bits(*State().controlMesh), edited);
      EXPECT_TRUE(State().pointSelected);
      EXPECT_TRUE(Document()->IsModified());
      EXPECT_EQ(Title(), "kept.off* - Veskel");
      continue;
    }
    EXPECT_EQ(Bits(*State().controlMesh), startNet);
    EXPECT_EQ(State().controlScreen->GetCount(), 16);
    EXPECT_FALSE(State().pointSelected);
    EXPECT_FALSE(Document()->IsModified());
    EXPECT_EQ(Title(), "Untitled - Veskel");
    EXPECT_EQ(State().viewParams, Vector3(0.3f, -1.2f, -3.5f)) << "the view stays";
    EXPECT_EQ(State().surfaceCountX, 7.0f) << "and so do the counts";
    std::unique_ptr<Mesh> expected = MakeGrid(7, 9);
    EvaluateBezierSurface(*expected, *State().controlMesh, 7, 9);
    EXPECT_EQ(Bits(*State().surfaceMesh), Bits(*expected));

    // Nothing made after New can be dropped without a question.
    Lift(3, 1);
    backend.messages.clear();
    backend.answers.push_back(IDCANCEL);
    Run(ID_APP_EXIT);
    EXPECT_EQ(backend.messages.size(), 1u) << "Exit asks about the new edits";
    EXPECT_NE(app->m_pMainWnd, nullptr);
    backend.fileChoices.push_back(kept);
    Run(ID_FILE_SAVE_AS);  // the next case starts from kept.off again
  }
}

// File > Export Surface writes the surface as it is evaluated now, in the
// format the file's suffix or the chosen filter names, and leaves the
// document, its modified flag and the recent files as they were.
TEST_F(AppTest, ExportWritesTheSurfaceAndLeavesTheDocumentAlone) {
  struct Case {
    const char* choice;
    int filter;
    const char* file;
    ExportFormat format;
  };
  const Case cases[] = {
      {"a.obj", 0, "a.obj", ExportFormat::kObj},
      {"b", 1, "b.stl", ExportFormat::kStl},    // a bare name takes the filter's suffix
      {"c.ply", 0, "c.ply", ExportFormat::kPly},  // a suffix of its own wins over the filter
      {"d.OFF", 2, "d.OFF", ExportFormat::kOff},
      {"e.step", 0, "e.step", ExportFormat::kStep},  // the exact patch, whatever the resolution
      {"f", 5, "f.igs", ExportFormat::kIges},        // the first suffix of "*.igs;*.iges"
      {"g.STP", 5, "g.STP", ExportFormat::kStep},
      {"h.iges", 4, "h.iges", ExportFormat::kIges},
  };
  // The time STEP and IGES name, fixed so that the bytes can be compared.
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  ASSERT_TRUE(Start());
  backend.dialogScripts.push_back([](FakeDialog& d) {
    d.Type(IDC_EDIT_X, "7");
    d.Type(IDC_EDIT_Z, "5");
    d.Press(IDOK);
  });
  Run(ID_VIEW_CHANGEPOINTS);
  Lift(5, 3);
  SaveAs("net.off");
  Lift(6, 2);
  const std::string recent = Setting("Recent File List/File1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    backend.fileDialogs.clear();
    backend.fileChoices.push_back((folder / c.choice).string());
    backend.filterChoices.push_back(c.filter);
    Run(ID_FILE_EXPORT);
    ASSERT_EQ(backend.fileDialogs.size(), 1u);
    const FileDialogRequest& request = backend.fileDialogs[0];
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.title, "Export Surface");
    EXPECT_EQ(request.fileName, "net");
    EXPECT_EQ(request.folder, folder.string());
    ASSERT_EQ(request.filters.size(), 6u);
    EXPECT_EQ(request.filters[1].second, "*.stl");
    EXPECT_EQ(request.filters[4].second, "*.step;*.stp");
    EXPECT_EQ(request.filters[5].second, "*.igs;*.iges");

    std::string expected;
    const ByteSink sink = [&](std::string_view bytes) {
      expected += bytes;
      return true;
    };
    if (IsPatchFormat(c.format)) {
      PatchPoints points;
      for (std::size_t k = 0; k < 16; ++k) points[k] = State().controlMesh->GetVertices().GetPoint(int(k));
      ASSERT_EQ(WritePatch(c.format, points, CadHeaderFor((folder / c.file).string()), sink),
                ExportResult::kOk);
    } else {
      std::vector<Vector3> normals(static_cast<std::size_t>(State().surfaceMesh->GetVertices().GetCount()));
      ASSERT_TRUE(EvaluateBezierNormals(*State().controlMesh, 7, 5, normals));
      ASSERT_EQ(WriteSurface(c.format, *State().surfaceMesh, normals, sink), ExportResult::kOk);
    }
    EXPECT_TRUE(ReadFile(folder / c.file) == expected) << "the file holds the surface as evaluated now";
    EXPECT_TRUE(Document()->IsModified()) << "the edits are still unsaved";
    EXPECT_EQ(Title(), "net.off* - Veskel");
    EXPECT_EQ(Setting("Recent File List/File1"), recent);
    EXPECT_TRUE(backend.messages.empty());
  }
  unsetenv("SOURCE_DATE_EPOCH");

  // A folder that is not there: a message, and no file.
  backend.fileChoices.push_back((folder / "gone" / "e.obj").string());
  Run(ID_FILE_EXPORT);
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_NE(backend.messages[0].text.find("Cannot write"), std::string::npos) << backend.messages[0].text;
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename().string().find(".~veskel-"), std::string::npos)
        << "left behind: " << entry.path();
  }

  // A surface without faces: a mesh format gets a message and no file; the
  // exact patch needs no faces and is written.
  backend.messages.clear();
  backend.dialogScripts.push_back([](FakeDialog& d) {
    d.Type(IDC_EDIT_X, "1");
    d.Type(IDC_EDIT_Z, "5");
    d.Press(IDOK);
  });
  Run(ID_VIEW_CHANGEPOINTS);
  backend.fileChoices.push_back((folder / "row.obj").string());
  Run(ID_FILE_EXPORT);
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, ExportResultMessage(ExportResult::kEmptySurface));
  EXPECT_FALSE(fs::exists(folder / "row.obj"));
  backend.messages.clear();
  backend.fileChoices.push_back((folder / "row.step").string());
  Run(ID_FILE_EXPORT);
  EXPECT_TRUE(backend.messages.empty()) << backend.messages[0].text;
  EXPECT_GT(fs::file_size(folder / "row.step"), 0u);
}

// Long work runs with progress and can be cancelled: a cancelled Change
// points keeps the surface and the counts, a cancelled export leaves the old
// file and nothing beside it.
TEST_F(AppTest, LongWorkShowsProgressAndCancelLeavesEverythingAsItWas) {
  ASSERT_TRUE(Start());
  auto changePoints = [&](const char* x, const char* z) {
    backend.dialogScripts.push_back([x, z](FakeDialog& d) {
      d.Type(IDC_EDIT_X, x);
      d.Type(IDC_EDIT_Z, z);
      d.Press(IDOK);
    });
    Run(ID_VIEW_CHANGEPOINTS);
  };
  changePoints("30", "30");
  EXPECT_TRUE(backend.progressWindows.empty()) << "small work runs at once";
  const Mesh* surface = State().surfaceMesh.get();
  const std::string undoName = Document()->GetHistory().UndoName();

  for (double at : {0.0, 0.4}) {
    SCOPED_TRACE(at);
    backend.cancelAt.push_back(at);
    changePoints("700", "600");
    EXPECT_EQ(backend.progressWindows.back(), "Change points");
    EXPECT_EQ(State().surfaceMesh.get(), surface) << "the surface shown all along stays";
    EXPECT_EQ(State().surfaceCountX, 30.0f);
    EXPECT_EQ(State().surfaceMesh->GetVertices().GetCount(), 900);
    EXPECT_EQ(Document()->GetHistory().UndoName(), undoName) << "nothing to undo";
    EXPECT_TRUE(backend.messages.empty());
  }
  changePoints("700", "600");
  EXPECT_EQ(State().surfaceCountX, 700.0f);
  EXPECT_EQ(State().surfaceMesh->GetVertices().GetCount(), 420000);

  // Undo and Redo of that step make their surface beside the one shown too:
  // cancelled, the history and the surface stay where they are.
  Run(ID_EDIT_UNDO);
  EXPECT_EQ(State().surfaceCountX, 30.0f) << "back to 30 by 30: small work, at once";
  backend.progressWindows.clear();
  backend.cancelAt.push_back(0.3);
  Run(ID_EDIT_REDO);
  EXPECT_EQ(backend.progressWindows, std::vector<std::string>{"Redo"});
  EXPECT_EQ(State().surfaceCountX, 30.0f);
  EXPECT_EQ(State().surfaceMesh->GetVertices().GetCount(), 900);
  EXPECT_TRUE(Document()->GetHistory().CanRedo()) << "the history has not moved";
  Run(ID_EDIT_REDO);
  EXPECT_EQ(State().surfaceCountX, 700.0f);
  EXPECT_EQ(State().surfaceMesh->GetVertices().GetCount(), 420000);
  EXPECT_TRUE(backend.messages.empty());

  const fs::path old = folder / "surface.obj";
  WriteFile(old, "an earlier export");
  for (double at : {0.0, 0.5}) {
    SCOPED_TRACE(at);
    backend.cancelAt.push_back(at);
    backend.fileChoices.push_back(old.string());
    backend.progressWindows.clear();
    Run(ID_FILE_EXPORT);
    EXPECT_EQ(backend.progressWindows, std::vector<std::string>{"Export Surface"});
    EXPECT_EQ(ReadFile(old), "an earlier export");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "nothing beside it";
    EXPECT_TRUE(backend.messages.empty());
  }
  backend.fileChoices.push_back(old.string());
  Run(ID_FILE_EXPORT);
  EXPECT_NE(ReadFile(old), "an earlier export");
  EXPECT_TRUE(backend.messages.empty());
}

// The export dialog offers the format chosen last, and a name whose suffix
// names none of the formats gets the chosen one's: a file never holds one
// format under another's suffix.
TEST_F(AppTest, ExportRemembersTheFormatAndAddsItsSuffix) {
  ASSERT_TRUE(Start());
  backend.fileChoices.push_back((folder / "first.ply").string());
  Run(ID_FILE_EXPORT);
  backend.fileChoices.push_back((folder / "surface.txt").string());
  Run(ID_FILE_EXPORT);
  ASSERT_EQ(backend.fileDialogs.size(), 2u);
  EXPECT_EQ(backend.fileDialogs[0].filterIndex, 0) << "OBJ at first";
  EXPECT_EQ(backend.fileDialogs[1].filterIndex, 2) << "PLY, as last time";
  EXPECT_EQ(backend.fileDialogs[1].defaultExtension, ".ply");
  EXPECT_FALSE(fs::exists(folder / "surface.txt"));
  EXPECT_EQ(ReadFile(folder / "surface.txt.ply").substr(0, 4), "ply\n");
  EXPECT_EQ(Setting("Settings/Export Format"), ".ply");

  // An existing file under the longer name is not replaced without asking.
  WriteFile(folder / "other.dat.ply", "keep");
  backend.answers.push_back(IDNO);
  backend.fileChoices.push_back((folder / "other.dat").string());
  Run(ID_FILE_EXPORT);
  EXPECT_EQ(ReadFile(folder / "other.dat.ply"), "keep");
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, "\"other.dat.ply\" already exists.\nDo you want to replace it?");
}

// The modified flag follows the undo history: undoing back to the net last
// saved (or opened, or made new) makes the document clean again, and the
// counts alone never make it dirty.
TEST_F(AppTest, UndoBackToTheSavedNetMakesTheDocumentCleanAgain) {
  ASSERT_TRUE(Start());
  auto undo = [&] { Run(ID_EDIT_UNDO); };
  auto redo = [&] { Run(ID_EDIT_REDO); };
  // The modified flag, and the title that marks it.
  auto state = [&] { return std::string(Document()->IsModified() ? "modified: " : "clean: ") + Title(); };
  const auto start = Bits(*State().controlMesh);
  const std::string first = SaveAs("first.off");
  EXPECT_EQ(state(), "clean: first.off - Veskel");

  Lift(5, 2);
  EXPECT_EQ(state(), "modified: first.off* - Veskel");
  undo();
  EXPECT_EQ(state(), "clean: first.off - Veskel") << "back at the saved net";
  redo();
  EXPECT_EQ(state(), "modified: first.off* - Veskel");
  undo();
  backend.dialogScripts.push_back([](FakeDialog& d) {
    d.Type(IDC_EDIT_X, "7");
    d.Type(IDC_EDIT_Z, "9");
    d.Press(IDOK);
  });
  Run(ID_VIEW_CHANGEPOINTS);
  EXPECT_EQ(state(), "clean: first.off - Veskel") << "the counts are not saved in the file";
  undo();
  EXPECT_EQ(state(), "clean: first.off - Veskel");
  EXPECT_EQ(State().surfaceCountX, 20.0f);

  Lift(6, 1);
  Run(ID_FILE_SAVE);
  EXPECT_EQ(state(), "clean: first.off - Veskel");
  undo();
  EXPECT_EQ(state(), "modified: first.off* - Veskel") << "the net now differs from the file";
  EXPECT_EQ(Bits(*State().controlMesh), start);
  redo();
  EXPECT_EQ(state(), "clean: first.off - Veskel");

  // Open is a step too: undone, the net before it is back, and with it the
  // file it came from, saved as it was.
  const auto saved = Bits(*State().controlMesh);
  Lift(9, 3);
  const std::string second = SaveAs("second.off");
  const auto secondNet = Bits(*State().controlMesh);
  backend.fileChoices.push_back(first);
  Run(ID_FILE_OPEN);
  EXPECT_EQ(Bits(*State().controlMesh), saved);
  EXPECT_FALSE(Document()->IsModified());
  EXPECT_EQ(Title(), "first.off - Veskel");
  undo();
  EXPECT_EQ(Bits(*State().controlMesh), secondNet);
  EXPECT_EQ(Title(), "second.off - Veskel");
  EXPECT_EQ(Document()->GetPathName(), (folder / "second.off").string());
  EXPECT_FALSE(Document()->IsModified()) << "second.off holds this net";
  redo();
  EXPECT_EQ(Title(), "first.off - Veskel");
  EXPECT_FALSE(Document()->IsModified());
  Lift(2, 1);
  undo();
  EXPECT_FALSE(Document()->IsModified()) << "first.off's own saved state";
  undo();
  EXPECT_EQ(Title(), "second.off - Veskel");

  // And New: undone, second.off is the document again.
  Run(ID_FILE_NEW);
  EXPECT_EQ(Bits(*State().controlMesh), start);
  EXPECT_EQ(Title(), "Untitled - Veskel");
  EXPECT_EQ(Document()->GetPathName(), "");
  EXPECT_FALSE(Document()->IsModified());
  undo();
  EXPECT_EQ(Bits(*State().controlMesh), secondNet);
  EXPECT_EQ(Title(), "second.off - Veskel");
  EXPECT_FALSE(Document()->IsModified());
  EXPECT_EQ(ReadFile(second), FormatOff(*State().controlMesh));
}

// The data loss this guards against: Open a precious file, undo the Open,
// and Save must not write the net before it over the precious file.
TEST_F(AppTest, UndoneOpenNeverSavesOverTheOpenedFile) {
  ASSERT_TRUE(Start());
  auto precious = std::make_unique<Mesh>(16, 0);
  for (int k = 0; k < 16; ++k) {
    const auto f = static_cast<float>(k);
    precious->GetVertices().Append(Vector3(f * 0.5f, 1.25f, -f * 0.25f));
  }
  const std::string path = (folder / "precious.off").string();
  WriteFile(path, FormatOff(*precious));
  const std::string bytes = ReadFile(path);

  backend.fileChoices.push_back(path);
  Run(ID_FILE_OPEN);
  EXPECT_EQ(Title(), "precious.off - Veskel");
  Run(ID_EDIT_UNDO);
  EXPECT_EQ(Title(), "Untitled - Veskel") << "the document is the untitled net again";
  EXPECT_EQ(Document()->GetPathName(), "");
  EXPECT_FALSE(Document()->IsModified());

  // Save asks for a name (cancelled here) instead of writing over the file.
  Run(ID_FILE_SAVE);
  ASSERT_EQ(backend.fileDialogs.size(), 2u) << "Open's dialog, then Save's";
  EXPECT_FALSE(backend.fileDialogs.back().open);
  EXPECT_EQ(ReadFile(path), bytes);

  // Redo takes the document forward to the file again, saved as it is.
  Run(ID_EDIT_REDO);
  EXPECT_EQ(Title(), "precious.off - Veskel");
  EXPECT_FALSE(Document()->IsModified());

  // Exit asks nothing: no net differs from its file.
  Run(ID_EDIT_UNDO);
  Run(ID_APP_EXIT);
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  EXPECT_TRUE(backend.messages.empty());
  EXPECT_EQ(ReadFile(path), bytes) << "precious.off untouched";
}

// Save As makes the document another file for every step of the history:
// undoing and redoing across the Open gives the new name, and the title's
// mark and the exit question follow what that file holds.
TEST_F(AppTest, AfterSaveAsUndoAndRedoNameTheNewFile) {
  ASSERT_TRUE(Start());
  const std::string a = (folder / "a.off").string();
  WriteFile(a, FormatOff(*MakeStartupNet()));
  const std::string aBytes = ReadFile(a);
  backend.fileChoices.push_back(a);
  Run(ID_FILE_OPEN);
  Lift(5, 1);
  SaveAs("b.off");
  const std::string b = (folder / "b.off").string();
  const std::string bBytes = ReadFile(b);
  EXPECT_EQ(Title(), "b.off - Veskel");

  Run(ID_EDIT_UNDO);  // the lift
  EXPECT_EQ(Title(), "b.off* - Veskel") << "b.off holds the lift";
  Run(ID_EDIT_UNDO);  // the Open
  EXPECT_EQ(Document()->GetPathName(), "");
  Run(ID_EDIT_REDO);
  EXPECT_EQ(Document()->GetPathName(), b);
  EXPECT_TRUE(Document()->IsModified());
  Run(ID_EDIT_REDO);
  EXPECT_EQ(Title(), "b.off - Veskel");
  EXPECT_FALSE(Document()->IsModified());

  // A save now writes b.off, which already holds this net; a.off is as it was.
  Run(ID_EDIT_UNDO);
  backend.answers.push_back(IDYES);
  Run(ID_APP_EXIT);
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  ASSERT_EQ(backend.messages.size(), 1u) << "the unsaved undo is asked about";
  EXPECT_NE(backend.messages[0].text.find("b.off"), std::string::npos) << backend.messages[0].text;
  EXPECT_EQ(ReadFile(a), aBytes);
  EXPECT_NE(ReadFile(b), bBytes) << "b.off now holds the net without the lift";
}

TEST_F(AppTest, ExitAsksFirstAndCanBeCancelled) {
  ASSERT_TRUE(Start());
  Lift(1, 1);
  backend.answers.push_back(IDCANCEL);
  Run(ID_APP_EXIT);
  EXPECT_NE(app->m_pMainWnd, nullptr);
  EXPECT_TRUE(backend.quitCodes.empty());
  backend.answers.push_back(IDNO);
  Run(ID_APP_EXIT);
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  EXPECT_EQ(backend.quitCodes, std::vector<int>{0});
  EXPECT_EQ(FindEditorState(), nullptr) << "the view is gone with its model";
}

TEST_F(AppTest, ACommandLineFileOpensAtStart) {
  {
    ASSERT_TRUE(Start());
    Lift(4, 5);
    SaveAs("start.off");
    app->ExitInstance();
    app.reset();
  }
  const std::string path = (folder / "start.off").string();
  const std::string text = ReadFile(path);
  ASSERT_TRUE(Start({path}));
  EXPECT_EQ(Title(), "start.off - Veskel");
  EXPECT_EQ(FormatOff(*State().controlMesh), text);
}

// File names are bytes: one that is not UTF-8 opens, saves and keeps its
// bytes in the document's path.
TEST_F(AppTest, AFileNameThatIsNotUtf8OpensAndSaves) {
  const std::string path = (folder / "net\xff\xfe.off").string();
  auto net = std::make_unique<Mesh>(16, 9);  // room for the grid's faces, written without them
  for (int k = 0; k < 16; ++k) net->GetVertices().Append(Vector3(0.25f, static_cast<float>(k), 0.5f));
  WriteFile(path, FormatOff(*net));
  ASSERT_TRUE(Start({path}));
  EXPECT_EQ(Document()->GetPathName(), path);
  // The file's points, on the patch's grid of faces.
  net->GetFaces().AddGridQuads(4, 4);
  EXPECT_EQ(FormatOff(*State().controlMesh), FormatOff(*net));
  Lift(3, 2);
  Run(ID_FILE_SAVE);
  EXPECT_EQ(ReadFile(path), FormatOff(*State().controlMesh));
  EXPECT_FALSE(Document()->IsModified());
}

TEST_F(AppTest, AMissingCommandLineFileEndsTheProgram) {
  EXPECT_FALSE(Start({(folder / "missing.off").string()}));
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_NE(backend.messages[0].text.find("missing.off"), std::string::npos);
}

TEST_F(AppTest, RecentFilesReopenAndForgetFilesThatAreGone) {
  ASSERT_TRUE(Start());
  const std::string first = SaveAs("first.off");
  Lift(0, 3);
  const std::string second = SaveAs("second.off");
  EXPECT_EQ(Setting("Recent File List/File1"), second);
  EXPECT_EQ(Setting("Recent File List/File2"), first);
  EXPECT_TRUE(Frame()->QueryCommand(ID_FILE_MRU_FILE1).m_bEnabled);

  Run(ID_FILE_MRU_FILE1 + 1);  // first.off: the net before the lift
  EXPECT_EQ(Title(), "first.off - Veskel");
  EXPECT_EQ(Setting("Recent File List/File1"), first) << "moved to the top";

  fs::remove(second);
  Run(ID_FILE_MRU_FILE1 + 1);
  EXPECT_EQ(Title(), "first.off - Veskel");
  EXPECT_EQ(Setting("Recent File List/File2"), "") << "a file that is gone leaves the list";
}

TEST_F(AppTest, OnlyPlainFilesOpen) {
  ASSERT_TRUE(Start());
  const fs::path fifo = folder / "pipe.off";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto before = Bits(*State().controlMesh);
  for (const std::string& path : {fifo.string(), std::string("/dev/zero"), folder.string()}) {
    SCOPED_TRACE(path);
    backend.messages.clear();
    backend.fileChoices.push_back(path);
    Run(ID_FILE_OPEN);  // must neither hang nor read without end
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_NE(backend.messages[0].text.find(path), std::string::npos);
    EXPECT_EQ(Bits(*State().controlMesh), before);
    EXPECT_EQ(Title(), "Untitled - Veskel");
  }
}

TEST_F(AppTest, SavingKeepsLinksAndRespectsReadOnlyFiles) {
  ASSERT_TRUE(Start());
  const fs::path real = folder / "real.off";
  WriteFile(real, "old");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const fs::path link = folder / "link.off";
  fs::create_symlink(real, link);
  backend.fileChoices.push_back(link.string());
  Run(ID_FILE_SAVE_AS);
  EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
  EXPECT_EQ(ReadFile(real), FormatOff(*State().controlMesh)) << "and the file behind it is saved";
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  if (::geteuid() != 0) {  // root may write anything
    const fs::path locked = folder / "locked.off";
    WriteFile(locked, "keep me");
    fs::permissions(locked, fs::perms::owner_read);
    backend.messages.clear();
    backend.fileChoices.push_back(locked.string());
    Run(ID_FILE_SAVE_AS);
    EXPECT_EQ(ReadFile(locked), "keep me");
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_NE(backend.messages[0].text.find("read-only"), std::string::npos);
  }
}

TEST(CommandLine, FirstNameIsTheFileToOpen) {
  struct Case {
    std::vector<std::string> args;
    bool opens;
    std::string file;
  };
  const Case cases[] = {
      {{}, false, ""},
      {{"net.off"}, true, "net.off"},
      {{"--"}, false, ""},
      {{"--", "-dash.off"}, true, "-dash.off"},
      {{"-"}, true, "-"},
      {{"-style", "net.off"}, true, "net.off"},
      {{"---"}, false, ""},
      {{"a.off", "b.off"}, true, "a.off"},
  };
  for (const Case& c : cases) {
    CWinApp app;
    app.SetCommandLine(c.args);
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_nShellCommand == CCommandLineInfo::FileOpen, c.opens) << c.file;
    EXPECT_EQ(info.m_strFileName, c.file);
  }
}

}  // namespace
