/*
 * Answers lookups from one registered table, with built-in strings as the fallback, and splits
 * multi-field strings. The table pointer is shared by the whole program, so what AfxLoadString
 * returns depends on what AfxSetResources was last given.
 */
#include "platform/resources.h"

#include "platform/afxres.h"

namespace {

// Not owned: the registered table must outlive each lookup made through it.
const ResourceTable* g_table = nullptr;

// The framework's own strings, which applications rarely replace.
const std::map<UINT, std::string>& FrameworkStrings() {
  static const std::map<UINT, std::string> strings = {
      {AFX_IDS_UNTITLED, "Untitled"},
      {AFX_IDS_ALLFILTER, "All files (*)"},
      {AFX_IDS_OPENFILE, "Open"},
      {AFX_IDS_SAVEFILE, "Save As"},
      {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
      {AFX_IDP_ASK_TO_SAVE, "Save changes to %1?"},
      {AFX_IDP_PARSE_INT, "Please enter an integer."},
      {AFX_IDP_PARSE_REAL, "Please enter a number."},
      {AFX_IDP_PARSE_REAL_RANGE, "The number is out of range: please enter one from %1 to %2."},
  };
  return strings;
}

}  // namespace

void AfxSetResources(const ResourceTable* table) { g_table = table; }

const ResourceTable& AfxGetResources() {
  // Stands in while no table is set, so lookups find nothing instead of following a null pointer.
  static const ResourceTable empty;
  return g_table ? *g_table : empty;
}

std::string AfxLoadString(UINT id) {
  const auto& own = AfxGetResources().strings;
  if (auto it = own.find(id); it != own.end()) return it->second;
  const auto& framework = FrameworkStrings();
  if (auto it = framework.find(id); it != framework.end()) return it->second;
  return {};
}

// Skips `index` newlines, then takes the text up to the next one or the end. For "a\nb\nc" and
// index 1, start becomes 2 and end 3, giving "b".
std::string AfxExtractSubString(const std::string& text, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = text.find('\n', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  const std::size_t end = text.find('\n', start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
