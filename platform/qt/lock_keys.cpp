/*
 * Reads the three lock indicators through the X connection Qt already holds. Without XKB in the
 * build, or without an X11 display at run time, the result is nullopt, which is distinct from all
 * three being off.
 */
#include "platform/qt/lock_keys.h"

#include <QGuiApplication>

#ifdef VESKEL_HAVE_XKB
#include <X11/XKBlib.h>
#endif

std::optional<LockKeys> ReadLockKeys() {
#ifdef VESKEL_HAVE_XKB
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (display == nullptr) return std::nullopt;
  LockKeys keys;
  // Ask for the lock indicators by name: their bit positions differ between
  // keyboard layouts.
  auto lit = [display](const char* name) {
    Bool on = False;
    // True looks up existing atoms only, so a name the server does not know counts as unlit.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) return false;
    XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr);
    return on == True;
  };
  keys.caps = lit("Caps Lock");
  keys.num = lit("Num Lock");
  keys.scroll = lit("Scroll Lock");
  return keys;
#else
  return std::nullopt;
#endif
}
