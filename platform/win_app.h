#pragma once
// The application object: start-up, the document templates, the settings
// and the recent-file list, and the framework's file commands.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cmd_target.h"
#include "platform/recent_file_list.h"

class CDocTemplate;
class CDocument;
class CWnd;
class Profile;

// What the command line asks for: by default a new document, or the file
// named by its first argument.
class CCommandLineInfo {
 public:
  enum { FileNew, FileOpen, FileNothing } m_nShellCommand = FileNew;
  std::string m_strFileName;

  virtual ~CCommandLineInfo() = default;
  // One argument; `flag` when it began with "-" (the dashes are stripped).
  virtual void ParseParam(const std::string& param, bool flag, bool last);
};

class CWinApp : public CCmdTarget {
 public:
  // The one application object registers itself; with no name the name is
  // the string AFX_IDS_APP_TITLE.
  explicit CWinApp(const char* appName = nullptr);
  ~CWinApp() override;

  virtual bool InitInstance();
  virtual int ExitInstance();
  // The message loop, until the main window closes.
  virtual int Run();

  CWnd* m_pMainWnd = nullptr;
  std::string m_pszAppName;
  std::string m_pszRegistryKey;
  std::string m_pszProfileName;

  void SetRegistryKey(const char* key);
  void LoadStdProfileSettings(unsigned maxRecentFiles = 4);
  void AddDocTemplate(CDocTemplate* docTemplate);  // the application owns it from here on
  CDocTemplate* GetFirstDocTemplate() const;

  void ParseCommandLine(CCommandLineInfo& info);
  bool ProcessShellCommand(CCommandLineInfo& info);
  void SetCommandLine(std::vector<std::string> args) { commandLine_ = std::move(args); }

  virtual CDocument* OpenDocumentFile(const char* path);
  virtual void AddToRecentFileList(const std::string& path);

  bool SaveAllModified();
  void CloseAllDocuments(bool endSession);
  // The Open or Save As dialog (by `open`) for a document; `name` is the
  // initial name, or a whole path whose folder the dialog starts in, and
  // receives the chosen path. The template's file type comes first among the
  // filters, then all files; Save As adds the type's suffix to a name without
  // one. False when cancelled.
  bool DoPromptFileName(std::string& name, UINT flags, bool open, CDocTemplate* docTemplate);
  // The folder of the file last opened or saved (the first recent file), where
  // file dialogs start; empty before there is one.
  std::string GetLastFolder() const;

  // Settings of the application's own, kept between runs.
  std::string GetProfileString(std::string_view section, std::string_view entry);
  void WriteProfileString(std::string_view section, std::string_view entry, std::string_view value);


 protected:
  void OnFileNew();
  void OnAppExit();
  void OnOpenRecentFile(UINT id);
  void OnUpdateRecentFileMenu(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

 private:
  Profile* GetProfile();

  std::vector<std::unique_ptr<CDocTemplate>> templates_;
  std::unique_ptr<Profile> profile_;
  std::unique_ptr<RecentFileList> recentFiles_;
  std::vector<std::string> commandLine_;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// A message box owned by the main window, captioned with the application's name.
int AfxMessageBox(std::string_view text, UINT type = 0);
