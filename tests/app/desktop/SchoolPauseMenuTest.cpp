// The school's pause menu in a window, worked with the mouse as a player with
// a free cursor would: a click on the on-screen pause button opens the menu,
// a click on its buttons does what they say.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "WindowedLevel.h"
#include "app/desktop/ControlBindings.h"
#include "app/desktop/SdlInput.h"
#include "content/School.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/VELK_GameManager.h"

namespace {

SDL_Event Click(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

class SchoolPauseMenu : public apptest::WindowedLevel {
 protected:
  static constexpr int kWidth = 960, kHeight = 540;

  void SetUp() override {
    OpenLevel(content::kSchoolScene, kWidth, kHeight);
    if (!engine_) return;
    hands_.controlAt = [this](glm::vec2 point) { return app::OnScreenControlAt(*engine_, point); };
    hands_.SetCursorCaptured(false);
    engine_->SetInputSource(&hands_);
    Step(30);
    m_ = engine_->FindObjectOfType<VELK_GameManager>();
    ASSERT_NE(m_, nullptr);
  }

  /// The first object named `name` anywhere below `root`.
  static engine::GameObject* Widget(const engine::GameObject& root, const char* name) {
    for (engine::Transform* child : root.transform()->children()) {
      if (child->gameObject()->name() == name) return child->gameObject();
      if (engine::GameObject* below = Widget(*child->gameObject(), name)) return below;
    }
    return nullptr;
  }

  /// A left click on the middle of the widget: pressed in one frame, let go in the next.
  void ClickOn(const engine::GameObject* widget) {
    ASSERT_NE(widget, nullptr);
    const engine::Vector2 centre = widget->GetComponent<engine::RectTransform>()->screenRect().center();
    const float scale = session_->layout().scale;
    const int x = static_cast<int>(std::lround(centre.x * scale));
    const int y = static_cast<int>(std::lround(kHeight - centre.y * scale));
    hands_.Handle(Click(true, x, y), session_->layout(), kHeight);
    Step(1);
    hands_.Handle(Click(false, x, y), session_->layout(), kHeight);
    Step(2);
  }

  app::SdlInput hands_;
  VELK_GameManager* m_ = nullptr;
};

TEST_F(SchoolPauseMenu, TheMouseStartsTheGameFromTheTutorialOpensThePauseMenuOpensTheOptionsAndResumes) {
  engine::GameObject* tutorial = engine_->Find("Tutorial");
  ASSERT_NE(tutorial, nullptr);
  ClickOn(Widget(*tutorial, "NormalStart"));
  ASSERT_FALSE(tutorial->activeSelf()) << "a click on the tutorial's start did not start the game";
  ASSERT_TRUE(m_->uiInteractive);

  ClickOn(Widget(*engine_->Find("FPSPLAYER"), "PauseBtn"));
  ASSERT_TRUE(m_->isPaused) << "a click on the pause button did not pause";
  engine::GameObject* pause = m_->PauseGamePanel.get();
  ASSERT_TRUE(pause->activeSelf());

  ClickOn(Widget(*pause, "Options"));
  EXPECT_TRUE(Widget(*pause, "OptionsPanel")->activeSelf()) << "a click on Options did not open them";
  ClickOn(Widget(*pause, "Back"));
  EXPECT_FALSE(Widget(*pause, "OptionsPanel")->activeSelf()) << "a click on Back did not close the options";

  ClickOn(Widget(*pause, "Resume"));
  EXPECT_FALSE(m_->isPaused) << "a click on Resume did not resume";
  EXPECT_FALSE(pause->activeSelf());
}

}  // namespace
