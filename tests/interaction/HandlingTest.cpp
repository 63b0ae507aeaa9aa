// Examining and dragging from the main camera: the name shown after a first
// look, the exact return, reading and taking; carrying at the hold distance,
// the drop when pulled away, the throw by mass, the drag sound, and the two
// excluding each other.
#include <memory>
#include <string>

#include "InteractionRig.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "interaction/DragDistance.h"
#include "interaction/DragRigidbody.h"
#include "interaction/DragSound.h"
#include "interaction/ExamineItem.h"
#include "interaction/ExamineManager.h"

using namespace interactiontest;
using namespace engine;

namespace {

// SetUp gives this number the name "Examine", and a thing held for examining is expected on it;
// number and name have to stay together.
constexpr int kExamineLayer = 9;
// These letters have to match the key table in SetUp, since the tests press keys and not named
// actions.
constexpr const char* kPickup = "F";
constexpr const char* kUse = "E";
constexpr const char* kRead = "T";
constexpr const char* kThrow = "G";

// Ids follow the order of adding here: the tests use 0 for the tape and 1 for the battery.
std::shared_ptr<const InventoryScriptable> TwoThings() {
  auto catalogue = std::make_shared<InventoryScriptable>();
  catalogue->Add(Entry("磁带"));
  catalogue->Add(Entry("电池"));
  return catalogue;
}

class Handling : public InteractionLevel {
 protected:
  void SetUp() override {
    InteractionLevel::SetUp();
    // A single slot lets one item fill the inventory, which the taking test needs for its refusal.
    BuildInteraction(TwoThings(), 1,
                     playertest::Table({{"Use", KeyCode::E},
                                        {"Pickup", KeyCode::F},
                                        {"Throw", KeyCode::G},
                                        {"Fire", KeyCode::Mouse0},
                                        {"Read", KeyCode::T},
                                        {"Inventory", KeyCode::Tab}}));
    game->System<PhysicsWorld>().SetLayerName(kExamineLayer, "Examine");
    Engine::BuildScope scope(*game);
    m->PaperTextUI = gametest::Widget(*game, "PaperPanel", m->MainGamePanel->transform());
    m->PaperTextUI->SetActive(false);
    m->PaperReadText = gametest::TextWidget(*game, "PaperText", m->PaperTextUI->transform());
    GameObject* floor = game->CreateGameObject("floor");
    // The floor is 1 thick and centred at -0.6, so its top lies at -0.1. A thing 0.2 high centred
    // at 0 has its underside at the same height and rests there without falling.
    floor->transform()->setPosition({0, -0.6f, 0});
    floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
    // Both components sit on the same object and answer to the same pickup key, so every test here
    // also runs with the other one listening.
    examine = rig.scripts->gameObject()->AddComponent<ExamineManager>();
    drag = rig.scripts->gameObject()->AddComponent<DragRigidbody>();
  }
  /// A 0.2-unit box on the Interact layer resting on the floor `z` units ahead.
  GameObject* Thing(const std::string& tag, float z, float mass = 1.0f, bool body = true) {
    GameObject* thing = game->CreateGameObject(tag + " thing");
    thing->setTag(tag);
    thing->setLayer(kInteractLayer);
    thing->transform()->setPosition({0, 0.0f, z});
    thing->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    thing->AddComponent<MeshRenderer>();
    if (body) thing->AddComponent<Rigidbody>()->setMass(mass);
    return thing;
  }
  /// An examinable thing named `name`, settled on the floor.
  ExamineItem& Examinable(const std::string& tag, float z, const std::string& name, bool body = true) {
    auto* item = Thing(tag, z, 1.0f, body)->AddComponent<ExamineItem>();
    item->examineObjectName = name;
    item->examineDistance = 0.6f;
    game->RunFrames(30);
    return *item;
  }
  /// Where the centre-of-view ray is `distance` along (it starts on the near plane).
  Vector3 AlongView(float distance) { return Camera::main(*game)->ViewportPointToRay({0.5f, 0.5f, 0}).GetPoint(distance); }
  float FromHoldPoint(GameObject* thing, float distance) {
    return Vec3::Distance(thing->transform()->position(), AlongView(distance));
  }
  // Text alone is not enough, as a hidden hint can still hold the words of an earlier one.
  bool HintShows(const std::string& text) { return m->HintText->gameObject()->activeSelf() && m->HintText->text == text; }
  /// Past the wait that follows every return to idle.
  void AfterTheWait() { game->RunSeconds(0.6f); }

  ExamineManager* examine = nullptr;
  DragRigidbody* drag = nullptr;
};

TEST_F(Handling, AFirstLookShowsTheNameAfterASecondAndTheNextAtOnceAndLettingGoPutsItBackExactly) {
  GameObject* tape = Examinable("Examine", 2.0f, "旧磁带").gameObject();
  const Vector3 restPosition = tape->transform()->position();
  const Quaternion restRotation = tape->transform()->rotation();
  Tap(kPickup);
  ASSERT_TRUE(examine->isObjectHeld);
  EXPECT_EQ(tape->layer(), kExamineLayer);
  EXPECT_TRUE(tape->GetComponent<BoxCollider>()->isTrigger);
  EXPECT_FALSE(rig.functions->enabled());
  EXPECT_FALSE(rig.scripts->SetScriptEnabledGlobal);
  // The two waits add up to 1.1 s, with one check on each side of the second that a first look
  // takes.
  game->RunSeconds(0.8f);
  EXPECT_FALSE(HintShows("旧磁带"));
  game->RunSeconds(0.3f);
  EXPECT_TRUE(HintShows("旧磁带"));
  EXPECT_LT(FromHoldPoint(tape, 0.6f), 0.02f);
  // Turned by hand while held, so the rotation has something to be put back from; otherwise the
  // comparison below could pass without any restoring.
  tape->transform()->Rotate({0, 40, 0});

  AfterTheWait();
  Tap(kPickup);
  EXPECT_FALSE(examine->isObjectHeld);
  EXPECT_LT(Vec3::Distance(tape->transform()->position(), restPosition), 1e-3f);
  EXPECT_LT(Quat::Angle(tape->transform()->rotation(), restRotation), 0.1f);
  EXPECT_EQ(tape->layer(), kInteractLayer);
  EXPECT_FALSE(tape->GetComponent<BoxCollider>()->isTrigger);
  EXPECT_FALSE(tape->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_TRUE(tape->GetComponent<Rigidbody>()->useGravity());
  EXPECT_TRUE(rig.functions->enabled());
  EXPECT_TRUE(rig.scripts->SetScriptEnabledGlobal);

  AfterTheWait();
  Tap(kPickup);
  EXPECT_TRUE(HintShows("旧磁带")) << "the second look names it at once";
}

TEST_F(Handling, APaperIsReadWithTheReadKeyAndGoesBackWhereItLay) {
  ExamineItem& item = Examinable("Paper", 2.0f, "便条");
  GameObject* note = item.gameObject();
  // The body is kinematic before it is taken up and must be so again afterwards. The tape in the
  // test above was not, so putting a thing back has to restore the earlier state and not a fixed
  // one.
  note->GetComponent<Rigidbody>()->setIsKinematic(true);
  item.paperReadText = "别相信她。";
  item.textSize = 30;
  const Vector3 rest = note->transform()->position();
  Tap(kPickup);
  ASSERT_TRUE(examine->isObjectHeld);
  EXPECT_FALSE(m->PaperTextUI->activeSelf());
  Tap(kRead);
  EXPECT_TRUE(m->PaperTextUI->activeSelf());
  EXPECT_EQ(m->PaperReadText->text, "别相信她。");
  EXPECT_EQ(m->PaperReadText->fontSize, 30);
  Tap(kRead);
  EXPECT_FALSE(m->PaperTextUI->activeSelf());
  // The reading is left open on purpose, so that putting the paper down has to close it.
  Tap(kRead);
  AfterTheWait();
  Tap(kPickup);
  EXPECT_FALSE(examine->isObjectHeld);
  EXPECT_FALSE(m->PaperTextUI->activeSelf()) << "putting it down closes the reading";
  EXPECT_LT(Vec3::Distance(note->transform()->position(), rest), 1e-3f);
  EXPECT_TRUE(note->GetComponent<Rigidbody>()->isKinematic());
}

TEST_F(Handling, AUsableThingIsTakenIntoTheInventoryAndAFullInventoryPutsItBack) {
  ExamineItem& item = Examinable("Examine", 2.0f, "旧磁带");
  item.isUsable = true;
  GameObject* tape = item.gameObject();
  tape->AddComponent<InventoryItem>()->InventoryID = 0;
  const Vector3 rest = tape->transform()->position();
  // With the slot taken the use key cannot store the tape, and it has to return to its place and
  // layer instead of being lost. Once the slot is free, the same two keys take it.
  inventory->AddItem(1, 1);  // the one slot is taken
  Tap(kPickup);
  Tap(kUse);
  EXPECT_FALSE(examine->isObjectHeld);
  EXPECT_FALSE(tape->destroyRequested());
  EXPECT_LT(Vec3::Distance(tape->transform()->position(), rest), 1e-3f);
  EXPECT_EQ(tape->layer(), kInteractLayer);

  inventory->RemoveItem(1);
  AfterTheWait();
  Tap(kPickup);
  Tap(kUse);
  EXPECT_FALSE(examine->isObjectHeld);
  EXPECT_TRUE(inventory->CheckItemIDInventory(0));
  EXPECT_TRUE(rig.functions->enabled());
  EXPECT_TRUE(rig.scripts->SetScriptEnabledGlobal);
}

// Three tries and one message show that the report is not repeated at each press. The scripts have
// to stay enabled too, or a refused thing would leave the player stuck.
TEST_F(Handling, AThingWithoutABodyIsReportedOnceAndNeverTakenUp) {
  Examinable("Examine", 2.0f, "影子", false);
  for (int attempt = 0; attempt < 3; ++attempt) {
    Tap(kPickup);
    EXPECT_FALSE(examine->isObjectHeld);
    EXPECT_FALSE(examine->isExaminig);
    AfterTheWait();
  }
  EXPECT_EQ(log.Count("need Rigidbody Component to pickup"), 1);
  EXPECT_TRUE(rig.scripts->SetScriptEnabledGlobal);
}

TEST_F(Handling, AThingGrabbedFromAfarIsCarriedAtOneAndThreeQuartersOrItsOwnDistance) {
  GameObject* book = Thing("Grab", 2.5f);
  game->RunFrames(30);
  Tap(kPickup);
  ASSERT_TRUE(drag->isObjectHeld);
  // The thing lies 2.5 units ahead but is held at 1.75, so it is drawn nearer and not kept where
  // it was grabbed.
  EXPECT_FLOAT_EQ(drag->distance, 1.75f);
  game->RunSeconds(1.0f);
  EXPECT_LT(FromHoldPoint(book, 1.75f), 0.02f);
  EXPECT_FALSE(rig.scripts->SetScriptEnabledGlobal);
  Tap(kPickup);
  EXPECT_FALSE(drag->isObjectHeld);
  EXPECT_TRUE(rig.scripts->SetScriptEnabledGlobal);
  EXPECT_TRUE(rig.functions->enabled());

  // A DragDistance on the thing replaces that limit, so 1.8 is allowed although it is beyond 1.75.
  // The book is moved back to 2.5 so that both grabs start from the same place.
  book->AddComponent<DragDistance>()->dragDistance = 1.8f;
  book->transform()->setPosition({0, 0, 2.5f});
  AfterTheWait();
  Tap(kPickup);
  EXPECT_FLOAT_EQ(drag->distance, 1.8f);
}

TEST_F(Handling, AThingPulledBeyondFourUnitsIsDroppedOnlyAfterTheFirstSecond) {
  GameObject* book = Thing("Grab", 2.0f);
  game->RunFrames(30);
  drag->DragSpeed = 0.0f;  // it stays where it is put
  Tap(kPickup);
  ASSERT_TRUE(drag->isObjectHeld);
  // At 5 units ahead the thing is past the limit at once, yet it is still held after 0.8 s. The
  // second check at 1.1 s lies beyond the first second, when the distance begins to count.
  book->transform()->setPosition({0, 0.5f, 5.0f});
  game->RunSeconds(0.8f);
  EXPECT_TRUE(drag->isObjectHeld);
  game->RunSeconds(0.3f);
  EXPECT_FALSE(drag->isObjectHeld);
  EXPECT_TRUE(book->GetComponent<Rigidbody>()->useGravity());
}

TEST_F(Handling, AThrowLeavesAtTwentyUnitsASecondForAKilogramAndSlowerForHeavierThings) {
  // Without pull from the drag, the speed measured comes from the throw alone.
  drag->DragSpeed = 0.0f;
  for (float mass : {1.0f, 2.0f, 4.0f}) {
    SCOPED_TRACE(mass);
    GameObject* book = Thing("Grab", 2.0f, mass);
    game->RunFrames(30);
    Tap(kPickup);
    ASSERT_TRUE(drag->isObjectHeld);
    // The key is pressed and released in separate steps, because the player's functions stay off
    // for as long as it is down.
    hands.Down(kThrow);
    game->Frame();
    game->RunFrames(2);
    const Vector3 v = book->GetComponent<Rigidbody>()->velocity();
    // Speed falls in proportion to mass: 20 for 1, 10 for 2 and 5 for 4.
    EXPECT_NEAR(v.z, 20.0f / mass, 0.5f);
    EXPECT_FALSE(rig.functions->enabled()) << "the player's functions wait for the throw key";
    hands.Up(kThrow);
    game->Frame();
    EXPECT_TRUE(rig.functions->enabled());
    // The next book is put in the same place, so this one has to be gone from the view first.
    game->Destroy(book);
    AfterTheWait();
  }
}

TEST_F(Handling, ASoundOfTypeOnceIsHeardOnTheFirstGrabOnly) {
  struct Case {
    DragSound::dragSoundType type;
    int heard;
  };
  for (const Case c : {Case{DragSound::dragSoundType::Default, 3}, Case{DragSound::dragSoundType::Once, 1}}) {
    GameObject* book = Thing("Grab", 1.5f);
    game->RunFrames(30);
    auto* sound = book->AddComponent<DragSound>();
    sound->soundType = c.type;
    // A clip name for each case keeps the counts apart, so sounds from the first book do not add
    // to those of the second.
    const std::string clip = c.type == DragSound::dragSoundType::Once ? "once" : "every";
    sound->dragSound = AudioClip::Silent(clip, 0.2f);
    // One round is two presses, a grab and a release, each followed by the wait without which the
    // next press would not count.
    for (int grab = 0; grab < 3; ++grab) {
      Tap(kPickup);
      AfterTheWait();
      Tap(kPickup);
      AfterTheWait();
    }
    EXPECT_EQ(TimesPlayed(clip), c.heard);
    game->Destroy(book);
    game->Frame();
  }
}

TEST_F(Handling, ExaminingAndDraggingExcludeEachOther) {
  // A book behind a note: the examined note lets the ray through to the book.
  Thing("Grab", 2.0f);
  GameObject* note = Examinable("Examine", 1.0f, "便条").gameObject();
  Tap(kPickup);
  ASSERT_TRUE(examine->isObjectHeld);
  AfterTheWait();
  // One press reaches both components. Examining ends with it, and the book is in the line of view
  // at that moment, so dragging has to ignore this same press.
  Tap(kPickup);
  EXPECT_FALSE(examine->isObjectHeld);
  EXPECT_FALSE(drag->isObjectHeld) << "the press that put the note down grabs nothing";

  game->Destroy(note);
  AfterTheWait();
  Tap(kPickup);
  ASSERT_TRUE(drag->isObjectHeld);
  AfterTheWait();
  GameObject* tape = Examinable("Examine", 0.8f, "旧磁带").gameObject();
  // Makes sure the tape is what the examining ray has found, so the refusal below is due to the
  // drag and not to a missed target.
  ASSERT_EQ(examine->objectRaycast.get(), tape);
  Tap(kPickup);
  EXPECT_FALSE(examine->isObjectHeld) << "nothing is examined while a thing is dragged";
}

}  // namespace
