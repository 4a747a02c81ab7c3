#pragma once
// The control net as a document's contents: read from OFF text, put in
// place, and written as OFF text. The document calls these and records the
// undo steps; the view repaints when the document tells it to.

#include <memory>
#include <string>
#include <string_view>

#include "model/editor_state.h"

// A control net read from `text`, an OFF file named `fileName`, when it holds
// one: 16 points whose faces use only those points. Otherwise null, with
// `why` set to a message for the user that names the file and the reason
// (the reader's own, when it refused the text: its notice has been shown
// already, and this message comes after it).
std::unique_ptr<Mesh> ParseControlNet(std::string_view text, const std::string& fileName,
                                      std::string& why);

// Why `mesh`, read from the file `fileName`, cannot be a control net: a
// sentence for the user, or "" when it is a net of 16 points. (The reader
// has already checked that its faces use only its own points.)
std::string WhyNotAControlNet(const Mesh& mesh, const std::string& fileName);

// Puts `net`, a control net already checked, in place of the current one,
// with a screen list of its own; the surface is evaluated from it at the
// current counts and the selection ends. The view's turn and camera stay.
// The net put in place has net's 16 points and the 9 quadrilaterals of the
// 4 by 4 grid (MakeGrid's), whatever faces `net` has: the net is drawn,
// picked and saved as the patch's grid.
void PutControlNet(EditorState& state, std::unique_ptr<Mesh> net);

// The control net as OFF text, every float kept exactly; "" without a net.
std::string FormatControlNet(const EditorState& state);
