/*
 * Exercises five small components, each on a freshly built engine: a fading panel, a save helper,
 * a fright shake, a breakable window and a label colourer. Time is advanced by running the engine
 * for fractions of a second, and results are read from component state, the captured log or the
 * silent audio backend's play counts. Where a log is checked, the capture is opened before the
 * engine, so messages from set-up are caught too.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/BreakableWindow.h"
#include "kit/FadePanelControl.h"
#include "kit/MenuEvents.h"
#include "kit/SaveHelper.h"
#include "kit/ScareEffects.h"

using namespace engine;

namespace {

// --- fade panel ---

struct FadePanel : ::testing::Test {
  Engine engine;
  Image* image = nullptr;
  kit::FadePanelControl* fade = nullptr;

  FadePanel() {
    GameObject* panel = engine.CreateGameObject("FadePanel");
    panel->AddComponent<RectTransform>();
    image = panel->AddComponent<Image>();
    image->color = {0, 0, 0, 0};
    fade = panel->AddComponent<kit::FadePanelControl>();
    fade->fadeSpeed = 2.0f;  // half a second from clear to black
  }
};

TEST_F(FadePanel, FadingInDarkensTheScreenOverTimeAndThenStops) {
  fade->FadeIn();
  // A quarter of a second at speed 2 gives alpha 0.5; the tolerance allows for whole frames. The
  // further 0.3 would bring it to 1.1, so the exact 1 below shows that it is clamped.
  engine.RunSeconds(0.25f);
  EXPECT_TRUE(fade->isFading());
  EXPECT_NEAR(fade->alpha(), 0.5f, 0.05f);
  engine.RunSeconds(0.3f);
  EXPECT_FALSE(fade->isFading());
  EXPECT_EQ(fade->alpha(), 1.0f);
  EXPECT_TRUE(image->raycastTarget);  // a black screen lets nothing behind it be pressed
}

// 0.6 seconds at speed 2 would take off 1.2, more than the full alpha, so the result has to stop
// at exactly 0.
TEST_F(FadePanel, FadingOutClearsTheScreenAndLetsThePointerThrough) {
  image->color.a = 1.0f;
  fade->FadeOut();
  engine.RunSeconds(0.6f);
  EXPECT_FALSE(fade->isFading());
  EXPECT_EQ(fade->alpha(), 0.0f);
  EXPECT_FALSE(image->raycastTarget);
}

TEST_F(FadePanel, APausedGameStillFades) {
  // With the time scale at 0, scaled time stands still, so the fade can finish only if it runs on
  // unscaled time.
  engine.time().setTimeScale(0.0f);
  fade->FadeIn();
  engine.RunSeconds(0.6f);
  EXPECT_EQ(fade->alpha(), 1.0f);
}

// isFading must stay false without an image, or code that waits for the fade to end would wait
// forever.
TEST(FadePanelWithoutImage, IsReportedAndNeverSeemsToFade) {
  LogCapture log;
  Engine engine;
  auto* fade = engine.CreateGameObject("FadePanel")->AddComponent<kit::FadePanelControl>();
  fade->FadeIn();
  EXPECT_FALSE(fade->isFading());
  EXPECT_TRUE(log.Contains("FadePanelControl on 'FadePanel': no fadeImage"));
}

// --- save helper ---

/// A light switch's way of saving one value.
class SavedLamp : public Component {
 public:
  bool isOn = false;
  int loads = 0;
  // Hands its value to the SaveHelper on the same object, so it works only where one is attached.
  void OnSave() { GetComponent<kit::SaveHelper>()->SetValue("isOn", isOn); }
  void OnLoad(nlohmann::json token) {
    ++loads;
    // A missing key gives false. value() throws on anything but a JSON object, so LoadValues has
    // to turn other data away before it gets here.
    isOn = token.value("isOn", false);
  }
  MessageTable Messages() const override {
    static const MessageEntry table[] = {Message<&SavedLamp::OnSave>("OnSave"),
                                         Message<&SavedLamp::OnLoad>("OnLoad")};
    return table;
  }
};

TEST(SaveHelper, GathersTheObjectsValuesAndHandsThemBackOnLoad) {
  Engine engine;
  GameObject* lamp = engine.CreateGameObject("switch");
  auto* saved = lamp->AddComponent<SavedLamp>();
  auto* helper = lamp->AddComponent<kit::SaveHelper>();
  saved->isOn = true;
  const nlohmann::json values = helper->GatherValues();
  EXPECT_EQ(values, (nlohmann::json{{"isOn", true}}));

  // Flips the value first, so the true seen afterwards can only come from the loaded data.
  saved->isOn = false;
  helper->LoadValues(values);
  EXPECT_TRUE(saved->isOn);
  EXPECT_EQ(saved->loads, 1);
}

TEST(SaveHelper, AnObjectWithoutReceiversSavesAnEmptyObjectAndBadDataIsRefused) {
  LogCapture log;
  Engine engine;
  GameObject* crate = engine.CreateGameObject("crate");
  auto* helper = crate->AddComponent<kit::SaveHelper>();
  EXPECT_EQ(helper->GatherValues(), nlohmann::json::object());
  EXPECT_FALSE(log.Contains("crate"));  // no receiver is no error

  auto* saved = crate->AddComponent<SavedLamp>();
  // An array is valid JSON but holds no named values. The helper logs it and never calls OnLoad,
  // so loads stays 0.
  helper->LoadValues(nlohmann::json::array({1, 2}));
  EXPECT_EQ(saved->loads, 0);
  EXPECT_TRUE(log.Contains("SaveHelper on 'crate': saved values are not an object"));
}

// --- scare effects ---

TEST(ScareEffects, ShakesForTheGivenTimeThenComesBackToRest) {
  Engine engine;
  GameObject* holder = engine.CreateGameObject("shake holder");
  // Set before the component is added, and away from the origin, so coming back to rest can be
  // told apart from being reset to zero.
  holder->transform()->localPosition = {0.0f, 1.6f, 0.0f};
  auto* scare = holder->AddComponent<kit::ScareEffects>();
  scare->scareSound = AudioClip::Silent("Heartbeat", 1.0f);
  scare->Scare(1.0f);
  // The cast gives null for any other backend, and play counts can be read only from this one.
  auto* played = dynamic_cast<NullAudioBackend*>(&engine.System<AudioSystem>().backend());
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->TimesPlayed("Heartbeat"), 1);
  engine.RunSeconds(0.25f);
  EXPECT_TRUE(scare->isScared());
  // The level falls evenly from 1 to 0 over the fright: 0.25 of 1 second leaves 0.75. The shake
  // stays within shakeAmount of the resting place.
  EXPECT_NEAR(scare->scareLevel(), 0.75f, 0.03f);
  EXPECT_LE(Vec3::Distance(holder->transform()->localPosition, {0.0f, 1.6f, 0.0f}), scare->shakeAmount);
  // Brings the total to 1.05 seconds, just past the end. The position must then match exactly,
  // with no leftover offset.
  engine.RunSeconds(0.8f);
  EXPECT_FALSE(scare->isScared());
  EXPECT_EQ(holder->transform()->localPosition, (Vector3{0.0f, 1.6f, 0.0f}));
}

TEST(ScareEffects, AShorterFrightDoesNotCutALongerOneShortAndNonsenseIsReported) {
  LogCapture log;
  Engine engine;
  auto* scare = engine.CreateGameObject("shake holder")->AddComponent<kit::ScareEffects>();
  scare->Scare(3.0f);
  scare->Scare(0.5f);
  // Refused with a log entry; the running fright goes on. After one second the 0.5 fright would be
  // over, so still being scared shows that the 3 seconds held.
  scare->Scare(-1.0f);
  engine.RunSeconds(1.0f);
  EXPECT_TRUE(scare->isScared());
  EXPECT_TRUE(log.Contains("a fright needs a positive length"));
}

// --- breakable window ---

TEST(BreakableWindow, BreakingHidesThePaneAndShowsItsPiecesOnce) {
  Engine engine;
  GameObject* window = engine.CreateGameObject("glass");
  auto* pane = window->AddComponent<MeshRenderer>();
  GameObject* pieces = engine.CreateGameObject("shards", window->transform());
  auto* shard = pieces->AddComponent<MeshRenderer>();
  kit::BreakableWindow* glass = nullptr;
  {
    // The pieces are assigned inside the scope and are expected to be hidden as soon as it closes,
    // before any frame has run.
    Engine::BuildScope build(engine);
    glass = window->AddComponent<kit::BreakableWindow>();
    glass->brokenPieces = pieces;
    glass->breakSound = AudioClip::Silent("GlassBreak", 1.0f);
  }
  EXPECT_FALSE(pieces->activeSelf());
  EXPECT_FALSE(glass->isBroken());

  // Sent by name, as other objects would trigger it; the direct call further down takes the same
  // path and must change nothing.
  engine.SendMessage(window, "breakWindow");
  EXPECT_TRUE(glass->isBroken());
  EXPECT_FALSE(pane->isShown());
  EXPECT_TRUE(pieces->activeSelf());
  // The shards are children of the window, so hiding the pane must not hide their renderers as
  // well.
  EXPECT_TRUE(shard->isShown());
  glass->breakWindow();  // a broken pane stays broken
  EXPECT_TRUE(shard->isShown());
  auto* played = dynamic_cast<NullAudioBackend*>(&engine.System<AudioSystem>().backend());
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->TimesPlayed("GlassBreak"), 1);
}

// --- menu-events label colouring ---

TEST(MenuEvents, ColoursItsLabelByNameKeepingItsTransparency) {
  LogCapture log;
  Engine engine;
  GameObject* label = engine.CreateGameObject("UseText");
  label->AddComponent<RectTransform>();
  auto* text = label->AddComponent<Text>();
  text->color = {1.0f, 1.0f, 1.0f, 0.5f};
  auto* events = label->AddComponent<kit::MenuEvents>();

  // Calls the method by its name with a string argument; true means a handler was found. The
  // colour's red, green and blue are replaced and the alpha of 0.5 is kept.
  EXPECT_TRUE(events->Call("ChangeTextColor", std::string("Black")));
  EXPECT_EQ(text->color, (Color{0.0f, 0.0f, 0.0f, 0.5f}));
  // An unknown name is logged and leaves the label as it was, still black.
  events->ChangeTextColor("Mauve");
  EXPECT_EQ(text->color, (Color{0.0f, 0.0f, 0.0f, 0.5f}));
  EXPECT_TRUE(log.Contains("MenuEvents on 'UseText': unknown colour 'Mauve'"));
}

}  // namespace
