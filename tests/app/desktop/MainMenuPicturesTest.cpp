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
    for (int y = where.y; y < where.y + where.height; ++y) {
      for (int x = where.x; x < where.x + where.width; ++x) {
        const std::size_t i = static_cast<std::size_t>((y * picture.width + x) * 4);
        int difference = 0;
        for (int c = 0; c < 3; ++c) difference += std::abs(picture.pixels[i + c] - without.pixels[i + c]);
        if (difference <= 12) continue;
        ++seen.pixels;
        sum += (picture.pixels[i] + picture.pixels[i + 1] + picture.pixels[i + 2]) / 3.0;
      }
    }
    seen.brightness = seen.pixels > 0 ? sum / seen.pixels : 0.0;
    return seen;
  }

  enginetest::TempFolder folder_;
};

TEST_F(MainMenuPictures, HerFigureStandsLitBesideTheTitlesButtonsAndPosedBesideTheDifficultyPage) {
  OpenLevel(content::kMainMenuScene, kWidth, kHeight);
  if (!engine_) return;
  Step(60);
  const app::Picture title = Draw();
  apptest::KeepPicture(folder_.path(), title, "menu-title.png");
  const Seen acrossTheRoom = Figure(title, {kWidth * 5 / 8, 0, kWidth * 3 / 8, kHeight});
  EXPECT_GT(acrossTheRoom.pixels, 8000) << "her figure does not show to the right of the title's buttons";
  EXPECT_GT(acrossTheRoom.brightness, 40.0) << "she stands in the dark";

  engine_->Find("NewGame")->GetComponent<engine::Button>()->Press();
  // As a click on it: Easy on, and the selected control.
  engine::GameObject* easyToggle = engine_->Find("Difficulty0");
  easyToggle->GetComponent<engine::Toggle>()->setIsOn(true);
  engine::EventSystem::current(*engine_)->SetSelectedGameObject(easyToggle);
  Step(60);
  const app::Picture easy = Draw();
  apptest::KeepPicture(folder_.path(), easy, "menu-difficulty-easy.png");
  // The page's controls take the left of the screen, up to 0.45 of its width.
  const Seen besideThePage = Figure(easy, {kWidth * 46 / 100, 0, kWidth * 54 / 100, kHeight});
  EXPECT_GT(besideThePage.pixels, 30000) << "her figure does not show beside the difficulty page";
  EXPECT_GT(besideThePage.brightness, 60.0) << "she stands in the dark";
}

}  // namespace
