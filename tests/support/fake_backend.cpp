/*
 * Plays the user from queues that a test fills beforehand, and keeps settings in a map owned by
 * the backend. Dialogs take the front entry of their queue, so entries must be queued in the order
 * the program asks. Profiles hold a reference to that one map: they must not outlive the backend,
 * and those opened under the same names see each other's writes.
 */
#include "tests/support/fake_backend.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class MapProfile : public Profile {
 public:
  MapProfile(std::map<std::string, std::string>& values, std::string prefix)
      : values_(values), prefix_(std::move(prefix)) {}

  std::optional<std::string> Read(std::string_view section, std::string_view entry) override {
    auto it = values_.find(Key(section, entry));
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  void Write(std::string_view section, std::string_view entry, std::string_view value) override {
    values_[Key(section, entry)] = value;
  }
  void Remove(std::string_view section, std::string_view entry) override {
    values_.erase(Key(section, entry));
  }

 private:
  std::string Key(std::string_view section, std::string_view entry) const {
    return prefix_ + std::string(section) + "/" + std::string(entry);
  }
  std::map<std::string, std::string>& values_;
  std::string prefix_;
};

}  // namespace

int FakeBackend::DoModalDialog(CDialog& dialog) {
  dialogsRun.push_back(dialog.GetTemplateId());
  FakeDialog running(dialog);
  dialog.SetDialogPeer(&running);
  dialog.OnInitDialog();
  if (dialogScripts.empty()) {
    ADD_FAILURE() << "dialog " << dialog.GetTemplateId() << " opened without a script";
  } else {
    // Taken off the queue before it runs, so a script that opens another dialog gets the next
    // script, not itself.
    DialogScript script = std::move(dialogScripts.front());
    dialogScripts.pop_front();
    script(running);
  }
  // The peer is a local of this call, so the dialog must let go of it before either return.
  dialog.SetDialogPeer(nullptr);
  if (!running.result) {
    ADD_FAILURE() << "the script left dialog " << dialog.GetTemplateId() << " open";
    return 2;  // IDCANCEL
  }
  return *running.result;
}

std::optional<std::string> FakeBackend::DoFileDialog(CWnd*, FileDialogRequest& request) {
  // Copied before filterIndex changes below, so tests see the request as the program made it.
  fileDialogs.push_back(request);
  if (fileChoices.empty()) return std::nullopt;
  std::optional<std::string> choice = fileChoices.front();
  fileChoices.pop_front();
  if (!filterChoices.empty()) {
    request.filterIndex = filterChoices.front();
    filterChoices.pop_front();
  }
  // "part" gets a suffix; "part.v2" already counts as having one.
  if (choice && !request.open && std::filesystem::path(*choice).extension().empty()) {
    const auto at = static_cast<std::size_t>(request.filterIndex);
    // The first pattern of "*.step;*.stp", as the real dialog does.
    std::string pattern = at < request.filters.size() ? request.filters[at].second : "";
    // "*.step;*.stp" becomes "*.step", then ".step"; an index out of range leaves the pattern
    // empty and falls to the default extension.
    pattern = pattern.substr(0, pattern.find(';'));
    *choice += pattern.starts_with("*.") ? pattern.substr(1) : request.defaultExtension;
  }
  return choice;
}

std::unique_ptr<Profile> FakeBackend::OpenProfile(std::string_view company,
                                                  std::string_view application) {
  return std::make_unique<MapProfile>(settings,
                                      std::string(company) + "/" + std::string(application) + "/");
}
