// The undo history on its own: a document without a window, which does with
// the history what the editor's document and view do (record each step, put
// back what undo and redo hand over, rename and mark on a save), driven
// through one long sequence of the user's steps. After each step the net,
// the file the document is, its title's mark (the history's IsModified) and
// the menu's Undo and Redo labels are what the user would see.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/rect.h"
#include "geometry/mesh.h"
#include "geometry/vector3.h"
#include "model/control_net_file.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "model/point_drag.h"
#include "model/point_moves.h"
#include "model/point_selection.h"
#include "model/undo_history.h"

namespace {

constexpr const char* kUntitled = "Untitled";

std::string TitleOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// What the editor keeps beside the history: the record, the document's name,
// and the files written (path to contents), so that a clean document can be
// checked against the file it claims to match.
struct Document {
  EditorStateScope scope;
  EditorState& s = GetEditorState();
  UndoHistory history;
  DocumentName name{"", kUntitled};
  std::map<std::string, std::string> files;

  Document() { BuildStartupModel(s); }
};

using Action = std::function<void(Document&)>;

// The arrow keys: one step of point k's y, joined with the run before it.
Action Move(int k, float dy) {
  return [k, dy](Document& d) {
    EditorSnapshot before = TakeSnapshot(d.s);
    VertexList& net = d.s.controlMesh->GetVertices();
    const Vector3 p = net.GetPoint(k);
    net.SetPoint(k, p.x, p.y + dy, p.z);
    EvaluateSurface(d.s);
    d.history.ExtendMove(k, std::move(before), TakeSnapshot(d.s));
  };
}

// The arrow keys with points `set` selected (the last the primary), one
// step along X, as the view records it.
Action MoveSet(std::vector<std::int32_t> set, double dx) {
  return [set, dx](Document& d) {
    SelectPoints(d.s, set);
    EditorSnapshot before = TakeSnapshot(d.s);
    const std::vector<std::int32_t> moved = StepSelection(d.s, 0, dx);
    EvaluateSurface(d.s);
    d.history.ExtendMove(std::vector<int>(moved.begin(), moved.end()), "Move " + PointsName(moved),
                         std::move(before), TakeSnapshot(d.s));
  };
}

// A click, or a key that moves nothing: the run of moves ends.
Action Click() {
  return [](Document& d) { d.history.EndRun(); };
}

// The point's coordinates typed into the dialog.
Action Type(int k, Vector3 p) {
  return [k, p](Document& d) {
    EditorSnapshot before = TakeSnapshot(d.s);
    d.s.controlMesh->GetVertices().SetPoint(k, p);
    EvaluateSurface(d.s);
    d.history.Record("Point " + std::to_string(k) + " Coordinates", std::move(before),
                     TakeSnapshot(d.s), true);
  };
}

// Change points: a surface of other counts; the file holds no counts.
Action ChangePoints(int x, int z) {
  return [x, z](Document& d) {
    EditorSnapshot before = TakeSnapshot(d.s);
    PutSurface(d.s, SampleSurface(d.s.controlMesh.get(), x, z));
    d.history.Record("Change Points", std::move(before), TakeSnapshot(d.s), false);
  };
}

// A Ctrl+drag of point k in the right half, recorded as the view records it.
Action Drag(int k) {
  return [k](Document& d) {
    const CRect client(0, 0, 800, 600);
    d.s.pointSelected = true;
    d.s.selectedIndex = k;
    ArmPointDrag(d.s, CPoint(600, 300), false);
    ASSERT_TRUE(MovePointDrag(d.s, CPoint(610, 260), false, client));
    const std::optional<FinishedDrag> done = FinishPointDrag(d.s);
    ASSERT_TRUE(done.has_value());
    EditorSnapshot after = TakeSnapshot(d.s);
    std::unique_ptr<Mesh> earlier = CopyMesh(*after.net);
    earlier->GetVertices().SetPoint(done->index, done->start);
    EditorSnapshot before{std::move(earlier), after.countX, after.countZ};
    d.history.Record("Drag Point " + std::to_string(k), std::move(before), std::move(after), true);
  };
}

Action Open(std::string path) {
  return [path](Document& d) {
    std::string why;
    std::unique_ptr<Mesh> net = ParseControlNet(d.files.at(path), path, why);
    ASSERT_NE(net, nullptr) << why;
    EditorSnapshot previous = TakeSnapshot(d.s);
    PutControlNet(d.s, std::move(net));
    const DocumentName opened{path, TitleOf(path)};
    d.history.RecordNewFile("Open", std::move(previous), TakeSnapshot(d.s), d.name, opened);
    d.name = opened;
  };
}

Action New() {
  return [](Document& d) {
    EditorSnapshot previous = TakeSnapshot(d.s);
    PutControlNet(d.s, MakeStartupNet());
    const DocumentName untitled{"", kUntitled};
    d.history.RecordNewFile("New", std::move(previous), TakeSnapshot(d.s), d.name, untitled);
    d.name = untitled;
  };
}

Action SaveAs(std::string path) {
  return [path](Document& d) {
    d.files[path] = FormatControlNet(d.s);
    d.name = {path, TitleOf(path)};
    d.history.RenameFile(d.name);
    d.history.MarkSaved();
  };
}

// Save writes where the title says.
Action Save() {
  return [](Document& d) {
    ASSERT_FALSE(d.name.path.empty()) << "an untitled document is saved with Save As";
    SaveAs(d.name.path)(d);
  };
}

Action Step(bool forward) {
  return [forward](Document& d) {
    ASSERT_TRUE(forward ? d.history.CanRedo() : d.history.CanUndo());
    std::optional<DocumentName> name;
    RestoreSnapshot(d.s, forward ? d.history.Redo(name) : d.history.Undo(name));
    if (name) d.name = *name;
  };
}
Action Undo() { return Step(false); }
Action Redo() { return Step(true); }

// A file holding the start-up net with every point raised, point k by
// lift + k/8, so that no two such files and no edit of the start-up net agree.
std::string NetFile(float lift) {
  EditorState other;
  other.controlMesh = MakeStartupNet();
  VertexList& net = other.controlMesh->GetVertices();
  for (std::int32_t k = 0; k < net.GetCount(); ++k) {
    const Vector3 p = net.GetPoint(k);
    net.SetPoint(k, p.x, lift + 0.125f * static_cast<float>(k), p.z);
  }
  return FormatControlNet(other);
}

struct Row {
  std::string label;
  Action act;
  // The net after the step, by name: a name seen first is a net unlike every
  // one before it; a name seen again is that net, bit for bit.
  std::string net;
  std::string title;  // the document's title, with "*" when the history says modified
  std::string counts;
  std::string undo, redo;  // the menu's labels; "" when there is nothing to undo or redo
};

TEST(UndoHistory, EachStepLeavesTheNetTheFileAndTheLabelsTheUserExpects) {
  Document d;
  d.files["/d/a.off"] = NetFile(1.0f);
  d.files["/d/c.off"] = NetFile(-2.0f);
  const std::string startText = FormatControlNet(d.s);
  std::map<std::string, std::string> nets{{"start", startText}};

  const std::vector<Row> rows = {
      // A run of moves of one point is one step; another point, or anything
      // in between, starts a step of its own.
      {"move 5", Move(5, 0.25f), "5+", "Untitled*", "20x20", "Move Point 5", ""},
      {"move 5 again: the same step", Move(5, 0.25f), "5++", "Untitled*", "20x20", "Move Point 5", ""},
      {"move 6: a step of its own", Move(6, 0.25f), "6+", "Untitled*", "20x20", "Move Point 6", ""},
      {"undo move 6", Undo(), "5++", "Untitled*", "20x20", "Move Point 5", "Move Point 6"},
      {"undo the run of moves: the start-up net, clean", Undo(), "start", "Untitled", "20x20", "",
       "Move Point 5"},
      {"redo the run", Redo(), "5++", "Untitled*", "20x20", "Move Point 5", "Move Point 6"},
      {"redo move 6", Redo(), "6+", "Untitled*", "20x20", "Move Point 6", ""},
      {"move 6 after a redo: a step of its own", Move(6, 0.25f), "6++", "Untitled*", "20x20",
       "Move Point 6", ""},
      {"undo it", Undo(), "6+", "Untitled*", "20x20", "Move Point 6", "Move Point 6"},
      {"undo move 6", Undo(), "5++", "Untitled*", "20x20", "Move Point 5", "Move Point 6"},
      {"type point 9 after an undo: nothing left to redo", Type(9, {0.5f, 0.75f, 0.25f}), "9 typed",
       "Untitled*", "20x20", "Point 9 Coordinates", ""},
      {"undo the typed point", Undo(), "5++", "Untitled*", "20x20", "Move Point 5",
       "Point 9 Coordinates"},
      {"redo it", Redo(), "9 typed", "Untitled*", "20x20", "Point 9 Coordinates", ""},
      {"move 9", Move(9, 0.25f), "9 at 1", "Untitled*", "20x20", "Move Point 9", ""},
      {"click", Click(), "9 at 1", "Untitled*", "20x20", "Move Point 9", ""},
      {"move 9 after the click: a step of its own", Move(9, 0.25f), "9 at 1.25", "Untitled*", "20x20",
       "Move Point 9", ""},
      {"undo it", Undo(), "9 at 1", "Untitled*", "20x20", "Move Point 9", "Move Point 9"},

      // Saving: undo comes back to the saved net as clean; a move after a
      // save is a step of its own, so that undo finds the saved net.
      {"Save As b.off", SaveAs("/d/b.off"), "9 at 1", "b.off", "20x20", "Move Point 9", "Move Point 9"},
      {"move 9 after Save As", Move(9, 0.5f), "9 at 1.5", "b.off*", "20x20", "Move Point 9", ""},
      {"move 9 again: the same step", Move(9, 0.25f), "9 at 1.75", "b.off*", "20x20", "Move Point 9", ""},
      {"Save", Save(), "9 at 1.75", "b.off", "20x20", "Move Point 9", ""},
      {"move 9 after Save", Move(9, 0.25f), "9 at 2", "b.off*", "20x20", "Move Point 9", ""},
      {"undo: the saved net, clean", Undo(), "9 at 1.75", "b.off", "20x20", "Move Point 9",
       "Move Point 9"},
      {"undo past the save", Undo(), "9 at 1", "b.off*", "20x20", "Move Point 9", "Move Point 9"},
      // The saved net can no longer be reached: only a save makes it clean.
      {"move 0 in place of the saved step", Move(0, 0.25f), "9 at 1, 0+", "b.off*", "20x20",
       "Move Point 0", ""},
      {"undo it: still not what b.off holds", Undo(), "9 at 1", "b.off*", "20x20", "Move Point 9",
       "Move Point 0"},
      {"Save", Save(), "9 at 1", "b.off", "20x20", "Move Point 9", "Move Point 0"},

      // The counts are no part of the file.
      {"Change Points 7 by 9", ChangePoints(7, 9), "9 at 1", "b.off", "7x9", "Change Points", ""},
      {"Save with those counts", Save(), "9 at 1", "b.off", "7x9", "Change Points", ""},
      {"undo Change Points", Undo(), "9 at 1", "b.off", "20x20", "Move Point 9", "Change Points"},
      {"Change Points 5 by 6 in place of the saved counts", ChangePoints(5, 6), "9 at 1", "b.off",
       "5x6", "Change Points", ""},
      {"undo it", Undo(), "9 at 1", "b.off", "20x20", "Move Point 9", "Change Points"},

      // Open and New make the document another file, each with its own
      // saved state; undoing them puts the earlier file back.
      {"Open a.off", Open("/d/a.off"), "a", "a.off", "20x20", "Open", ""},
      {"drag point 3", Drag(3), "a dragged", "a.off*", "20x20", "Drag Point 3", ""},
      {"undo the drag", Undo(), "a", "a.off", "20x20", "Open", "Drag Point 3"},
      {"undo Open: b.off as saved", Undo(), "9 at 1", "b.off", "20x20", "Move Point 9", "Open"},
      // Save As renames the file for the steps that come back to it...
      {"Save As e.off with the Open to redo", SaveAs("/d/e.off"), "9 at 1", "e.off", "20x20",
       "Move Point 9", "Open"},
      {"redo Open", Redo(), "a", "a.off", "20x20", "Open", "Drag Point 3"},
      {"undo Open: e.off, not b.off", Undo(), "9 at 1", "e.off", "20x20", "Move Point 9", "Open"},
      {"redo Open", Redo(), "a", "a.off", "20x20", "Open", "Drag Point 3"},
      {"redo the drag", Redo(), "a dragged", "a.off*", "20x20", "Drag Point 3", ""},
      // ...and for the steps that lead into it.
      {"Save As f.off", SaveAs("/d/f.off"), "a dragged", "f.off", "20x20", "Drag Point 3", ""},
      {"undo the drag: f.off holds it", Undo(), "a", "f.off*", "20x20", "Open", "Drag Point 3"},
      {"undo Open", Undo(), "9 at 1", "e.off", "20x20", "Move Point 9", "Open"},
      {"redo Open: the opened file is f.off now", Redo(), "a", "f.off*", "20x20", "Open",
       "Drag Point 3"},
      {"redo the drag", Redo(), "a dragged", "f.off", "20x20", "Drag Point 3", ""},
      {"New", New(), "start", "Untitled", "20x20", "New", ""},
      {"move 0 of the new net", Move(0, 0.25f), "start, 0+", "Untitled*", "20x20", "Move Point 0", ""},
      {"undo it", Undo(), "start", "Untitled", "20x20", "New", "Move Point 0"},
      {"undo New: f.off as saved", Undo(), "a dragged", "f.off", "20x20", "Drag Point 3", "New"},
      {"move 3 after undoing New: New is gone", Move(3, 0.25f), "a dragged, 3+", "f.off*", "20x20",
       "Move Point 3", ""},
      {"undo it", Undo(), "a dragged", "f.off", "20x20", "Drag Point 3", "Move Point 3"},
      {"Open c.off", Open("/d/c.off"), "c", "c.off", "20x20", "Open", ""},
      {"undo Open: f.off's own saved state", Undo(), "a dragged", "f.off", "20x20", "Drag Point 3",
       "Open"},
      {"redo Open", Redo(), "c", "c.off", "20x20", "Open", ""},
      {"Open a.off straight after", Open("/d/a.off"), "a", "a.off", "20x20", "Open", ""},
      {"undo it", Undo(), "c", "c.off", "20x20", "Open", "Open"},
      {"Save As g.off with that Open to redo", SaveAs("/d/g.off"), "c", "g.off", "20x20", "Open",
       "Open"},
      {"redo it", Redo(), "a", "a.off", "20x20", "Open", ""},
      {"undo it: g.off", Undo(), "c", "g.off", "20x20", "Open", "Open"},

      // Moves of a set: a run of the same set is one step, named after the
      // points it moved; a set of one is the point's own run.
      {"move 4 to 7", MoveSet({4, 5, 6, 7}, 0.25), "c, row 1+", "g.off*", "20x20", "Move 4 Points", ""},
      {"again, the primary another of them: the same step", MoveSet({5, 6, 7, 4}, 0.25), "c, row 1++",
       "g.off*", "20x20", "Move 4 Points", ""},
      {"another set: a step of its own", MoveSet({4, 5}, 0.25), "c, row 1++, 4 5+", "g.off*", "20x20",
       "Move 2 Points", ""},
      {"a set of one joins the point's own run", MoveSet({2}, 0.25), "c, row 1++, 4 5+, 2+", "g.off*",
       "20x20", "Move Point 2", ""},
      {"which the keys of one point extend", Move(2, 0.25f), "c, row 1++, 4 5+, 2++", "g.off*", "20x20",
       "Move Point 2", ""},
      {"undo the run of point 2", Undo(), "c, row 1++, 4 5+", "g.off*", "20x20", "Move 2 Points",
       "Move Point 2"},
      {"undo the pair", Undo(), "c, row 1++", "g.off*", "20x20", "Move 4 Points", "Move 2 Points"},
      {"undo the set's run: g.off to the bit", Undo(), "c", "g.off", "20x20", "Open", "Move 4 Points"},
      {"redo it", Redo(), "c, row 1++", "g.off*", "20x20", "Move 4 Points", "Move 2 Points"},
  };

  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(testing::Message() << "step " << i << ": " << row.label);
    row.act(d);
    if (testing::Test::HasFatalFailure()) return;

    const std::string now = FormatControlNet(d.s);
    const auto [known, isNew] = nets.try_emplace(row.net, now);
    if (isNew) {
      for (const auto& [name, text] : nets) {
        if (name != row.net) {
          EXPECT_NE(now, text) << "a new net, yet the same as " << name;
        }
      }
    } else {
      EXPECT_EQ(now, known->second) << "the net is not " << row.net;
    }

    const bool modified = d.history.IsModified();
    EXPECT_EQ(d.name.title + (modified ? "*" : ""), row.title);
    EXPECT_EQ(d.name.path, d.name.title == kUntitled ? "" : "/d/" + d.name.title);
    const std::string counts = std::to_string(static_cast<int>(d.s.surfaceCountX)) + "x" +
                               std::to_string(static_cast<int>(d.s.surfaceCountZ));
    EXPECT_EQ(counts, row.counts);
    EXPECT_EQ(d.history.UndoName(), row.undo);
    EXPECT_EQ(d.history.RedoName(), row.redo);
    EXPECT_EQ(d.history.CanUndo(), !row.undo.empty());
    EXPECT_EQ(d.history.CanRedo(), !row.redo.empty());
    // Clean means Exit asks nothing: the file must hold the net (an untitled
    // document the start-up net), or the user's work is lost.
    if (!modified) {
      EXPECT_EQ(now, d.name.path.empty() ? startText : d.files[d.name.path])
          << "clean, yet " << d.name.title << " does not hold the net";
    }
  }
}

}  // namespace
