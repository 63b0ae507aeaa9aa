/*
 * Checks buttons, sliders, toggles and dropdowns through the pointer and through direct calls.
 * Most tests place a control at known coordinates, add a listener that counts or records values,
 * and then click, drag or set a value. The recorded lists matter as much as the final value,
 * because they show that a widget tells of a change once and stays silent when nothing changed.
 * Widgets are configured before the frames that use them.
 */
#include "UiScene.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using uitest::UiScene;

namespace {

// Adds the image before the widget and hands back the widget. There is no default size, because
// many tests work out pointer positions from it.
template <class W>
W* AddControl(UiScene& scene, const std::string& name, Vector2 centre, Vector2 size) {
  GameObject* go = scene.Place(name, centre, size);
  go->AddComponent<Image>();
  return go->AddComponent<W>();
}

/// Answers to "Unpause" by name, as a designer-bound button calls it.
class PauseMenu : public Component {
 public:
  int unpaused = 0;
  void Unpause() { ++unpaused; }
  MessageTable Messages() const override {
    // The table is static so that its entries outlive the call that returns them. The string is
    // the name that AddCall looks up, and the entry ties it to the method.
    static const MessageEntry table[] = {Message<&PauseMenu::Unpause>("Unpause")};
    return table;
  }
};

TEST_F(UiScene, AButtonCallsItsListenersOncePerClick) {
  auto* button = AddControl<Button>(*this, "resume", {400, 300}, {100, 40});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Click({400, 300});
  Click({400, 300});
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiScene, ANonInteractableButtonIgnoresClicksAndDoesNotPassThemOn) {
  // Placed first and larger, so it lies beneath the button and would hear the click if the
  // disabled button let it through.
  Panel("behind", {400, 300}, {300, 300});
  auto* button = AddControl<Button>(*this, "play", {400, 300}, {100, 40});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  button->interactable = false;
  Click({400, 300});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Count("behind.Click"), 0);
  EXPECT_EQ(button->state(), Selectable::State::Disabled);

  button->interactable = true;
  // The button's own flag is on again here, so what blocks it now is the group. Press is called
  // directly as well, to show that the check does not depend on the pointer path.
  button->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Click({400, 300});
  button->Press();
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiScene, ADesignerBoundButtonCallsTheNamedOperationWhileItsTargetLives) {
  LogCapture log;
  GameObject* manager = engine.CreateGameObject("GAMEMANAGER");
  auto* menu = manager->AddComponent<PauseMenu>();
  auto* button = AddControl<Button>(*this, "resume", {400, 300}, {100, 40});
  button->onClick.AddCall(menu, "Unpause");
  // An unknown name must be logged when the call is made, and must not keep the valid call from
  // running.
  button->onClick.AddCall(menu, "NoSuchThing");
  Click({400, 300});
  EXPECT_EQ(menu->unpaused, 1);
  EXPECT_TRUE(log.Contains("no operation NoSuchThing"));
  // The button still holds its calls to the menu after this. A frame passes before the press, so
  // that the destruction has taken effect.
  engine.Destroy(manager);
  engine.Frame();
  button->Press();  // the target is gone: nothing to call, nothing to crash
}

TEST_F(UiScene, ASliderFollowsThePointerAlongItsWidth) {
  auto* slider = AddControl<Slider>(*this, "sensitivity", {400, 300}, {200, 20});  // x 300..500
  slider->minValue = 0.0f;
  slider->maxValue = 10.0f;
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  // The value is the pointer's share of the width times the range: (450 - 300) / 200 * 10 = 7.5,
  // and 350 gives 2.5.
  Press({450, 300});
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  MoveTo({350, 300});
  MoveTo({900, 300});  // past the end: held at the maximum
  Release({900, 300});
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  // The release at the same place adds no fourth entry, as the value is already 10.
  EXPECT_EQ(heard, (std::vector<float>{7.5f, 2.5f, 10.0f}));
}

TEST_F(UiScene, ASliderClampsRoundsAndTellsOnlyOfChanges) {
  auto* slider = AddControl<Slider>(*this, "distance", {400, 300}, {200, 20});
  slider->minValue = 10.0f;
  slider->maxValue = 150.0f;
  slider->wholeNumbers = true;
  int heard = 0;
  slider->onValueChanged.AddListener([&](float) { ++heard; });
  slider->setValue(42.6f);
  EXPECT_EQ(slider->value(), 43.0f);
  slider->setValue(43.2f);  // rounds to the same value: no change
  // Below the range, so it becomes the minimum 10. That is the second change after 43, and the
  // silent set to 150 does not add to the count.
  slider->setValue(-3.0f);
  EXPECT_EQ(slider->value(), 10.0f);
  slider->SetValueWithoutNotify(150.0f);
  EXPECT_EQ(slider->value(), 150.0f);
  EXPECT_EQ(heard, 2);
}

TEST_F(UiScene, ASlidersFillReachesItsValueAndItsHandleSitsThere) {
  auto* slider = AddControl<Slider>(*this, "volume", {400, 300}, {200, 20});  // x 300..500
  // Fill and handle start with their own placement, which the slider replaces along its width.
  // Coordinates in the checks are on the screen, so the slider's left edge is 300.
  GameObject* fill = Place("fill", {0, 0}, {0, 0}, slider->gameObject());
  GameObject* handle = Place("handle", {0, 0}, {10, 6}, slider->gameObject());
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->handleRect = handle->GetComponent<RectTransform>();
  slider->minValue = 0.0f;
  slider->maxValue = 10.0f;
  engine.Frame();  // before any value is set, they show the minimum
  EXPECT_FLOAT_EQ(slider->fillRect->screenRect().width, 0.0f);
  EXPECT_FLOAT_EQ(slider->handleRect->screenRect().center().x, 300.0f);

  // Both ways of setting the value must move the parts, with or without a notification. The unary
  // plus turns each lambda into a plain function pointer, which gives the list a single type.
  for (auto set : {+[](Slider& s) { s.setValue(2.5f); }, +[](Slider& s) { s.SetValueWithoutNotify(2.5f); }}) {
    // Each pass starts from the maximum, so the second one cannot succeed on what the first left
    // behind. No frame runs before the checks: the setter itself has to move the parts.
    slider->SetValueWithoutNotify(10.0f);
    set(*slider);
    const Rect bar = slider->fillRect->screenRect();
    EXPECT_FLOAT_EQ(bar.x, 300.0f);
    // 2.5 of 10 is a quarter of the width, 0.25 * 200 = 50, and the handle's centre sits at the
    // end of it, 300 + 50 = 350.
    EXPECT_FLOAT_EQ(bar.width, 50.0f);
    EXPECT_FLOAT_EQ(bar.height, 20.0f);
    const Rect knob = slider->handleRect->screenRect();
    EXPECT_FLOAT_EQ(knob.center().x, 350.0f);
    EXPECT_FLOAT_EQ(knob.width, 10.0f);
    EXPECT_FLOAT_EQ(knob.height, 26.0f);  // its own height beyond the bar's
  }
  Press({500, 300});  // dragged to the end, they follow
  Release({500, 300});
  EXPECT_FLOAT_EQ(slider->fillRect->screenRect().width, 200.0f);
  EXPECT_FLOAT_EQ(slider->handleRect->screenRect().center().x, 500.0f);
}

TEST_F(UiScene, AToggleFlipsOnClickAndAGroupKeepsOneOn) {
  auto* group = engine.CreateGameObject("difficulty")->AddComponent<ToggleGroup>();
  auto* easy = AddControl<Toggle>(*this, "easy", {200, 300}, {50, 50});
  auto* normal = AddControl<Toggle>(*this, "normal", {400, 300}, {50, 50});
  // The mark is centred in the 50 x 50 toggle. Its image is switched on and off with the value,
  // which the checks on enabled() follow.
  GameObject* mark = Place("check", {25, 25}, {20, 20}, normal->gameObject());
  auto* check = mark->AddComponent<Image>();
  normal->graphic = check;
  easy->group = group;
  normal->group = group;
  std::vector<bool> normalHeard;
  normal->onValueChanged.AddListener([&](bool on) { normalHeard.push_back(on); });

  Click({400, 300});
  EXPECT_TRUE(normal->isOn());
  EXPECT_TRUE(check->enabled());
  // Turning one toggle on turns the other off through the group, without a click on it.
  Click({200, 300});
  EXPECT_TRUE(easy->isOn());
  EXPECT_FALSE(normal->isOn());
  EXPECT_FALSE(check->enabled());
  Click({200, 300});  // the group does not allow none
  EXPECT_TRUE(easy->isOn());
  group->allowSwitchOff = true;
  Click({200, 300});
  EXPECT_FALSE(group->AnyTogglesOn());
  // The second entry comes from the group switching this toggle off, so listeners hear of that
  // too. The later clicks on "easy" tell this toggle nothing.
  EXPECT_EQ(normalHeard, (std::vector<bool>{true, false}));
}

TEST_F(UiScene, ADropdownOpensOnClickAndAClickOnAnEntryChoosesIt) {
  auto* dropdown = AddControl<Dropdown>(*this, "resolution", {400, 500}, {200, 30});  // y 485..515
  // The caption covers the whole control, so the clicks below also show that it does not keep them
  // from the dropdown.
  GameObject* caption = Place("label", {100, 15}, {200, 30}, dropdown->gameObject());
  dropdown->captionText = caption->AddComponent<Text>();
  dropdown->AddOptions({"800x600", "1280x720", "1920x1080"});
  EXPECT_EQ(dropdown->captionText->text, "800x600");
  std::vector<int> heard;
  dropdown->onValueChanged.AddListener([&](int v) { heard.push_back(v); });

  Click({400, 500});
  ASSERT_TRUE(dropdown->isExpanded());
  const Rect list = dropdown->listRect();
  // Three options of 30, the height of the control, make 90. The rows span 455..485, 425..455 and
  // 395..425, and the click below lands at 410, in the third.
  EXPECT_FLOAT_EQ(list.height, 90.0f);
  EXPECT_FLOAT_EQ(list.y + list.height, 485.0f);  // hangs right below the control
  Click({400, 485.0f - 30.0f * 2.5f});             // the third row
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(dropdown->captionText->text, "1920x1080");

  Click({400, 500});
  Click({400, 500});  // a second click on the control closes the list unchanged
  EXPECT_FALSE(dropdown->isExpanded());
  Click({400, 500});
  Click({50, 50});  // so does a click anywhere else
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  // The last valid index is 2, so 9 must not be taken over. As the value stays 2, the listener is
  // not called either.
  dropdown->setValue(9);
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(heard, (std::vector<int>{2}));
}

// The list must stay shut on a click that would open a usable dropdown.
TEST_F(UiScene, ANonInteractableDropdownStaysShut) {
  auto* dropdown = AddControl<Dropdown>(*this, "quality", {400, 300}, {200, 30});
  dropdown->AddOptions({"Low", "High"});
  dropdown->interactable = false;
  Click({400, 300});
  EXPECT_FALSE(dropdown->isExpanded());
}

}  // namespace

namespace {

TEST_F(UiScene, AnOpenDropdownListLiesOverLaterWidgetsWithItsOptionsWrittenAndGoesWithItsPage) {
  GameObject* page = Place("page", {400, 300}, {800, 600});
  GameObject* box = Place("quality", {400, 500}, {200, 30}, page);  // y 485..515
  box->AddComponent<Image>();
  auto* dropdown = box->AddComponent<Dropdown>();
  dropdown->AddOptions({"Low", "Medium", "High"});
  // It covers y 425..455, exactly the second row of the open list, and being made later it would
  // normally win the click.
  GameObject* under = Place("apply", {400, 440}, {200, 30}, page);  // made later, where "Medium" opens
  under->AddComponent<Image>();
  int applied = 0;
  under->AddComponent<Button>()->onClick.AddListener([&] { ++applied; });
  Click({400, 500});
  ASSERT_TRUE(dropdown->isExpanded());
  Click({400, 440});
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(applied, 0);
  Click({400, 500});
  // The open list is the canvas's last child, not a child of the dropdown, which puts it above the
  // rest of the page. This lookup works just while the list is open.
  const Transform* list = canvas->transform()->GetChild(canvas->transform()->childCount() - 1);
  ASSERT_EQ(list->childCount(), 3);
  EXPECT_EQ(list->GetChild(2)->gameObject()->GetComponent<Text>()->text, "High");
  // The list hangs under the canvas, so hiding the page does not hide it by itself. The dropdown
  // has to close it when it goes inactive.
  page->SetActive(false);
  EXPECT_FALSE(dropdown->isExpanded());
}

}  // namespace
