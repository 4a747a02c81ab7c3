#pragma once
// The control net as a document's contents: a new net, a net read from OFF
// text, and the net written as OFF text. Each works on the one editor state
// (model/editor_state.h); the document calls them and the view repaints
// when the document tells it to.

#include <memory>
#include <string>
#include <string_view>

class Mesh;

// Puts the start-up net in place of the current one: the 4 by 4 grid over
// the unit square, normalised. The surface is evaluated from it at the
// current counts and the selection ends; the view's turn and camera stay.
// One undo step, "New".
void NewControlNet();

// Replaces the control net with the mesh in `text`, an OFF file named
// `fileName`, when it is a net of 16 points whose faces use only those
// points: the surface is evaluated from it and the selection ends, one undo
// step, "Open". Anything else changes nothing and is reported. Returns
// whether the net was replaced.
bool LoadControlNet(std::string_view text, const std::string& fileName);

// Puts `net`, a control net already checked (WhyNotAControlNet), in place as
// LoadControlNet does.
void OpenControlNet(std::unique_ptr<Mesh> net);

// Why `mesh`, read from the file `fileName`, cannot be a control net: a
// sentence for the user, or "" when it is a net of 16 points. (The reader
// has already checked that its faces use only its own points.)
std::string WhyNotAControlNet(const Mesh& mesh, const std::string& fileName);

// The net now in place is the one the document's file holds (after it has
// been opened, made new or saved): undoing back to it makes the document
// clean again.
void MarkControlNetSaved();

// The control net as OFF text, CR LF line ends, every float kept exactly.
std::string SaveControlNet();
