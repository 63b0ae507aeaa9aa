// The HUD's small panels: the fade panel, the floating icon and the menu's turntable.
#include "LevelRig.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/FloatingItemInfo.h"
#include "game/UIFadePanel.h"
#include "game/UIManager.h"

using namespace gametest;

namespace {

// Adds a canvas and a real camera to the standard level, so that panels have a screen to sit on
// and world points can be projected.
class HudPanels : public Level {
 protected:
  void SetUp() override {
    Level::SetUp();
    // Must come before the scope below: BuildLevel opens and closes its own scope and runs a
    // frame, which wakes the level first.
    BuildLevel();
    engine::Engine::BuildScope scope(*game);
    canvas = game->CreateGameObject("Canvas");
    canvas->AddComponent<engine::RectTransform>()->Stretch();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* eye = game->CreateGameObject("PlayerEye");
    // The level's own MainCamera object has no Camera component, so this one is what MainCamera()
    // returns.
    eye->setTag(engine::Camera::kMainCameraTag);
    // The turn keeps the eye's axes apart from the world's, so code that mixes the two up puts the
    // icon in the wrong place.
    eye->transform()->setEulerAngles({0.0f, 30.0f, 0.0f});
    eye->AddComponent<engine::Camera>();
  }
  engine::Camera& MainCamera() const { return *engine::Camera::main(*game); }

  engine::GameObject* canvas = nullptr;
};

// --- fade panel ------------------------------------------------------------------

TEST_F(HudPanels, TheFadePanelFadesOnItsOwnColourAndCatchesTapsUntilItIsClear) {
  UIFadePanel* panel = nullptr;
  {
    engine::Engine::BuildScope scope(*game);
    engine::GameObject* object = Widget(*game, "FadePanel", canvas->transform());
    panel = object->AddComponent<UIFadePanel>();
    panel->FadeImage = object->AddComponent<engine::Image>();
    panel->FadeImage->color = engine::Color::black();
    // A fade moves alpha by 0.02 * FadeSpeed each frame, here 0.04, so going all the way takes 25
    // frames.
    panel->FadeSpeed = 2.0f;
    // The panel starts clearing by itself when it wakes, with no call from the test.
    panel->startFadeOut = true;
  }
  // Runs a hint fade at the same time as the panel's. The two must keep separate state, or one
  // would drive the other's colour and alpha.
  m->ShowHint("门锁住了");
  game->RunFrames(3);
  // Mid-fade: the panel darkens the screen, the hint line keeps its own colour and fade.
  EXPECT_GT(panel->FadeImage->color.a, 0.0f);
  EXPECT_LT(panel->FadeImage->color.a, 1.0f);
  EXPECT_FLOAT_EQ(panel->FadeImage->color.r, 0.0f);
  EXPECT_FLOAT_EQ(m->HintText->color.r, 1.0f);
  // While any darkness is left the panel still blocks what lies beneath it.
  EXPECT_TRUE(panel->FadeImage->raycastTarget);
  game->RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(panel->FadeImage->color.a, 0.0f);
  EXPECT_TRUE(panel->channel().isFaded);
  EXPECT_FALSE(panel->FadeImage->raycastTarget) << "a clear panel lets taps through";
  EXPECT_GT(m->HintText->color.a, 0.9f) << "the panel's fade-out is not the hint's";

  // A blink: in, held, then out once the hold allows it; black again catches taps at once.
  panel->FadeBlink(0.5f);
  panel->Blink();
  game->RunFrames(2);
  EXPECT_TRUE(panel->FadeImage->raycastTarget);
  game->RunSeconds(0.6f);  // in after 25 frames, and held
  EXPECT_FLOAT_EQ(panel->FadeImage->color.a, 1.0f);
  // At sixty frames a second the blink is fully in after about 0.42 s and held until about 0.92 s.
  // Fading out takes another 0.42 s, so this run ends well after the panel is clear.
  game->RunSeconds(1.5f);
  EXPECT_FLOAT_EQ(panel->FadeImage->color.a, 0.0f);
}

// --- floating icon ---------------------------------------------------------------

TEST_F(HudPanels, TheFloatingIconFollowsWhatThePlayersViewShowsOnly) {
  engine::GameObject* box = nullptr;
  FloatingItemInfo* info = nullptr;
  engine::Camera* security = nullptr;
  {
    engine::Engine::BuildScope scope(*game);
    box = game->CreateGameObject("Key");
    box->AddComponent<engine::MeshRenderer>()->setSharedMaterial(0, std::make_shared<engine::Material>());
    engine::GameObject* icon = Widget(*game, "KeyIcon", canvas->transform());
    icon->GetComponent<engine::RectTransform>()->sizeDelta = {32, 32};
    icon->AddComponent<engine::Image>();
    info = icon->AddComponent<FloatingItemInfo>();
    info->ObjectToFollow = box;
    // A second camera without the main tag. It is pointed at the key in each case below, so a test
    // for "seen by some camera" would give the wrong answer in the last two.
    security = game->CreateGameObject("Hall camera")->AddComponent<engine::Camera>();
  }
  const engine::Transform& eye = *MainCamera().transform();
  struct Case {
    const char* where;
    engine::Vector3 offset;  // from the eye, along its own axes: right, up, forward
    bool overflowing;
  };
  // The third case lies 1 unit ahead and 40 to the right, almost 89 degrees off the view axis. It
  // is in front of the eye, so checking depth alone would wrongly count it as visible.
  const Case cases[] = {{"ahead, right of centre", {1.0f, 0.5f, 5.0f}, false},
                        {"behind the player", {0.0f, 0.0f, -5.0f}, true},
                        {"far off to the side, seen by a security camera", {40.0f, 0.0f, 1.0f}, true}};
  info->SetVisible(true);
  for (const Case& c : cases) {
    // Turns the offset from the eye's axes into a world position.
    const engine::Vector3 at = eye.position() + eye.right() * c.offset.x + eye.up() * c.offset.y + eye.forward() * c.offset.z;
    box->transform()->setPosition(at);
    // The security camera keeps its default rotation, so standing three units back along world z
    // puts the key straight in front of it.
    security->transform()->setPosition(at - engine::Vector3(0, 0, 3));
    game->RunFrames(2);
    EXPECT_EQ(info->isObjectOverflowing, c.overflowing) << c.where;
    // A key outside the view has no screen position worth comparing, so the placement checks are
    // for visible cases.
    if (c.overflowing) continue;
    const engine::Vector3 expected = MainCamera().WorldToScreenPoint(at);
    const engine::Vector2 shown = info->FloatingIcon->rectTransform()->screenRect().center();
    EXPECT_NEAR(shown.x, expected.x, 1.0f) << c.where;
    EXPECT_NEAR(shown.y, expected.y, 1.0f) << c.where;
    EXPECT_TRUE(info->FloatingIcon->enabled());
  }
  info->SetVisible(false);
  game->Frame();
  EXPECT_FALSE(info->FloatingIcon->enabled());

  // Taken while the icon is alive. The Ref turns null once the object is destroyed, whereas info
  // would be left dangling.
  const engine::Ref<engine::GameObject> icon = info->gameObject();
  game->Destroy(box);
  game->Frame();  // the key goes at the end of this frame
  game->Frame();  // the icon sees it gone and removes itself
  EXPECT_EQ(icon.get(), nullptr);
}

// --- turntable -------------------------------------------------------------------

TEST_F(HudPanels, TheTurntableStepsThroughItsViewsBothWaysWithTheirTexts) {
  UIManager* turntable = nullptr;
  {
    engine::Engine::BuildScope scope(*game);
    engine::GameObject* object = game->CreateGameObject("Turntable");
    turntable = object->AddComponent<UIManager>();
    turntable->character = game->CreateGameObject("Kurune")->transform();
    turntable->viewStatusText = TextWidget(*game, "View", canvas->transform());
  }
  // Lets the turntable start before the first arrow press.
  game->Frame();
  struct Step {
    bool left;
    int state;
    const char* text;
    float yaw;
  };
  // State numbers do not follow the order of turning: left runs 1, 3, 2, 0 and right retraces it
  // as 2, 3, 1, 0. Each direction makes a full circle back to the front view.
  const Step steps[] = {{true, 1, "Right View", 60.0f},  {true, 3, "Back View", 150.0f}, {true, 2, "Left View", -100.0f},
                        {true, 0, "Front View", -18.0f}, {false, 2, "Left View", -100.0f}, {false, 3, "Back View", 150.0f},
                        {false, 1, "Right View", 60.0f}, {false, 0, "Front View", -18.0f}};
  for (const Step& s : steps) {
    s.left ? turntable->LeftArrow() : turntable->RightArrow();
    EXPECT_EQ(turntable->currentState, s.state);
    EXPECT_EQ(turntable->viewStatusText->text, s.text);
    // The yaw is recovered from the facing vector, measured from +z. atan2 answers between -180
    // and 180, so the left view is written as -100 and not 260.
    const engine::Vector3 facing = turntable->character->forward();
    EXPECT_NEAR(glm::degrees(std::atan2(facing.x, facing.z)), s.yaw, 0.01f) << s.text;
  }
}

}  // namespace
