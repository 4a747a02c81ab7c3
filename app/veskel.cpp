/*
 * Registers the template that ties document, frame and view together, then lets the command line
 * open the first document through it; after that, the message map routes menu commands to their
 * handlers.
 */
#include "app/veskel.h"

#include "app/about_dlg.h"
#include "app/keys_dlg.h"
#include "app/main_frm.h"
#include "app/resource.h"
#include "editor/veskel_doc.h"
#include "editor/veskel_view.h"
#include "platform/afxres.h"
#include "platform/doc_template.h"
#include "platform/frame_wnd.h"

BEGIN_MESSAGE_MAP(CVeskelApp, CWinApp)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
  ON_COMMAND(ID_HELP_KEYS, OnHelpKeys)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
END_MESSAGE_MAP()

CVeskelApp::CVeskelApp() = default;

bool CVeskelApp::InitInstance() {
  SetRegistryKey("Local AppWizard-Generated Applications");
  // Reads up to 4 recent files from under the key set above, so that call comes first.
  LoadStdProfileSettings(4);

  AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CVeskelDoc),
                                        RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVeskelView)));

  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  // Opening the document creates the main window, so m_pMainWnd is usable only after this
  // succeeds.
  if (!ProcessShellCommand(cmdInfo)) return false;

  m_pMainWnd->ShowWindow(SW_SHOW);
  m_pMainWnd->UpdateWindow();
  return true;
}

void CVeskelApp::OnAppAbout() {
  CAboutDlg aboutDlg;
  aboutDlg.DoModal();
}

void CVeskelApp::OnHelpKeys() {
  CKeysDlg keys;
  keys.DoModal();
}
