#pragma once
// The application object and its start-up.

#include "platform/win_app.h"

class CVeskelApp : public CWinApp {
 public:
  CVeskelApp();

  // Settings, the recent-file list, the document template, then the command
  // line: a new document, or the file it names. False ends the program.
  bool InitInstance() override;

 protected:
  void OnAppAbout();
  void OnHelpKeys();
  DECLARE_MESSAGE_MAP()
};
