// The main menu drawn in a window under a private Xvfb: her figure standing
// lit across the room beside the title's buttons, and posed on the difficulty
// page beside its controls. Set KURUNE_SCREENSHOT_DIR to keep the pictures
// (docs/screenshots/menu-title.png and menu-difficulty-easy.png came from there).
#include <gtest/gtest.h>

#include "../../engine/core/TempFolder.h"
#include "WindowedLevel.h"
#include "content/MainMenu.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "menus/MainMenuManager.h"
#include "persistence/Corvane/AppFolders.h"

namespace {

using apptest::Region;

/// Where a picture differs from the same view without her: how many pixels, and how bright they are.
struct Seen {
  int pixels = 0;
  double brightness = 0.0;  // 0..255, the mean over those pixels
};

class MainMenuPictures : public apptest::WindowedLevel {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;

  void SetUp() override {
    // The menu reads and writes its settings file: in the test's folder.
    Corvane::UseApplicationFolders(engine::AppPaths::Under(folder_.path()));
  }

  /// Her figure in `picture`, found by drawing the same frame with every figure hidden.
  Seen Figure(const app::Picture& picture, Region where) {
    std::vector<engine::GameObject*> shown;
    for (const auto& figure : engine_->FindObjectOfType<MainMenuManager>()->characters) {
      if (!figure->activeSelf()) continue;
      shown.push_back(figure.get());
      figure->SetActive(false);
    }
    const app::Picture without = Draw();
    for (engine::GameObject* figure : shown) figure->SetActive(true);
    Seen seen;
    double sum = 0.0;
    apptest::ForDifferingPixels(picture, without, where, [&](std::size_t i) {
      ++seen.pixels;
      sum += (picture.pixels[i] + picture.pixels[i + 1] + picture.pixels[i + 2]) / 3.0;
    });
    seen.brightness = seen.pixels > 0 ? sum / seen.pixels : 0.0;
    return seen;
  }

  /// Draws the menu as it is now, keeps the picture as `name`, and expects at
  /// least `pixels` of her within `where`, at least `brightness` bright on average.
  void ExpectHerIn(const char* name, Region where, int pixels, double brightness) {
    const app::Picture picture = Draw();
    apptest::KeepPicture(folder_.path(), picture, name);
    const Seen seen = Figure(picture, where);
    EXPECT_GT(seen.pixels, pixels) << name << ": her figure does not show where it should";
    EXPECT_GT(seen.brightness, brightness) << name << ": she stands in the dark";
  }

  enginetest::TempFolder folder_;
};

TEST_F(MainMenuPictures, HerFigureStandsLitBesideTheTitlesButtonsAndPosedBesideTheDifficultyPage) {
  OpenLevel(content::kMainMenuScene, kWidth, kHeight);
  if (!engine_) return;
  Step(60);
  // To the right of the title's buttons.
  ExpectHerIn("menu-title.png", {kWidth * 5 / 8, 0, kWidth * 3 / 8, kHeight}, 8000, 40.0);

  engine_->Find("NewGame")->GetComponent<engine::Button>()->Press();
  // As a click on it: Easy on, and the selected control.
  engine::GameObject* easyToggle = engine_->Find("Difficulty0");
  easyToggle->GetComponent<engine::Toggle>()->setIsOn(true);
  engine::EventSystem::current(*engine_)->SetSelectedGameObject(easyToggle);
  Step(60);
  // The page's controls take the left of the screen, up to 0.45 of its width.
  ExpectHerIn("menu-difficulty-easy.png", {kWidth * 46 / 100, 0, kWidth * 54 / 100, kHeight}, 30000, 60.0);
}

}  // namespace
