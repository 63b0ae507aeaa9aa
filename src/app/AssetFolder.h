#pragma once
// Where the game's data folder is, looked up once at start in this order:
//   1. --assets DIR
//   2. $KURUNE_ASSETS
//   3. beside the program: "assets" next to it (the build tree), or the data
//      folder of an installed tree that was moved or packaged elsewhere
//      (bin/kurune finds ../share/kurune)
//   4. the data folder the install put it in
// The first two are the player's own word: a folder named there that does not
// exist is an error rather than a reason to look elsewhere. The working folder
// is never looked in.
#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct AssetSearch {
  std::filesystem::path option;       // --assets, or empty
  std::filesystem::path environment;  // $KURUNE_ASSETS, or empty
  std::filesystem::path executable;   // the running program's own file, or empty
  std::filesystem::path installed;    // the installed data folder
};

struct AssetFolder {
  std::filesystem::path folder;     // empty when none was found
  std::vector<std::string> tried;   // every folder looked at, with why it was asked for
  /// One line naming the folders tried, for a folder that was not found.
  std::string Error() const;
};

/// The search of this run: `option` from the command line, the environment,
/// the program's own location and the install's data folder.
AssetSearch AssetSearchOfThisProgram(const std::filesystem::path& option);
/// The data folder the install puts the game's data in.
std::filesystem::path InstalledAssetFolder();
AssetFolder FindAssetFolder(const AssetSearch& search);

}  // namespace app
