/*
 * Checks a scrolling column of ten buttons through the wheel, a drag and the keyboard selection.
 * The SaveList fixture builds the list and runs one frame, after which ScrollRect has placed the
 * rows. The scroll offset is the distance the column has moved up, from 0 to 296, and the tests
 * compare it with which rows are drawn.
 */
#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using uitest::UiScene;

namespace {

/// A box 200 high (y 200..400) holding ten rows of 46 with 4 between: 496 in all.
struct SaveList : UiScene {
  ScrollRect* list = nullptr;
  std::vector<Button*> rows;
  SaveList() {
    GameObject* box = Place("content", {400, 300}, {300, 200});
    list = box->AddComponent<ScrollRect>();
    for (int i = 0; i < 10; ++i) {
      // The centre given here does not matter, because the ScrollRect places its children itself.
      // The frame at the end of the constructor has to run before a test reads a position.
      GameObject* row = Place("Save" + std::to_string(i + 1), {0, 0}, {280, 46}, box);
      row->AddComponent<Image>();
      rows.push_back(row->AddComponent<Button>());
    }
    engine.Frame();
  }
  // The fixture puts no CanvasGroup on the rows, so this relies on the ScrollRect having added one
  // during a frame.
  bool Drawn(int i) const { return rows[static_cast<size_t>(i)]->GetComponent<CanvasGroup>()->alpha > 0.0f; }
  float Top(int i) const {
    const Rect r = rows[static_cast<size_t>(i)]->GetComponent<RectTransform>()->screenRect();
    return r.y + r.height;
  }
};

TEST_F(SaveList, RowsStackFromTheTopAndOnlyThoseWhollyInsideAreShown) {
  EXPECT_FLOAT_EQ(Top(0), 400.0f);
  EXPECT_FLOAT_EQ(Top(1), 350.0f);
  EXPECT_FLOAT_EQ(list->maxScrollOffset(), 296.0f);
  // At offset 0 the fourth row ends at 400 - 196 = 204, inside the box, while the fifth would end
  // at 154, below its lower edge at 200.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Drawn(i), i < 4) << i;  // the fifth would hang over the edge
  int clicked = 0;
  rows[5]->onClick.AddListener([&] { ++clicked; });
  Click({400, 395 - 5 * 50});  // where row 6 would lie, were the box taller
  EXPECT_EQ(clicked, 0);
}

TEST_F(SaveList, TheWheelScrollsOnlyOverTheBoxAndStopsAtBothEnds) {
  hand.position = {100, 300};  // beside the box
  hand.wheel = -1.0f;
  engine.Frame();
  EXPECT_EQ(list->scrollOffset(), 0.0f);
  hand.position = {400, 300};
  engine.Frame();
  EXPECT_FLOAT_EQ(list->scrollOffset(), 40.0f);
  // The wheel value stays set, so it turns again in every frame: 20 more steps of 40 would reach
  // 840, and the offset is held at 496 - 200 = 296.
  for (int i = 0; i < 20; ++i) engine.Frame();
  EXPECT_FLOAT_EQ(list->scrollOffset(), 296.0f);
  EXPECT_TRUE(Drawn(9));
  hand.wheel = 1.0f;
  for (int i = 0; i < 20; ++i) engine.Frame();
  EXPECT_EQ(list->scrollOffset(), 0.0f);
}

TEST_F(SaveList, ADragAcrossTheRowsMovesTheColumnWithoutClickingARow) {
  int clicked = 0;
  rows[0]->onClick.AddListener([&] { ++clicked; });
  Press({400, 380});
  for (float y = 390; y <= 480; y += 30) {
    hand.position = {400, y};
    engine.Frame();
  }
  Release({400, 480});
  // The pointer rose from 380 to 480, so the full 100 is scrolled, with nothing lost to a drag
  // threshold.
  EXPECT_FLOAT_EQ(list->scrollOffset(), 100.0f);
  EXPECT_EQ(clicked, 0);
}

TEST_F(SaveList, TheSelectedRowIsScrolledIntoViewFromEitherSide) {
  events->SetSelectedGameObject(rows[7]->gameObject());
  engine.Frame();
  EXPECT_FLOAT_EQ(list->scrollOffset(), 7 * 50 + 46 - 200.0f);  // its bottom on the box's bottom
  EXPECT_TRUE(Drawn(7));
  EXPECT_FALSE(Drawn(2));
  // At offset 196 rows 6, 5 and 4 are in view, so the first three taps need no scrolling. Row 3
  // starts at 150 and is out of view, yet the arrow must still reach it.
  Tap(KeyCode::UpArrow);
  Tap(KeyCode::UpArrow);
  Tap(KeyCode::UpArrow);
  Tap(KeyCode::UpArrow);
  EXPECT_EQ(events->currentSelectedGameObject(), rows[3]->gameObject());
  EXPECT_FLOAT_EQ(list->scrollOffset(), 150.0f);  // its top on the box's top
}

}  // namespace
