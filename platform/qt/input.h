#pragma once
// Qt input in the window system's terms: the flags word of mouse messages
// and the virtual-key codes of key messages.

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/types.h"

// MK_ flags for the buttons and modifier keys held during `event`.
UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// The virtual-key code of a key event. Keys the window system has no name
// for get 0xFF, so that every key press reaches the view.
UINT VirtualKey(const QKeyEvent& event);
