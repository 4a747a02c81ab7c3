#pragma once
// Where an application's settings file lives in the user's configuration
// folder, and its move from the place earlier versions kept it.
//
// The file is <config>/<name>/<name>.conf, <name> being the application's name
// in lower case (~/.config/veskel/veskel.conf), as desktop programs keep
// theirs. Earlier versions kept it at <config>/<company>/<Application>.conf,
// the company being the key the application gives SetRegistryKey
// (~/.config/Local AppWizard-Generated Applications/Veskel.conf).

#include <filesystem>
#include <string_view>

struct ProfileFiles {
  std::filesystem::path current;
  std::filesystem::path legacy;  // empty when there is no company
};

// `configHome` is the user's configuration folder ($XDG_CONFIG_HOME, or
// ~/.config). In the name, characters other than ASCII letters, digits, '.',
// '-' and '_' become '-'; an empty name is "settings".
ProfileFiles ProfileFilesFor(const std::filesystem::path& configHome, std::string_view company,
                             std::string_view application);

// The file to read and write the settings in. When only the legacy file
// exists it is moved to the current place first (its folder made as needed),
// and the company folder it leaves goes too once nothing else is in it; so it
// is read from the old place once, and the current file wins from then on,
// even if an old version writes the legacy one again. When the move fails,
// the legacy file is used where it is, so that no setting is lost.
std::filesystem::path AdoptLegacyProfile(const ProfileFiles& files);
