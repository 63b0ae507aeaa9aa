// The player's on-screen controls as a finger or a click meets them: every
// named button and the stick sit on the touch canvas apart from each other, a
// press at a control's centre lands on it, and the quick-time buttons only
// catch presses while they show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../content/SchoolOpening.h"
#include "app/desktop/ControlBindings.h"
#include "content/PlayerPrefab.h"
#include "content/School.h"
#include "content/TouchControls.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "player/bindings/FixedJoystick.h"
#include "player/bindings/Input_SlideOnImage.h"
#include "player/body/PlayerController.h"

namespace {

using engine::GameObject;
using engine::Rect;

// Checks the touch controls by geometry and by hit test. The fixture builds the player's prefab in
// a bare engine, runs one frame and finds the touch canvas on the body; its tests then measure
// widgets as screen rectangles and ask app::OnScreenControlAt what lies at a point. The quick-time
// buttons start hidden, so a test that presses them has to show them first. The last test does
// without the fixture: it loads the whole school, where other canvases could cover the controls.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Two opposite corners are enough because both rectangles are axis-aligned: nothing between the
// corners can stick out if they do not.
bool Inside(const Rect& inner, const Rect& outer) {
  return outer.Contains(inner.min()) && outer.Contains(inner.max());
}

class PlayerTouchControls : public ::testing::Test {
 protected:
  // The inner braces end the build scope before the first frame runs. A failed assertion in SetUp
  // makes gtest skip the test body, so the tests use the canvas without checking it again.
  void SetUp() override {
    engine::Log::SetPrinting(false);
    {
      engine::Engine::BuildScope scope(game);
      body = content::PlayerPrefab().Build(*game.scenes().GetActiveScene());
    }
    game.Frame();
    canvas = content::FindTouchControls(*body);
    ASSERT_NE(canvas, nullptr);
  }
  // Searches below the canvas and must also reach switched-off children, since
  // ShowQuickTimeButtons uses it to turn hidden buttons on; game.Find does not return those. A
  // name that is not there gives null.
  GameObject* Control(const std::string& name) const {
    engine::Transform* found = canvas->transform()->Find(name);
    return found ? found->gameObject() : nullptr;
  }
  // The widget must carry a RectTransform, as the result of the lookup is used unchecked.
  Rect Area(const GameObject* widget) const { return widget->GetComponent<engine::RectTransform>()->screenRect(); }
  void ShowQuickTimeButtons(bool shown) {
    for (const char* name : {app::TouchButton::QuickLeft, app::TouchButton::QuickRight}) Control(name)->SetActive(shown);
  }

  engine::Engine game;
  GameObject* body = nullptr;
  engine::Canvas* canvas = nullptr;
};

TEST_F(PlayerTouchControls, ThePlayerReadsTheStickAndTheLookAreaOfItsOwnCanvas) {
  const auto* player = body->GetComponent<PlayerController>();
  ASSERT_NE(player->joystick.get(), nullptr);
  ASSERT_NE(player->inputSlideOnImage.get(), nullptr);
  EXPECT_EQ(engine::Canvas::RootOf(*player->joystick->gameObject()), canvas);
  EXPECT_EQ(engine::Canvas::RootOf(*player->inputSlideOnImage->gameObject()), canvas);
  const Rect look = Area(player->inputSlideOnImage->gameObject());
  const Rect screen = canvas->GetComponent<engine::RectTransform>()->screenRect();
  // On a screen 1920 wide, for example, the look area has to start at 960 and be 960 wide.
  EXPECT_FLOAT_EQ(look.x, screen.width * 0.5f) << "the look area is the right half";
  EXPECT_FLOAT_EQ(look.width, screen.width * 0.5f);
  EXPECT_FLOAT_EQ(look.height, screen.height);
  // Overlap compares strictly, so rectangles that merely share an edge count as apart: with one
  // spanning 0 to 10 and the next 10 to 20, 10 < 10 fails.
  EXPECT_FALSE(Overlap(look, Area(player->joystick->gameObject())));
}

TEST_F(PlayerTouchControls, EveryControlSitsOnTheCanvasApartFromTheOthersAndFaintEnoughToSeeThrough) {
  ShowQuickTimeButtons(true);
  const Rect screen = canvas->GetComponent<engine::RectTransform>()->screenRect();
  // The stick is taken from the player's own reference and listed by hand, because the loop below
  // goes through the named buttons.
  std::vector<std::pair<std::string, Rect>> placed{{"stick", Area(body->GetComponent<PlayerController>()->joystick->gameObject())}};
  for (const char* name : app::TouchButton::All) {
    GameObject* button = Control(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_NE(button->GetComponent<engine::Image>(), nullptr) << name;
    placed.emplace_back(name, Area(button));
  }
  for (size_t i = 0; i < placed.size(); ++i) {
    EXPECT_TRUE(Inside(placed[i].second, screen)) << placed[i].first;
    EXPECT_GT(placed[i].second.width, 60.0f) << placed[i].first << " is big enough for a thumb";
    // Starting at i + 1 compares each pair once and keeps a control from being tested against
    // itself; four rectangles give six comparisons.
    for (size_t j = i + 1; j < placed.size(); ++j) {
      EXPECT_FALSE(Overlap(placed[i].second, placed[j].second)) << placed[i].first << " and " << placed[j].first;
    }
  }
  // The alpha limit holds for whatever visited object carries an Image, not just for the named
  // buttons.
  canvas->gameObject()->VisitHierarchy(false, [](const GameObject& go) {
    if (const auto* image = go.GetComponent<engine::Image>()) {
      EXPECT_LE(image->color.a, 0.5f) << go.name();
    }
    return true;
  });
}

TEST_F(PlayerTouchControls, APressAtAControlsCentreLandsOnItAndTheStickIsFoundByItsArea) {
  // Hidden quick-time buttons catch no press, so without this the loop would fail on those two
  // names.
  ShowQuickTimeButtons(true);
  for (const char* name : app::TouchButton::All) {
    EXPECT_EQ(app::OnScreenControlAt(game, Area(Control(name)).center()).button, name);
  }
  const Rect stickArea = Area(body->GetComponent<PlayerController>()->joystick->gameObject());
  const app::OnScreenControl stick = app::OnScreenControlAt(game, stickArea.center());
  // The stick is reported through its own flag and area instead of a button name, so its rectangle
  // is compared to prove the right widget was found.
  EXPECT_TRUE(stick.stick);
  EXPECT_EQ(stick.area.center(), stickArea.center());
  EXPECT_FLOAT_EQ(stick.area.width, stickArea.width);
  EXPECT_TRUE(app::OnScreenControlAt(game, {960.0f, 560.0f}).none()) << "the open look area is no control";
}

TEST_F(PlayerTouchControls, TheQuickTimeButtonsCatchNothingUntilShownAndTheSwitchedOffCanvasNothingAtAll) {
  // Measured while the button is still hidden; the same point is pressed again after showing it,
  // so visibility is all that differs between the two answers.
  const engine::Vector2 left = Area(Control(app::TouchButton::QuickLeft)).center();
  EXPECT_EQ(game.Find(app::TouchButton::QuickLeft), nullptr) << "the desktop reads this as no quick-time event";
  EXPECT_TRUE(app::OnScreenControlAt(game, left).none());
  ShowQuickTimeButtons(true);
  EXPECT_NE(game.Find(app::TouchButton::QuickLeft), nullptr);
  EXPECT_EQ(app::OnScreenControlAt(game, left).button, app::TouchButton::QuickLeft);

  const engine::Vector2 run = Area(Control(app::TouchButton::Run)).center();
  // Both buttons are active at this point, so it is the disabled canvas alone that must silence
  // them.
  canvas->setEnabled(false);
  EXPECT_TRUE(app::OnScreenControlAt(game, run).none());
  EXPECT_TRUE(app::OnScreenControlAt(game, left).none());
}

TEST_F(PlayerTouchControls, TheKnobShowsWhereTheStickIsPushedAndComesBackToTheCentre) {
  const auto* knob = body->GetComponent<PlayerController>()->joystick->transform()->Find("Knob");
  ASSERT_NE(knob, nullptr);
  const Rect base = Area(body->GetComponent<PlayerController>()->joystick->gameObject());
  // The knob follows the input during a frame, so each SetJoystick needs a Frame before the knob
  // is measured.
  game.input().SetJoystick({1.0f, 0.0f});
  game.Frame();
  const Rect pushed = Area(knob->gameObject());
  // Compares right edges, not centres: with a base from 100 to 300 and a knob 80 wide, a full push
  // puts the knob at 220 to 300.
  EXPECT_FLOAT_EQ(pushed.x + pushed.width, base.x + base.width) << "a full push takes the knob to the rim";
  EXPECT_FLOAT_EQ(pushed.center().y, base.center().y);
  game.input().SetJoystick({0.0f, 0.0f});
  game.Frame();
  EXPECT_EQ(Area(knob->gameObject()).center(), base.center());
}

// In the school the level's own canvases (the HUD, the subtitle line) share the
// screen; once the level has started none of their widgets may swallow a press
// meant for a control.
TEST(SchoolTouchControls, EveryShownControlIsReachableOverTheLevelsOtherWidgets) {
  engine::Log::SetPrinting(false);
  engine::Engine game;
  // The asset root and the scene's registration both have to be in place before LoadScene builds
  // the school.
  game.System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
  game.scenes().AddToBuild(content::kSchoolScene, content::BuildSchool);
  game.scenes().LoadScene(content::kSchoolScene);
  game.RunSeconds(0.5f);  // started, and faded in: the black of the fade catches every press
  schooltest::SkipOpening(game);  // the tutorial screen's start puts the touch controls on
  GameObject* player = game.FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  const engine::Canvas* canvas = content::FindTouchControls(*player);
  ASSERT_NE(canvas, nullptr);
  for (const engine::Transform* child : canvas->transform()->children()) {
    const GameObject* control = child->gameObject();
    // The look area is a child of the same canvas but counts as no control, so it would fail the
    // check below; inactive children cannot be pressed.
    if (!control->activeSelf() || control->name() == "LookArea") continue;
    const engine::Vector2 centre = control->GetComponent<engine::RectTransform>()->screenRect().center();
    std::string top;
    // Later graphics are drawn over earlier ones, so overwriting the name on each hit leaves the
    // topmost. It serves the failure message, naming the widget that swallowed the press.
    for (const engine::Graphic* g : engine::Canvas::GraphicsInDrawOrder(game)) {
      if (g->raycastTarget && g->Raycast(centre)) top = g->gameObject()->name();
    }
    EXPECT_FALSE(app::OnScreenControlAt(game, centre).none()) << control->name() << " lies under " << top;
  }
}

}  // namespace
