/*
 * Drives an ItemSwitcher with three hand objects and compares the exact sequence of messages they
 * receive. Each hand carries a HandProbe that appends its object's name and the message to one
 * shared journal, so a test sees who was told, what, and in which order. Slots 0, 1 and 2 are
 * Flashlight, Lantern and Knife, and currentItem is -1 when nothing is in hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "kit/ItemSwitcher.h"

using namespace engine;
using kit::ItemSwitcher;

namespace {

using Journal = std::vector<std::string>;

/// A hand object that writes down the switcher's messages.
class HandProbe : public Component {
 public:
  explicit HandProbe(Journal* journal) : journal_(journal) {}
  void Select() { Note("Select"); }
  void Deselect() { Note("Deselect"); }
  void Disable() { Note("Disable"); }
  void LoaderSetItemEnabled() { Note("LoaderSetItemEnabled"); }
  void WallHit(bool hit) { Note(hit ? "WallHit(true)" : "WallHit(false)"); }
  // The switcher's messages reach the probe by name through this table, so a method without an
  // entry would leave no trace in the journal.
  MessageTable Messages() const override {
    static const MessageEntry table[] = {
        Message<&HandProbe::Select>("Select"), Message<&HandProbe::Deselect>("Deselect"),
        Message<&HandProbe::Disable>("Disable"),
        Message<&HandProbe::LoaderSetItemEnabled>("LoaderSetItemEnabled"),
        Message<&HandProbe::WallHit>("WallHit")};
    return table;
  }

 private:
  // Puts the object's name in front, as in "Knife.Select", which lets one journal serve the three
  // hands.
  void Note(const char* message) { journal_->push_back(name() + "." + message); }
  Journal* journal_;
};

// The journal is declared before the engine and therefore destroyed after it. The probes hold a
// pointer to it, so it has to outlive them.
struct Hands : ::testing::Test {
  Journal journal;
  Engine engine;
  ItemSwitcher* switcher = nullptr;

  Hands() {
    GameObject* root = engine.CreateGameObject("ItemSwitcher");
    switcher = root->AddComponent<ItemSwitcher>();
    for (const char* name : {"Flashlight", "Lantern", "Knife"}) {
      GameObject* item = engine.CreateGameObject(name, root->transform());
      item->AddComponent<HandProbe>(&journal);
      // The list order defines the indices the tests use, independent of the object names.
      switcher->ItemList.emplace_back(item);
    }
  }
};

TEST_F(Hands, SelectingAnotherItemPutsTheCurrentOneAwayFirst) {
  switcher->selectItem(0);
  switcher->selectItem(2);
  switcher->selectItem(2);  // already in hand: nothing to do
  EXPECT_EQ(journal, (Journal{"Flashlight.Select", "Flashlight.Deselect", "Knife.Select"}));
  EXPECT_EQ(switcher->currentItem, 2);
}

// Putting away sends Deselect, hiding at once sends Disable, and both leave currentItem at -1. A
// second DeselectItems sends nothing.
TEST_F(Hands, PuttingAwayAnimatesButDisablingHidesAtOnce) {
  switcher->selectItem(1);
  switcher->DeselectItems();
  switcher->DeselectItems();  // nothing in hand any more
  switcher->selectItem(0);
  switcher->DisableItems();
  EXPECT_EQ(journal,
            (Journal{"Lantern.Select", "Lantern.Deselect", "Flashlight.Select", "Flashlight.Disable"}));
  EXPECT_EQ(switcher->currentItem, -1);
}

// ItemPutAway reports something that has already happened, so it sends no message and just clears
// currentItem when the index matches. The next select of 2 then counts as a new one instead of
// being ignored.
TEST_F(Hands, AnItemThatPutItselfAwayIsTakenOutAgainByTheNextSelect) {
  switcher->selectItem(2);
  switcher->ItemPutAway(0);  // not the one in hand: nothing changes
  EXPECT_EQ(switcher->currentItem, 2);
  switcher->ItemPutAway(2);
  EXPECT_EQ(switcher->currentItem, -1);
  switcher->selectItem(2);
  EXPECT_EQ(journal, (Journal{"Knife.Select", "Knife.Select"}));
}

TEST_F(Hands, ALadderPutsTheItemAwayAndGivesItBackAfterwards) {
  switcher->selectItem(0);
  switcher->Ladder(true);
  switcher->Ladder(true);  // staying in the volume changes nothing
  EXPECT_TRUE(switcher->ladderMode());
  EXPECT_EQ(switcher->currentItem, -1);
  // Replaces the remembered Flashlight: when the ladder ends, Lantern is selected and Flashlight
  // gets no second Select.
  switcher->selectItem(1);  // chosen while climbing: waits for the ladder's end
  switcher->Ladder(false);
  EXPECT_EQ(journal, (Journal{"Flashlight.Select", "Flashlight.Deselect", "Lantern.Select"}));
  EXPECT_EQ(switcher->currentItem, 1);
}

TEST_F(Hands, ALadderWithEmptyHandsGivesNothingBack) {
  switcher->Ladder(true);
  switcher->Ladder(false);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(switcher->currentItem, -1);
}

// Loading skips both animations: the old item gets Disable instead of Deselect, and the new one
// LoaderSetItemEnabled instead of Select.
TEST_F(Hands, ALoadedGameRestoresTheItemInHandWithoutItsDrawAnimation) {
  switcher->selectItem(0);
  switcher->SelectItemAfterLoad(2);
  EXPECT_EQ(journal, (Journal{"Flashlight.Select", "Flashlight.Disable", "Knife.LoaderSetItemEnabled"}));
  EXPECT_EQ(switcher->currentItem, 2);
}

TEST_F(Hands, AnIndexWithoutAHandObjectIsReportedAndChangesNothing) {
  LogCapture log;
  switcher->selectItem(1);
  // Fills slot 3 with an empty entry, so the three calls below cover an index past the end, a
  // negative one and one without an object. Each logs once, and the Lantern stays in hand without
  // being told anything.
  switcher->ItemList.emplace_back(nullptr);
  switcher->selectItem(7);
  switcher->selectItem(-1);
  switcher->selectItem(3);
  EXPECT_EQ(switcher->currentItem, 1);
  EXPECT_EQ(journal, (Journal{"Lantern.Select"}));
  EXPECT_EQ(log.Count("ItemSwitcher on 'ItemSwitcher': no hand object at ItemList["), 3);
}

TEST_F(Hands, TheItemInHandHearsWhenAWallComesCloseAndWhenItGoesAway) {
  GameObject* wall = engine.CreateGameObject("wall");
  wall->transform()->setPosition({0.0f, 0.0f, 2.0f});
  wall->AddComponent<BoxCollider>()->size = {4.0f, 4.0f, 0.2f};  // its face 1.9 ahead
  switcher->selectItem(2);
  engine.RunFrames(2);
  // The wall's face is now 0.4 ahead, down from 1.9 at the origin, so the reach being tested lies
  // between the two. The two frames run at the origin left no message, so a hand starts out as not
  // touching.
  switcher->transform()->setPosition({0.0f, 0.0f, 1.5f});
  engine.RunFrames(3);  // told once, not every frame
  switcher->transform()->setPosition(Vec3::zero);
  engine.Frame();
  switcher->DeselectItems();
  switcher->transform()->setPosition({0.0f, 0.0f, 1.5f});
  engine.Frame();  // nothing in hand: nobody to tell
  EXPECT_EQ(journal, (Journal{"Knife.Select", "Knife.WallHit(true)", "Knife.WallHit(false)", "Knife.Deselect"}));
}

TEST_F(Hands, TheBodyTheSwitcherIsCarriedInIsNoWall) {
  GameObject* body = engine.CreateGameObject("body");
  // At 0.3 this face is nearer than the 0.4 at which a wall is reported, so silence shows that the
  // body is left out and not merely out of reach.
  body->AddComponent<BoxCollider>()->size = {0.6f, 2.0f, 0.6f};  // its front face 0.3 ahead of the switcher
  switcher->transform()->SetParent(body->transform());
  switcher->selectItem(2);
  engine.RunFrames(3);
  EXPECT_EQ(journal, (Journal{"Knife.Select"}));
}

TEST_F(Hands, ADestroyedHandObjectIsNoLongerFound) {
  GameObject* knife = switcher->ItemAt(2);
  EXPECT_EQ(switcher->IndexOf(knife), 2);
  engine.Destroy(knife);
  // The destruction is looked for after a frame. The slot itself remains, so later indices do not
  // shift and the log still names ItemList[2].
  engine.Frame();
  LogCapture log;
  EXPECT_EQ(switcher->ItemAt(2), nullptr);
  EXPECT_TRUE(log.Contains("ItemList[2]"));
}

}  // namespace
