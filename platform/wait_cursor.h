#pragma once
// The busy cursor for as long as the object lives: made at the start of a
// command that takes a noticeable time, it shows the user that the program is
// working until the command returns.

class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};
