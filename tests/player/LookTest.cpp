/*
 * Turns the player's view by feeding drags into the look area frame by frame, then reads the
 * accumulated angles, the body's yaw and the camera's pitch. The fixture spawns a player on a
 * floor with dragging already on, and its helpers add a settings object or a slider where a test
 * needs one. Sensitivity is taken from the setting when that is a number other than zero, else
 * from the slider, and is refreshed only while the player may look.
 */
#include "BodyFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/VELK_GameManager.h"

using namespace playertest;
using namespace engine;

namespace {

class Look : public Body {
 protected:
  void SetUp() override {
    Body::SetUp();
    Floor();
    Spawn();
    pad.dragging = true;
  }
  /// Drags the look area by `delta` every frame for `frames` frames.
  void Drag(const Vector2& delta, int frames) {
    player->inputSlideOnImage->m_delta = delta;
    for (int i = 0; i < frames; ++i) {
      game->Frame();
      // Set again after each frame, so every frame starts with the same delta whatever the last
      // one did with it.
      player->inputSlideOnImage->m_delta = delta;
    }
  }
  /// The level's manager object, with the settings read from `configText`.
  GameObject* Manager(const std::string& configText) {
    WriteConfig(configText);
    GameObject* manager = game->CreateGameObject(ConfigHandler::kLevelObjectName);
    {
      // The component is added inside a build scope, which closes before the manager is returned.
      Engine::BuildScope scope(*game);
      look().configHandler = manager->AddComponent<ConfigHandler>();
    }
    return manager;
  }
  Slider* SensitivitySlider(float value) {
    auto* slider = game->CreateGameObject("slider")->AddComponent<Slider>();
    slider->maxValue = 30.0f;
    slider->setValue(value);
    look().sensitivtySlider = slider;
    return slider;
  }
};

}  // namespace

TEST_F(Look, TheLookSpeedIsScaledByTheFieldOfView) {
  // 1 pixel a frame at sensitivity 15 and field of view 60: 15 / 60 / 30 × 60 = 0.5° a frame.
  Drag({1, 0}, 10);
  EXPECT_NEAR(look().rotationX, 5.0f, 1e-3f);
  // Half the field of view halves the speed to 0.25° a frame, so ten more frames add 2.5° to the
  // first 5°.
  game->FindWithTag("MainCamera")->GetComponent<Camera>()->fieldOfView = 30.0f;
  Drag({1, 0}, 10);
  EXPECT_NEAR(look().rotationX, 7.5f, 1e-3f);
  EXPECT_NEAR(player->transform()->eulerAngles().y, 7.5f, 1e-2f) << "yaw turns the whole player";
}

TEST_F(Look, YawAndPitchStopSixtyDegreesFromTheStartingOrientation) {
  // The component's own yaw limits; the player prefab lets the player turn all the way round.
  const MouseLook defaults;
  look().minimumX = defaults.minimumX;
  look().maximumX = defaults.maximumX;
  player->transform()->localRotation = Quat::Euler(0, 90, 0);
  // The limits are measured from this stored rotation, so it must follow the turn to 90°. The yaw
  // then ends at 90 + 60 = 150° and, dragged back, at 90 - 60 = 30°.
  look().playerOriginalRotation = player->transform()->localRotation;
  Drag({50, 50}, 30);
  EXPECT_FLOAT_EQ(look().rotationX, 60.0f);
  EXPECT_FLOAT_EQ(look().rotationY, 60.0f);
  EXPECT_NEAR(player->transform()->eulerAngles().y, 150.0f, 1e-2f);
  EXPECT_NEAR(player->cameraGO->forward().y, std::sin(60.0f * Mathf::Deg2Rad), 1e-3f) << "positive pitch looks up";
  // At 25° a frame the way from 60 to -60 takes five frames; the rest press against the limit.
  Drag({-50, -50}, 60);
  EXPECT_FLOAT_EQ(look().rotationX, -60.0f);
  EXPECT_FLOAT_EQ(look().rotationY, -60.0f);
  EXPECT_NEAR(player->transform()->eulerAngles().y, 30.0f, 1e-2f);
}

TEST_F(Look, AnglesBeyondATurnComeBackByOneTurnBeforeClamping) {
  struct Case {
    float angle, expected;
  };
  // Only one turn is taken off: 400 becomes 40, but 750 becomes 390, which is still beyond the
  // limit and is clamped to 60.
  for (const Case& c : {Case{400, 40}, Case{-400, -40}, Case{30, 30}, Case{100, 60}, Case{-100, -60}, Case{750, 60}}) {
    EXPECT_FLOAT_EQ(MouseLook::ClampAngle(c.angle, -60, 60), c.expected) << c.angle;
  }
  look().SetRotation({400, 0});
  // A frame without movement is enough to bring the angle set above into range.
  Drag({0, 0}, 1);
  EXPECT_FLOAT_EQ(look().rotationX, 40.0f);
}

TEST_F(Look, TheSliderSetsTheSensitivity) {
  SensitivitySlider(5.0f);
  Drag({1, 0}, 1);
  EXPECT_FLOAT_EQ(look().sensitivityX, 5.0f);
  EXPECT_FLOAT_EQ(look().sensitivityY, 5.0f);
}

TEST_F(Look, ASettingOtherThanZeroWinsOverTheSlider) {
  struct Case {
    const char* value;
    float expected;
  };
  // "0" stands for no setting, so the slider's 5 applies.
  for (const Case& c : {Case{"3", 3.0f}, Case{"0", 5.0f}}) {
    SCOPED_TRACE(c.value);
    SensitivitySlider(5.0f);
    GameObject* manager = Manager(std::string("[Game]\nSensitivity \"") + c.value + "\"\n");
    Drag({1, 0}, 1);
    EXPECT_FLOAT_EQ(look().sensitivityX, c.expected);
    EXPECT_FLOAT_EQ(look().sensitivityY, c.expected);
    game->Destroy(manager);
    game->Frame();
  }
}

TEST_F(Look, ASettingThatIsNotANumberIsLoggedOnceAndLeavesTheSliderInCharge) {
  SensitivitySlider(5.0f);
  Manager("[Game]\nSensitivity \"fast\"\n");
  Drag({1, 0}, 30);
  EXPECT_FLOAT_EQ(look().sensitivityX, 5.0f);
  // The bad value is met on each of the 30 frames, yet the log must hold a single line.
  EXPECT_EQ(log.Count("\"fast\""), 1);
  ConfigManager::UpdateDictionary("Game", "Sensitivity", "3");
  Drag({1, 0}, 1);
  EXPECT_FLOAT_EQ(look().sensitivityX, 3.0f) << "a mended value is taken at once";
}

TEST_F(Look, TheViewHoldsStillWhileTheBodyMayNotLook) {
  struct Case {
    const char* what;
    std::function<void()> set;
  };
  GameObject* manager = nullptr;
  const Case cases[] = {
      {"not controllable", [&] { player->controllable = false; }},
      {"dead", [&] { health().Kill(); }},
      {"paused",
       [&] {
         manager = game->CreateGameObject("GAMEMANAGER");
         manager->AddComponent<ConfigHandler>();
         auto* hud = manager->AddComponent<VELK_GameManager>();
         game->Frame();  // the manager starts unpaused
         hud->isPaused = true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Spawn();
    pad.dragging = true;
    c.set();
    // The slider differs from the starting sensitivity of 15, so a refresh during the hold would
    // show as 5.
    SensitivitySlider(5.0f);
    Drag({10, 10}, 5);
    EXPECT_EQ(look().rotationX, 0.0f);
    EXPECT_EQ(look().rotationY, 0.0f);
    EXPECT_FLOAT_EQ(look().sensitivityX, 15.0f) << "the sensitivity is not refreshed either";
    game->Destroy(player->gameObject());
    // The pointer is set only by the paused case, which comes last, so the manager is destroyed
    // once.
    if (manager) game->Destroy(manager);
    game->Frame();
  }
}
