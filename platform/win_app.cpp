/*
 * Holds the application's global state and directs its start, its documents and its settings. The
 * constructor publishes the object through g_app, which the free functions read. Documents are
 * opened through the first registered template, so a template must be added before
 * ProcessShellCommand can open or create one. Settings pass through a profile opened on first use,
 * which also stores the recent file list.
 */
#include "platform/win_app.h"

#include <cstdlib>
#include <filesystem>

#include "base/arguments.h"
#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/doc_template.h"
#include "platform/document.h"
#include "platform/file_dialog.h"
#include "platform/frame_wnd.h"
#include "platform/resources.h"

namespace {
// The most recently constructed application object, not owned; null before one exists.
CWinApp* g_app = nullptr;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, OnOpenRecentFile)
  ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, OnUpdateRecentFileMenu)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

int AfxMessageBox(std::string_view text, UINT type) {
  std::string caption = g_app ? g_app->m_pszAppName : std::string();
  return AfxGetBackend().MessageBox(AfxGetMainWnd(), text, caption, type);
}


void CCommandLineInfo::ParseParam(const std::string& param, bool flag, bool) {
  // The first parameter that is not an option becomes the file to open; options and further names
  // are ignored.
  if (flag || m_nShellCommand == FileOpen) return;
  m_nShellCommand = FileOpen;
  m_strFileName = param;
}

CWinApp::CWinApp(const char* appName) {
  if (appName != nullptr) m_pszAppName = appName;
  g_app = this;
}

CWinApp::~CWinApp() {
  // Templates go while g_app is still set, so code run by their destruction can still reach the
  // application. After ExitInstance the list is already empty.
  templates_.clear();
  if (g_app == this) g_app = nullptr;
}

bool CWinApp::InitInstance() { return true; }

int CWinApp::ExitInstance() {
  // The templates own the documents and frames; they go before the
  // application's own state.
  templates_.clear();
  return 0;
}

int CWinApp::Run() { return AfxGetBackend().Run(); }

void CWinApp::SetRegistryKey(const char* key) {
  m_pszRegistryKey = key ? key : "";
  m_pszProfileName = m_pszAppName;
  // Drops the cached profile so that the next GetProfile opens one under the new key. Call this
  // before LoadStdProfileSettings, which reads the recent files through GetProfile.
  profile_.reset();
}

Profile* CWinApp::GetProfile() {
  // A failed open leaves profile_ null, so the next call tries again; callers have to check for
  // null.
  if (!profile_) {
    const std::string& application = m_pszProfileName.empty() ? m_pszAppName : m_pszProfileName;
    profile_ = AfxGetBackend().OpenProfile(m_pszRegistryKey, application);
  }
  return profile_.get();
}

std::string CWinApp::GetProfileString(std::string_view section, std::string_view entry) {
  Profile* profile = GetProfile();
  // A missing entry and a missing profile both read as an empty string.
  return profile ? profile->Read(section, entry).value_or("") : std::string();
}

void CWinApp::WriteProfileString(std::string_view section, std::string_view entry,
                                 std::string_view value) {
  if (Profile* profile = GetProfile()) profile->Write(section, entry, value);
}

void CWinApp::LoadStdProfileSettings(unsigned maxRecentFiles) {
  if (maxRecentFiles > 0) {
    recentFiles_ = std::make_unique<RecentFileList>("Recent File List", "File%d",
                                               static_cast<int>(maxRecentFiles));
    if (Profile* profile = GetProfile()) recentFiles_->ReadList(*profile);
  }
}

// The list takes ownership of the pointer, so the caller must not delete it. The first template
// added is the one used for new and opened documents.
void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) { templates_.emplace_back(docTemplate); }

CDocTemplate* CWinApp::GetFirstDocTemplate() const {
  return templates_.empty() ? nullptr : templates_.front().get();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
  const std::vector<Argument> args = SplitArguments(commandLine_);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Argument& arg = args[i];
    // Leading dashes are cut from options, so "--x" passes as "x". An option made of dashes alone
    // finds no name and passes as an empty string.
    const std::size_t name = arg.option ? arg.text.find_first_not_of('-') : 0;
    info.ParseParam(name == std::string::npos ? std::string() : arg.text.substr(name), arg.option,
                    i + 1 == args.size());
  }
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      // The command is routed first so that a mapped handler for it takes precedence; OnFileNew is
      // the fallback. Success is then judged by whether a main window exists.
      if (!OnCmdMsg(ID_FILE_NEW, CommandCode::Execute, nullptr)) OnFileNew();
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(info.m_strFileName.c_str()) != nullptr;
    case CCommandLineInfo::FileNothing:
      return true;
  }
  return false;
}

CDocument* CWinApp::OpenDocumentFile(const char* path) {
  CDocTemplate* t = GetFirstDocTemplate();
  return t ? t->OpenDocumentFile(path) : nullptr;
}

void CWinApp::AddToRecentFileList(const std::string& path) {
  if (!recentFiles_) return;
  recentFiles_->Add(path);
  // Written at once, so that the list survives however the program ends.
  if (Profile* profile = GetProfile()) recentFiles_->WriteList(*profile);
}

bool CWinApp::SaveAllModified() {
  for (const auto& t : templates_) {
    // Stops at the first template that returns false, and the ones after it are not asked.
    if (!t->SaveAllModified()) return false;
  }
  return true;
}

void CWinApp::CloseAllDocuments(bool endSession) {
  for (const auto& t : templates_) t->CloseAllDocuments(endSession);
}

bool CWinApp::DoPromptFileName(std::string& name, UINT flags, bool open,
                               CDocTemplate* docTemplate) {
  std::string filter, filterName, filterExt;
  if (docTemplate != nullptr && docTemplate->GetDocString(filterName, CDocTemplate::filterName) &&
      docTemplate->GetDocString(filterExt, CDocTemplate::filterExt)) {
    // With the name "Text" and the extension ".txt", the filter becomes "Text|*.txt|All files
    // (*)|*||", using the built-in string. The double bar ends the list.
    filter = filterName + "|*" + filterExt + "|";
  }
  filter += AfxLoadString(AFX_IDS_ALLFILTER) + "|*||";
  // The extension is handed over only for saving, and only if the template supplied one.
  CFileDialog dialog(open, open || filterExt.empty() ? nullptr : filterExt.c_str(), name.c_str(),
                     flags, filter.c_str());
  // Cancelling leaves the caller's `name` unchanged.
  if (dialog.DoModal() != IDOK) return false;
  name = dialog.GetPathName();
  return true;
}

std::string CWinApp::GetLastFolder() const {
  if (!recentFiles_ || recentFiles_->Files().empty()) return {};
  // The newest entry decides: "/a/b/c.txt" gives "/a/b".
  return std::filesystem::path(recentFiles_->Files().front()).parent_path().string();
}

void CWinApp::OnFileNew() {
  if (CDocTemplate* t = GetFirstDocTemplate()) t->OpenDocumentFile(nullptr);
}

void CWinApp::OnAppExit() {
  if (m_pMainWnd != nullptr) {
    MSG close;
    close.message = WM_CLOSE;
    // Exit is a close message to the main window, so it takes the same path as other closes of
    // that window instead of ending the message loop directly.
    m_pMainWnd->SendMessage(close);
  }
}

void CWinApp::OnOpenRecentFile(UINT id) {
  if (!recentFiles_) return;
  const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
  const auto& files = recentFiles_->Files();
  if (index < 0 || static_cast<std::size_t>(index) >= files.size()) return;
  // A copy, because AddToRecentFileList reorders the vector and would upset a reference into it if
  // called during the open.
  const std::string path = files[static_cast<std::size_t>(index)];
  // A file that is gone or unreadable leaves the list.
  std::error_code ec;
  // Both conditions must hold: a regular file that fails to open stays listed. The error_code form
  // returns false instead of throwing when the path cannot be checked.
  if (OpenDocumentFile(path.c_str()) == nullptr && !std::filesystem::is_regular_file(path, ec)) {
    recentFiles_->Remove(index);
    if (Profile* profile = GetProfile()) recentFiles_->WriteList(*profile);
  }
}

// Builds one item per recent file, with ids counting up from ID_FILE_MRU_FILE1 so that
// OnOpenRecentFile can turn an id back into an index. A first file "a&b.txt" shows as "&1
// a&&b.txt". With no files, the item list is empty and the command is disabled.
void CWinApp::OnUpdateRecentFileMenu(CCmdUI* ui) {
  std::vector<std::pair<UINT, std::string>> items;
  if (recentFiles_) {
    const auto& files = recentFiles_->Files();
    for (std::size_t i = 0; i < files.size(); ++i) {
      // Built in steps: GCC 12 at -O3 warns falsely about the chained form.
      std::string text = "&";
      text += std::to_string(i + 1);
      text += ' ';
      for (char c : files[i]) {
        if (c == '&') text += '&';  // "&&" shows one ampersand, not a mnemonic
        text += c;
      }
      items.emplace_back(ID_FILE_MRU_FILE1 + static_cast<UINT>(i), std::move(text));
    }
  }
  ui->SetItems(items);
  ui->Enable(!items.empty());
}
