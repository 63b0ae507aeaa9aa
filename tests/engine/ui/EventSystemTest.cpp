/*
 * Feeds pointer moves, presses and releases into a user interface scene and checks which widget
 * hears which event. Panels write what they hear into a journal in order, so a test can count one
 * entry or compare the whole sequence. A hit goes to the topmost widget that accepts raycasts, and
 * from there to a parent if the widget itself has no handler.
 */
#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using uitest::Journal;
using uitest::UiScene;

namespace {

TEST_F(UiScene, AClickReachesTheTopmostWidgetUnderThePointer) {
  Panel("back", {400, 300}, {200, 200});
  Panel("front", {400, 300}, {50, 50});  // later sibling: drawn over "back"
  Click({400, 300});
  // The front panel covers x from 375 to 425 and the back one 300 to 500, so 330 hits only the
  // back.
  Click({330, 300});  // outside "front", still on "back"
  EXPECT_EQ(Count("front.Click"), 1);
  EXPECT_EQ(Count("back.Click"), 1);
  EXPECT_EQ(Count("back.Down"), 1);
}

TEST_F(UiScene, AHigherSortingOrderCanvasCatchesThePointerFirst) {
  GameObject* overlay = engine.CreateGameObject("Overlay");
  overlay->AddComponent<RectTransform>();
  overlay->AddComponent<Canvas>()->sortingOrder = 5;
  Panel("menu", {400, 300}, {100, 100}, overlay);
  Panel("hud", {400, 300}, {100, 100});  // made later, but on the lower canvas
  Click({400, 300});
  // Comparing the whole journal also shows that the lower canvas's panel heard nothing.
  EXPECT_EQ(journal, (Journal{"menu.Enter", "menu.Down", "menu.Up", "menu.Click"}));
}

TEST_F(UiScene, AWidgetThatIsNoRaycastTargetLetsThePointerThrough) {
  Panel("button", {400, 300}, {100, 100});
  GameObject* label = Panel("label", {400, 300}, {100, 100});
  label->GetComponent<Image>()->raycastTarget = false;
  Click({400, 300});
  EXPECT_EQ(Count("button.Click"), 1);
  EXPECT_EQ(Count("label.Click"), 0);
}

TEST_F(UiScene, APlainChildPassesThePointerToItsParentsHandler) {
  GameObject* slot = Panel("slot", {400, 300}, {100, 100});
  // The position counts from the slot's corner at (350, 250), which puts the icon's centre on the
  // click.
  GameObject* icon = Place("icon", {50, 50}, {40, 40}, slot);
  icon->AddComponent<Image>();
  Click({400, 300});  // on the icon, which hears nothing itself
  EXPECT_EQ(Count("slot.Click"), 1);
}

TEST_F(UiScene, AClickNeedsThePressAndTheReleaseOnTheSameWidget) {
  Panel("a", {200, 300}, {100, 100});
  Panel("b", {600, 300}, {100, 100});
  Press({200, 300});
  Release({600, 300});
  EXPECT_EQ(Count("a.Down"), 1);
  EXPECT_EQ(Count("a.Up"), 1);  // the release goes to the widget that took the press
  EXPECT_EQ(Count("a.Click"), 0);
  EXPECT_EQ(Count("b.Click"), 0);
}

/// A look area: it hears drags and the release, nothing else.
class LookArea : public Component, public IDragHandler, public IPointerUpHandler {
 public:
  // Holds the latest drag step, not a sum: each OnDrag overwrites it and the release sets it to
  // zero.
  Vector2 delta{0.0f, 0.0f};
  int releases = 0;
  void OnDrag(const PointerEventData& data) override { delta = data.delta; }
  void OnPointerUp(const PointerEventData&) override {
    delta = {0.0f, 0.0f};
    ++releases;
  }
};

TEST_F(UiScene, AWidgetThatHearsOnlyDragsAndReleasesGetsBoth) {
  GameObject* area = Place("look", {400, 300}, {800, 600});
  area->AddComponent<Image>();
  auto* look = area->AddComponent<LookArea>();
  Press({400, 300});
  MoveTo({420, 300});
  MoveTo({450, 310});
  // The step from (420, 300) to (450, 310); measured from the press it would be (50, 10).
  EXPECT_EQ(look->delta, (Vector2{30, 10}));
  Release({450, 310});
  EXPECT_EQ(look->releases, 1);
  EXPECT_EQ(look->delta, (Vector2{0, 0}));
}

TEST_F(UiScene, ThePointerEntersAndLeavesWidgetsAsItMoves) {
  Panel("a", {200, 300}, {100, 100});
  Panel("b", {600, 300}, {100, 100});
  MoveTo({200, 300});
  // Still within the first panel, so no second Enter may follow.
  MoveTo({210, 300});
  MoveTo({600, 300});
  MoveTo({10, 10});
  EXPECT_EQ(journal, (Journal{"a.Enter", "a.Exit", "b.Enter", "b.Exit"}));
}

TEST_F(UiScene, ADragReachesTheDraggedWidgetAndDropsOnWhatLiesBelowIt) {
  // The inventory's way: the dragged entry stops blocking the pointer while it
  // moves, so the drop lands on the slot beneath it.
  Panel("slot", {600, 300}, {100, 100});
  GameObject* entry = Panel("entry", {200, 300}, {80, 80});
  auto* group = entry->AddComponent<CanvasGroup>();
  Press({200, 300});
  // This comes after the press, since an entry that blocks no raycasts could not take the press.
  // The drag must keep going to it all the same.
  group->blocksRaycasts = false;
  MoveTo({202, 300});  // within the threshold: no drag yet
  MoveTo({400, 300});
  MoveTo({600, 300});
  Release({600, 300});
  EXPECT_EQ(Count("entry.BeginDrag"), 1);
  // The move to x = 400 begins the drag and also counts as its first Drag; the move to 600 is the
  // second.
  EXPECT_EQ(Count("entry.Drag"), 2);
  EXPECT_EQ(Count("slot.Drop"), 1);
  EXPECT_EQ(Count("entry.EndDrag"), 1);
  EXPECT_EQ(Count("entry.Click"), 0);  // a drag is no click
  EXPECT_EQ(entry->GetComponent<uitest::Probe>()->lastDragPosition, (Vector2{600, 300}));
}

TEST_F(UiScene, ADisabledOrInactiveWidgetIsNotHit) {
  GameObject* hidden = Panel("hidden", {400, 300}, {100, 100});
  Panel("under", {400, 300}, {200, 200});
  // Without this the other panel would be on top anyway, and skipping the inactive one would not
  // be tested.
  hidden->transform()->SetSiblingIndex(1);  // drawn on top
  hidden->SetActive(false);
  Click({400, 300});
  EXPECT_EQ(Count("under.Click"), 1);
  EXPECT_EQ(Count("hidden.Click"), 0);
}

TEST_F(UiScene, PressingAControlSelectsItAndPressingEmptySpaceClearsTheSelection) {
  GameObject* row = Place("row", {400, 300}, {100, 40});
  row->AddComponent<Image>();
  row->AddComponent<Button>();
  Click({400, 300});
  EXPECT_EQ(events->currentSelectedGameObject(), row);
  EXPECT_TRUE(events->IsPointerOverGameObject());
  Click({50, 50});
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
  EXPECT_FALSE(events->IsPointerOverGameObject());
  // The selection is already empty here, so the click shows that a button that is not interactable
  // does not take it.
  row->GetComponent<Button>()->interactable = false;
  Click({400, 300});
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

}  // namespace
