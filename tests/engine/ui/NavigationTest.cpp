/*
 * Drives the UI by keys alone and checks which control is selected and what it does. Tap feeds a
 * key through the fixture's hand for one frame and releases it in the next, so repeated taps count
 * as separate presses. The EventSystem holds the selection, which the tests set directly or reach
 * with arrows and Tab. Submit goes to the selected control, while cancel can climb from it to a
 * handler on a parent.
 */
#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using uitest::UiScene;

namespace {

// Adds the image before the widget and returns the widget, so a test can set its fields at once.
// The scene's canvas is the parent.
template <class W>
W* AddControl(UiScene& scene, const std::string& name, Vector2 centre, Vector2 size = {120, 40}) {
  GameObject* go = scene.Place(name, centre, size);
  go->AddComponent<Image>();
  return go->AddComponent<W>();
}

/// A title page: three buttons in a column and one beside the middle one.
struct MenuPage : UiScene {
  // These initialisers run after the UiScene constructor, so the canvas they are placed on already
  // exists. "language" sits 10 higher than "load", which puts it before "load" in reading order
  // although it is further right.
  Button* play = AddControl<Button>(*this, "play", {400, 400});
  Button* load = AddControl<Button>(*this, "load", {400, 300});
  Button* options = AddControl<Button>(*this, "options", {400, 200});
  Button* language = AddControl<Button>(*this, "language", {600, 310});
  std::string selected() const {
    const GameObject* go = events->currentSelectedGameObject();
    return go ? go->name() : "none";
  }
};

TEST_F(MenuPage, TheArrowsWalkToTheNearestControlThatWayAndStopAtTheEdge) {
  struct Step {
    KeyCode key;
    const char* lands;
  };
  // The first arrow picks the top control; then each walks on.
  const Step steps[] = {{KeyCode::DownArrow, "play"},     {KeyCode::DownArrow, "load"},
                        {KeyCode::RightArrow, "language"}, {KeyCode::LeftArrow, "load"},
                        {KeyCode::DownArrow, "options"},   {KeyCode::DownArrow, "options"},
                        {KeyCode::LeftArrow, "options"},   {KeyCode::UpArrow, "load"}};
  // The repeated "options" steps are the edges: nothing lies below it or to its left, so the
  // selection has to stay and not wrap. The hand rests at (0, 0), away from the buttons, so
  // hovering does not affect the states checked afterwards.
  for (const Step& step : steps) {
    Tap(step.key);
    EXPECT_EQ(selected(), step.lands) << KeyName(step.key);
  }
  EXPECT_EQ(load->state(), Selectable::State::Selected);
  EXPECT_EQ(load->stateColor(), load->colors.selectedColor);
  EXPECT_EQ(play->state(), Selectable::State::Normal);
}

TEST_F(MenuPage, TabWalksInReadingOrderBothWaysAndSkipsWhatCannotBeUsed) {
  // With "options" out of use the walk has three stops, and the fourth Tab wraps from "load" to
  // "play".
  options->interactable = false;
  for (const char* name : {"play", "language", "load", "play"}) {
    Tap(KeyCode::Tab);
    EXPECT_EQ(selected(), name);
  }
  // Tap erases just the key it was given, so the shift stays held through the Tab. Going back from
  // "play" wraps to "load".
  hand.keys.insert(KeyCode::LeftShift);
  Tap(KeyCode::Tab);
  EXPECT_EQ(selected(), "load");
}

TEST_F(MenuPage, ReturnAndSpaceSubmitTheSelectedButtonOnly) {
  int played = 0, loaded = 0;
  play->onClick.AddListener([&] { ++played; });
  load->onClick.AddListener([&] { ++loaded; });
  Tap(KeyCode::Return);  // nothing selected: nothing happens
  EXPECT_EQ(played + loaded, 0);
  events->SetSelectedGameObject(load->gameObject());
  Tap(KeyCode::Return);
  Tap(KeyCode::Space);
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(played, 0);
}

TEST_F(MenuPage, WhilePlayHoldsTheCursorTheKeysLeaveTheHudAlone) {
  int loaded = 0;
  load->onClick.AddListener([&] { ++loaded; });
  events->SetSelectedGameObject(load->gameObject());
  hand.cursorLocked = true;
  // One submit key and one arrow are tried, as both kinds must be ignored. The selection itself is
  // kept, ready for when the cursor is free again.
  Tap(KeyCode::Space);
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(selected(), "load");
}

TEST_F(MenuPage, ASelectionThatIsHiddenLetsGoOfTheKeys) {
  int loaded = 0;
  load->onClick.AddListener([&] { ++loaded; });
  events->SetSelectedGameObject(load->gameObject());
  // The object is still the selected one when it goes inactive. By the end of the next tap the
  // selection must be empty and the submit must not have reached it.
  load->gameObject()->SetActive(false);
  Tap(KeyCode::Return);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(selected(), "none");
}

/// Hears Escape for the page it sits on, as a menu page backs out.
class BackOut : public Component, public ICancelHandler {
 public:
  int backs = 0;
  void OnCancel() override { ++backs; }
};

TEST_F(UiScene, EscapeReachesTheCancelHandlerAboveTheSelectedControl) {
  GameObject* page = Place("page", {400, 300}, {400, 400});
  auto* back = page->AddComponent<BackOut>();
  GameObject* go = Place("toggle", {100, 100}, {40, 40}, page);
  go->AddComponent<Image>();
  auto* toggle = go->AddComponent<Toggle>();
  // The toggle is selected, not the page. Space is used up by the toggle, and Escape passes it by
  // to the parent's handler.
  events->SetSelectedGameObject(go);
  Tap(KeyCode::Space);
  EXPECT_TRUE(toggle->isOn());
  Tap(KeyCode::Escape);
  EXPECT_EQ(back->backs, 1);
}

TEST_F(UiScene, AnOpenDropdownTakesEscapeAndAClosedOneLetsItBackOutOfThePage) {
  GameObject* page = Place("page", {400, 300}, {600, 600});
  auto* back = page->AddComponent<BackOut>();
  GameObject* go = Place("quality", {100, 100}, {200, 30}, page);
  go->AddComponent<Image>();
  auto* dropdown = go->AddComponent<Dropdown>();
  dropdown->AddOptions({"Low", "High"});
  events->SetSelectedGameObject(go);
  Tap(KeyCode::Return);
  ASSERT_TRUE(dropdown->isExpanded());
  // The open list uses up this Escape, so the page hears nothing. The same key goes to the page
  // once the list is shut.
  Tap(KeyCode::Escape);
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(back->backs, 0);
  Tap(KeyCode::Escape);
  EXPECT_EQ(back->backs, 1);
}

TEST_F(UiScene, LeftAndRightStepASliderAndUpAndDownLeaveIt) {
  auto* whole = AddControl<Slider>(*this, "distance", {400, 300}, {200, 20});
  whole->minValue = 0;
  whole->maxValue = 5;
  whole->wholeNumbers = true;
  auto* share = AddControl<Slider>(*this, "volume", {400, 200}, {200, 20});
  share->setValue(0.5f);
  events->SetSelectedGameObject(whole->gameObject());
  Tap(KeyCode::RightArrow);
  Tap(KeyCode::RightArrow);
  Tap(KeyCode::LeftArrow);
  // Whole numbers step by one: 0 + 1 + 1 - 1 = 1. Left and right are used up by the slider, so the
  // selection does not move sideways.
  EXPECT_EQ(whole->value(), 1.0f);
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(events->currentSelectedGameObject(), share->gameObject());
  Tap(KeyCode::LeftArrow);
  // One step here is a tenth, from 0.5 to 0.4. The comparison has a tolerance because tenths are
  // not exact in binary floating point.
  EXPECT_NEAR(share->value(), 0.4f, 1e-5f);
  for (int i = 0; i < 12; ++i) Tap(KeyCode::RightArrow);
  EXPECT_EQ(share->value(), 1.0f);  // clamped at the end
}

TEST_F(UiScene, ADropdownOpensOnSubmitStepsWithTheArrowsAndClosesOnCancel) {
  auto* dropdown = AddControl<Dropdown>(*this, "quality", {400, 500}, {200, 30});
  dropdown->AddOptions({"Low", "Medium", "High"});
  auto* below = AddControl<Button>(*this, "apply", {400, 100});
  events->SetSelectedGameObject(dropdown->gameObject());
  Tap(KeyCode::Return);
  ASSERT_TRUE(dropdown->isExpanded());
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::DownArrow);  // past the last option: stays there
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(events->currentSelectedGameObject(), dropdown->gameObject());
  // The value follows the arrows while the list is open, going 0, 1, 2, 2 and then 1. Escape
  // closes the list and keeps the 1 instead of restoring the value from before opening.
  Tap(KeyCode::UpArrow);
  Tap(KeyCode::Escape);
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 1);
  Tap(KeyCode::DownArrow);  // closed: the arrows walk on
  EXPECT_EQ(events->currentSelectedGameObject(), below->gameObject());
}

}  // namespace
