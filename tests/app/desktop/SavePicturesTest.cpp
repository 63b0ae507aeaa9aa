// The save icon over the school and the loading screen, drawn in a window
// under a private Xvfb. Pictures go to the test's temporary folder; set
// KURUNE_SCREENSHOT_DIR to keep them (docs/screenshots/save-*.png and
// loading-*.png came from there).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../content/SchoolOpening.h"
#include "../../engine/core/TempFolder.h"
#include "WindowedLevel.h"
#include "app/desktop/Screenshot.h"
#include "content/LoadingScene.h"
#include "content/School.h"
#include "persistence/Corvane/AppFolders.h"
#include "persistence/Corvane/FileWriteQueue.h"
#include "persistence/saves/SaveGameHandler.h"
#include "persistence/saves/SceneLoader.h"
#include "yandere/ai/YandereController.h"

namespace {

using apptest::DifferingPixels;
using apptest::MeanBrightness;
using apptest::Region;

// Draws the real window and judges the save icon and the loading screen by comparing pixels. Most
// checks take one picture with an element and one without it, then count the differing pixels in
// the region where it belongs; others measure a region's brightness. OpenLevel may leave engine_
// null, and the tests then return early without drawing.
class SavePictures : public apptest::WindowedLevel {
 protected:
  static constexpr int kWidth = 960, kHeight = 540;

  // Queued writes are finished first, while the temporary folder still exists: it is a member,
  // destroyed after TearDown.
  void TearDown() override {
    Corvane::FileWriteQueue::DrainAll();
    WindowedLevel::TearDown();
  }
  void Keep(const app::Picture& picture, const std::string& name) { apptest::KeepPicture(folder_.path(), picture, name); }
  enginetest::TempFolder folder_;
};

TEST_F(SavePictures, TheSaveIconShowsAtTheTopRightWhileTheGameSaves) {
  // Has to come before the level opens, so that the save made below lands in the temporary folder.
  Corvane::UseApplicationFolders(engine::AppPaths::Under(folder_.path()));  // saves stay in the test's folder
  OpenLevel(content::kSchoolScene, kWidth, kHeight);
  if (!engine_) return;
  schooltest::SkipOpening(*engine_);
  // She is held still so that her movement does not add to the difference between the two
  // pictures.
  engine_->FindObjectOfType<YandereController>()->isActive = false;
  Step(10);
  const app::Picture before = Draw();
  auto* saves = engine_->FindObjectOfType<SaveGameHandler>();
  ASSERT_NE(saves, nullptr);
  ASSERT_TRUE(saves->Save(true));
  Step(40);  // the icon fades in by the physics step
  const app::Picture saving = Draw();
  Keep(saving, "save-icon.png");
  // This is x 720 to 960 and y 0 to 90, or 21600 pixels, so the 200 asked for are just under one
  // percent.
  const Region topRight{kWidth * 3 / 4, 0, kWidth / 4, kHeight / 6};
  EXPECT_GT(DifferingPixels(before, saving, topRight), 200) << "no save icon at the top right";
}

TEST_F(SavePictures, TheLoadingScreenNamesTheLevelAndPromptsOnceItIsReady) {
  OpenLevel(content::kLoadingScene, kWidth, kHeight);
  if (!engine_) return;
  // Set before the first step, so that the loader finds the level's name when it runs.
  engine_->prefs().SetString(SceneLoader::kLevelToLoadPref, content::kSchoolScene);
  Step(1);
  // While the school loads: its picture, a tip and the spinner; the prompt waits.
  const Region tip{kWidth / 8, kHeight * 3 / 4, kWidth * 3 / 4, kHeight / 8};
  auto* loader = engine_->FindObjectOfType<SceneLoader>();
  ASSERT_NE(loader, nullptr);
  // If the school is ready after that single step, the prompt already shows and there is no
  // loading state to picture, so this part is skipped.
  if (!loader->manuallySwitchText->activeSelf()) {
    const app::Picture loading = Draw();
    Keep(loading, "loading-school-tip.png");
    engine::GameObject* tipText = engine_->Find("TipText");
    ASSERT_NE(tipText, nullptr);
    // No step runs between the two drawings, so the tip is what differs. It is switched on again
    // for the later pictures.
    tipText->SetActive(false);
    EXPECT_GT(DifferingPixels(loading, Draw(), tip), 300) << "no tip while the school loads";
    tipText->SetActive(true);
  }
  Step(10);
  // Even when ready, the loader must stay on this scene until the player answers the prompt.
  ASSERT_EQ(engine_->scenes().GetActiveScene()->name(), content::kLoadingScene);
  const app::Picture ready = Draw();
  Keep(ready, "loading-school.png");
  const Region title{kWidth / 4, kHeight / 5, kWidth / 2, kHeight / 4};
  const Region prompt{kWidth / 4, kHeight * 3 / 4, kWidth / 2, kHeight / 4};
  const Region moon{kWidth * 3 / 4, 0, kWidth / 4, kHeight / 4};
  EXPECT_GT(MeanBrightness(ready, title), 4.0) << "the level's name and description do not show";
  EXPECT_GT(MeanBrightness(ready, moon), 12.0) << "the school's picture does not show behind the screen";
  // The tip's region overlaps the prompt's, so brightness there would prove nothing; hiding the
  // prompt alone does.
  engine_->Find("ManualSwitchText")->SetActive(false);
  EXPECT_GT(DifferingPixels(ready, Draw(), prompt), 300) << "the prompt does not show";
}

}  // namespace
