/*
 * Checks how FindAssetFolder picks the data folder from the four places of an AssetSearch: the
 * option, the environment, the program's own path and the installed folder. Each test hands the
 * search paths in a temporary tree, then looks at the folder returned, or at the places tried and
 * the error line made from them. A place the player named ends the search even when it is missing,
 * while a guessed one gives way to the next.
 */
#include <gtest/gtest.h>

#include "../engine/core/TempFolder.h"
#include "app/AssetFolder.h"

using app::AssetSearch;
using app::FindAssetFolder;

namespace {
// A place with a program and the folders a search may find.
struct Tree {
  enginetest::TempFolder root;
  // Creates the folder, where operator/ only joins a path. The tests use operator/ for folders
  // that must be missing and for the program, which is never created, so the search has to work
  // from its path alone.
  std::filesystem::path Make(const std::string& folder) const {
    std::filesystem::create_directories(root.path() / folder);
    return root.path() / folder;
  }
  std::filesystem::path operator/(const std::string& part) const { return root.path() / part; }
};
}  // namespace

TEST(AssetFolder, TakesTheFirstOfOptionEnvironmentBesideTheProgramAndTheInstalledFolder) {
  Tree t;
  const auto option = t.Make("option"), environment = t.Make("environment"), built = t.Make("build/src/app/assets"),
             packaged = t.Make("usr/share/kurune"), installed = t.Make("installed");
  struct Case {
    AssetSearch search;
    std::filesystem::path found;
    const char* what;
  };
  // The installed folder exists in every case, so only the order decides. For usr/bin/kurune there
  // is no usr/bin/assets, so usr/share/kurune is found; opt/kurune has neither and falls through
  // to the installed folder.
  for (const Case& c : {
           Case{{option, environment, t / "build/src/app/kurune", installed}, option, "--assets before all"},
           Case{{"", environment, t / "build/src/app/kurune", installed}, environment, "KURUNE_ASSETS next"},
           Case{{"", "", t / "build/src/app/kurune", installed}, built, "the build tree's assets beside the program"},
           Case{{"", "", t / "usr/bin/kurune", installed}, packaged, "an installed tree moved elsewhere"},
           Case{{"", "", t / "opt/kurune", installed}, installed, "the install's folder last"},
           Case{{"", "", "", installed}, installed, "a program that cannot tell where it is"},
       }) {
    const app::AssetFolder result = FindAssetFolder(c.search);
    EXPECT_EQ(result.folder, c.found) << c.what;
  }
}

TEST(AssetFolder, AFolderNamedByThePlayerThatIsMissingIsAnErrorNotAReasonToLookElsewhere) {
  Tree t;
  const auto installed = t.Make("installed");
  for (const AssetSearch& search : {AssetSearch{t / "typo", "", "", installed}, AssetSearch{"", t / "typo", "", installed}}) {
    const app::AssetFolder result = FindAssetFolder(search);
    EXPECT_TRUE(result.folder.empty());
    // One place tried, though an existing installed folder was on offer.
    ASSERT_EQ(result.tried.size(), 1u);
    EXPECT_NE(result.Error().find((t / "typo").string()), std::string::npos) << result.Error();
  }
  EXPECT_NE(FindAssetFolder({t / "typo", "", "", installed}).Error().find("(--assets)"), std::string::npos);
  EXPECT_NE(FindAssetFolder({"", t / "typo", "", installed}).Error().find("(KURUNE_ASSETS)"), std::string::npos);
}

TEST(AssetFolder, NoFolderFoundIsOneLineNamingEveryFolderTriedOnce) {
  Tree t;
  // The installed folder is the one the moved tree would find too: it is named once.
  const app::AssetFolder result = FindAssetFolder({"", "", t / "usr/bin/kurune", t / "usr/share/kurune"});
  EXPECT_TRUE(result.folder.empty());
  const std::string line = result.Error();
  EXPECT_EQ(line, "no data folder found; tried " + (t / "usr/bin/assets").string() + ", " + (t / "usr/share/kurune").string() +
                      " (name one with --assets DIR or KURUNE_ASSETS)");
}
