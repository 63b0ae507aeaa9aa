// The school's loose things through the player's hands: the note on the staff
// room desk read in front of the eye and put back, a book carried across its
// classroom and thrown, and a lean beside a hall wall.
#include <gtest/gtest.h>

#include <string>

#include "SchoolLevel.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "interaction/DragRigidbody.h"
#include "interaction/DynamicObject.h"
#include "interaction/ExamineItem.h"
#include "interaction/ExamineManager.h"
#include "player/functions/PlayerFunctions.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Handles three kinds of objects and the lean by placing the player at measured spots, aiming, and
// pressing keys through the simulated input. SetUp caches the examine and drag components, whose
// ray results and held flags tell the tests whether an aim or a grab worked. Most expected
// distances and bounds come from the object's position recorded before it is touched, or from the
// level's room coordinates, so moving a wall or desk means changing the numbers here.
class SchoolHandling : public contenttest::SchoolLevel {
 protected:
  void SetUp() override {
    SchoolLevel::SetUp();
    examine = game->FindObjectOfType<ExamineManager>();
    drag = game->FindObjectOfType<DragRigidbody>();
    ASSERT_TRUE(examine && drag) << "the player's camera carries no examine or drag code";
  }
  // Returns the first direct child of "Places" that has both the name and the tag, or null, which
  // callers must check.
  GameObject* Named(const std::string& name, const std::string& tag) {
    for (engine::Transform* thing : game->Find("Places")->transform()->children()) {
      if (thing->gameObject()->name() == name && thing->gameObject()->CompareTag(tag)) return thing->gameObject();
    }
    return nullptr;
  }

  ExamineManager* examine = nullptr;
  DragRigidbody* drag = nullptr;
};

TEST_F(SchoolHandling, TheNoteOnTheStaffDeskIsReadInFrontOfTheEyeAndPutBackWhereItLay) {
  GameObject* note = Named("Note", "Paper");
  ASSERT_NE(note, nullptr) << "the staff room desk has no note";
  const Vector3 lay = note->transform()->position();
  // The feet go on the floor 1.1 units to the +x side of the note, and the view turns down onto
  // it.
  AimFrom({lay.x + 1.1f, 0.0f, lay.z}, lay);
  ASSERT_EQ(examine->objectRaycast.get(), note) << "the crosshair does not find the note";
  EXPECT_EQ(m->KeyboardButton1->transform()->GetChild(2)->gameObject()->GetComponent<engine::Text>()->text, "检查");
  Tap("F");
  game->RunSeconds(0.6f);
  ASSERT_TRUE(examine->isObjectHeld);
  // On the desk the note is about 1.1 units away across the floor alone, so a distance under 0.9
  // shows that it came towards the eye.
  EXPECT_LT(engine::Vec3::Distance(note->transform()->position(), engine::Camera::main(*game)->transform()->position()),
            0.9f);
  // T opens and closes the text while the note stays held; F both takes the note and puts it back,
  // so the text is closed before the second F.
  Tap("T");
  ASSERT_TRUE(m->PaperTextUI->activeInHierarchy());
  EXPECT_EQ(m->PaperReadText->text, note->GetComponent<ExamineItem>()->paperReadText);
  EXPECT_NE(m->PaperReadText->text.find("储藏室"), std::string::npos);
  Tap("T");
  EXPECT_FALSE(m->PaperTextUI->activeInHierarchy());
  Tap("F");
  game->RunSeconds(1.0f);
  EXPECT_FALSE(examine->isObjectHeld);
  EXPECT_LT(engine::Vec3::Distance(note->transform()->position(), lay), 1e-3f) << "the note is back where it lay";
}

TEST_F(SchoolHandling, ABookIsCarriedAcrossItsClassroomAndThrownAndComesToRestInsideIt) {
  GameObject* book = Named("Book", "Grab");
  ASSERT_NE(book, nullptr) << "no book lies on a classroom desk";
  const Vector3 lay = book->transform()->position();
  // The aisle beside the book's desk runs the length of the room.
  constexpr float kAisle = 19.0f;
  AimFrom({kAisle, 0.0f, lay.z - 0.8f}, lay);
  ASSERT_EQ(drag->objectRaycast.get(), book);
  Tap("F");
  ASSERT_TRUE(drag->isObjectHeld);
  // Down the aisle a step at a time, looking ahead, the book carried in front.
  const float from = book->transform()->position().z;
  // About 38 steps of 0.1 units with three frames after each, so the held book can follow; the
  // walk covers some 3.7 units, enough for the 3.0 asked below.
  for (float z = lay.z - 0.8f; z < lay.z + 3.0f; z += 0.1f) {
    contenttest::AimAt(*game, *player, {kAisle, 0.0f, z}, {kAisle, 1.0f, z + 5.0f});
    game->RunFrames(3);
  }
  ASSERT_TRUE(drag->isObjectHeld) << "the book was dropped on the way";
  EXPECT_GT(book->transform()->position().z, from + 3.0f) << "the book stayed behind";
  EXPECT_NEAR(book->transform()->position().x, kAisle, 0.3f);
  hands.Down("G");
  game->Frame();
  hands.Up("G");
  // Four seconds let the throw play out; the position and the near-zero speed are then read
  // together, so a book still flying through the room does not pass.
  game->RunSeconds(4.0f);
  EXPECT_FALSE(drag->isObjectHeld);
  const Vector3 rest = book->transform()->position();
  // B3 spans x 16..24, z 16..28 on the ground floor.
  EXPECT_TRUE(rest.x > 16.0f && rest.x < 24.0f && rest.z > 16.0f && rest.z < 28.0f) << rest.x << ", " << rest.z;
  EXPECT_GT(rest.y, -0.05f);
  EXPECT_LT(engine::Vec3::Magnitude(book->GetComponent<engine::Rigidbody>()->velocity()), 0.05f);
}

TEST_F(SchoolHandling, TheJanitorsValveClosesWithTwoTapsItsTurnTimeApartAndSaysSoOnce) {
  DynamicObject* valve = nullptr;
  for (DynamicObject* dynamic : game->FindObjectsOfType<DynamicObject>()) {
    // Both the type and the way of working must match, as a valve with another interact type would
    // not answer to two taps. With several matches the last one found is used.
    if (dynamic->dynamicType == Type_Dynamic::Valve && dynamic->interactType == Type_Interact::Mouse) valve = dynamic;
  }
  ASSERT_NE(valve, nullptr) << "the school has no valve worked by taps";
  int closed = 0;
  // Counts how often the event fires instead of looking at the valve's state, so a second closing
  // would show up as 2.
  valve->InteractEvent.AddListener([&closed] { ++closed; });
  const Vector3 at = valve->transform()->position();
  AimFrom({at.x - 1.3f, at.y - 1.3f, at.z}, at);
  Tap("InteractBtn");
  ASSERT_TRUE(m->ValveSlider->gameObject()->activeInHierarchy()) << "the first tap shows no valve slider";
  // The wait is read from the valve itself, so the second tap stays one turn time after the first
  // if that value is tuned.
  game->RunSeconds(valve->valveTurnTime);
  Tap("InteractBtn");
  game->RunSeconds(1.0f);
  EXPECT_GE(valve->rotateValue, 1.0f);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(m->ValveSlider->gameObject()->activeInHierarchy());
  // Two more taps repeat the closing sequence on a valve already at its end, and the count must
  // stay at 1.
  Tap("InteractBtn");
  Tap("InteractBtn");
  game->RunSeconds(1.0f);
  EXPECT_EQ(closed, 1) << "a closed valve closes once";
}

TEST_F(SchoolHandling, BesideAHallWallTheLeanGoesOnlyAwayFromIt) {
  engine::Transform* eye = engine::Camera::main(*game)->transform();
  const PlayerFunctions* lean = eye->gameObject()->GetComponent<PlayerFunctions>();
  ASSERT_NE(lean, nullptr);
  // Hall A runs east along z 12..16; facing east, the south wall is on the right.
  AimFrom({5.0f, 0.0f, 12.45f}, {20.0f, 1.8f, 12.45f});
  // The player stands 0.45 units from the wall at z 12. Z leans right, towards positive local x,
  // and Q left; each key is released before the other is pressed, so the two leans are not mixed.
  hands.Down("Z");
  game->RunSeconds(2.0f);
  EXPECT_NEAR(eye->localPosition.x, 0.0f, 0.01f) << "the wall stops a lean to the right";
  hands.Up("Z");
  hands.Down("Q");
  game->RunSeconds(2.0f);
  // The full reach to the left is expected, so the wall on the right must not shorten the lean
  // away from it.
  EXPECT_NEAR(eye->localPosition.x, -lean->LeanPos, 0.01f);
  hands.Up("Q");
  game->RunSeconds(2.0f);
  EXPECT_NEAR(eye->localPosition.x, 0.0f, 0.01f);
}

}  // namespace
