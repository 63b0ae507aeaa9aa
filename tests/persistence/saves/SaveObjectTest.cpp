/*
 * Checks that what each kind of saved object writes is put back on a freshly built copy in a
 * second run. Most kinds are rows of a table that one routine takes through build, change, save,
 * restart, load and check. The door and the autosave volume have tests of their own, because they
 * need time to pass or a trigger to be entered. Since the level is built anew before loading, a
 * value set only by the change step can reach the check only through the save file.
 */
#include <gtest/gtest.h>

#include "SaveRig.h"
#include "SaveStandIns.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "interaction/InventoryItem.h"
#include "persistence/saves/Autosave.h"

namespace savetest {
namespace {

// Each case builds the same objects in both runs, changes them before the
// save, and checks them after the load.
struct RoundTrip {
  const char* name;
  // Runs once in each run and must make the same objects and unique names both times, since
  // entries are matched to objects by name.
  std::function<void(engine::Engine&, engine::GameObject*)> build;
  // May be left empty when the object is to be saved just as it was built.
  std::function<void(engine::GameObject*)> change;
  std::function<void(engine::GameObject*)> check;
};

class SaveObjectTest : public SaveLevel {
 protected:
  // Takes one case through both runs. The builder captures object by reference, so the second
  // build replaces the pointer from the first engine and the check sees the loaded object.
  void Run(const RoundTrip& c) {
    SCOPED_TRACE(c.name);
    engine::GameObject* object = nullptr;
    auto objects = [&] {
      object = Object("Thing");
      c.build(*game, object);
    };
    BuildSaveLevel(objects);
    // Comes after the build has run its frames, so the change is made to an object that has
    // already started.
    if (c.change) c.change(object);
    SaveNow();
    NewRun();
    AskToLoad("Save0.sav");
    BuildSaveLevel(objects);
    c.check(object);
    NewRun();
    // With the folder gone, the next case's save is numbered 0 again, which is the name this
    // routine asks for.
    std::filesystem::remove_all(SavesFolder());
  }
};

// Takes the engine only so that the builders can pass on both of their arguments. The name is
// fixed, so a case with a second saved object has to name that one itself.
SaveObject* MarkAs(engine::Engine&, engine::GameObject* object, SaveType type) {
  auto* saved = object->AddComponent<SaveObject>();
  saved->saveType = type;
  saved->uniqueName = "thing";
  return saved;
}

void WithRendererAndCollider(engine::GameObject* object) {
  object->AddComponent<engine::MeshRenderer>();
  object->AddComponent<engine::BoxCollider>();
}

// Needs the component to be there; the pointer is not checked.
bool RendererOn(engine::GameObject* object) { return object->GetComponent<engine::MeshRenderer>()->enabled(); }
bool ColliderOn(engine::GameObject* object) { return object->GetComponent<engine::BoxCollider>()->enabled(); }

TEST_F(SaveObjectTest, EachSaveTypeRestoresWhatItSaved) {
  const std::vector<RoundTrip> cases = {
      {"renderer saved enabled stays as the level made it",
       [](engine::Engine& l, engine::GameObject* o) {
         WithRendererAndCollider(o);
         MarkAs(l, o, SaveType::RendererActive);
       },
       {},
       [](engine::GameObject* o) {
         EXPECT_TRUE(RendererOn(o));
         EXPECT_TRUE(ColliderOn(o));
       }},
      {"renderer saved disabled loses renderer and collider",
       [](engine::Engine& l, engine::GameObject* o) {
         WithRendererAndCollider(o);
         MarkAs(l, o, SaveType::RendererActive);
       },
       [](engine::GameObject* o) { o->GetComponent<engine::MeshRenderer>()->setEnabled(false); },
       [](engine::GameObject* o) {
         // The change touched only the renderer, so a collider that is off shows that the load
         // switched it off as well.
         EXPECT_FALSE(RendererOn(o));
         EXPECT_FALSE(ColliderOn(o));
       }},
      {"an inventory item hides through its own disable",
       [](engine::Engine& l, engine::GameObject* o) {
         WithRendererAndCollider(o);
         // The child is there for the check, which looks at whether the children are hidden too.
         l.CreateGameObject("Label", o->transform());
         o->AddComponent<InventoryItem>();
         // Saved as a Transform, so the hiding does not depend on the RendererActive type.
         MarkAs(l, o, SaveType::Transform);
       },
       [](engine::GameObject* o) { o->GetComponent<engine::MeshRenderer>()->setEnabled(false); },
       [](engine::GameObject* o) {
         EXPECT_FALSE(RendererOn(o));
         EXPECT_FALSE(o->transform()->GetChild(0)->gameObject()->activeSelf());  // its own disable hides the children too
       }},
      {"a transform comes back to its place and turn",
       [](engine::Engine& l, engine::GameObject* o) { MarkAs(l, o, SaveType::Transform); },
       [](engine::GameObject* o) { o->transform()->SetPositionAndRotation({2, 3, 4}, engine::Quat::Euler({0, 90, 0})); },
       [](engine::GameObject* o) {
         // Compared with a little slack, as the turn passes through a quaternion and the values
         // through text.
         EXPECT_NEAR(glm::distance(o->transform()->position(), engine::Vector3(2, 3, 4)), 0.0f, 1e-5f);
         EXPECT_NEAR(o->transform()->eulerAngles().y, 90.0f, 0.01f);
       }},
      {"an object saved inactive is inactive",
       [](engine::Engine& l, engine::GameObject* o) { MarkAs(l, o, SaveType::ObjectActive); },
       [](engine::GameObject* o) { o->SetActive(false); },
       [](engine::GameObject* o) { EXPECT_FALSE(o->activeSelf()); }},
      {"a drawer keeps its height and takes its x and z",
       [](engine::Engine& l, engine::GameObject* o) {
         engine::GameObject* drawer = l.CreateGameObject("draws", o->transform());
         drawer->transform()->setPosition({0, 0.7f, 0});
         drawer->AddComponent<DynamicObject>()->dynamicType = Type_Dynamic::Drawer;
         MarkAs(l, o, SaveType::Drawer);
       },
       [](engine::GameObject* o) {
         // The height is moved to 5.0 as well, but the check expects (1.0, 0.7, 0.4): x and z from
         // the save, y from the level.
         o->transform()->GetChild(0)->setPosition({1.0f, 5.0f, 0.4f});
         auto* drawer = o->transform()->GetChild(0)->gameObject()->GetComponent<DynamicObject>();
         drawer->useType = Type_Use::Locked;
         drawer->isLocked = true;
       },
       [](engine::GameObject* o) {
         engine::Transform* drawer = o->transform()->GetChild(0);
         EXPECT_NEAR(glm::distance(drawer->position(), engine::Vector3(1.0f, 0.7f, 0.4f)), 0.0f, 1e-5f);
         EXPECT_EQ(drawer->gameObject()->GetComponent<DynamicObject>()->useType, Type_Use::Locked);
         EXPECT_TRUE(drawer->gameObject()->GetComponent<DynamicObject>()->isLocked);
       }},
      {"marked fields of each kind",
       [](engine::Engine& l, engine::GameObject* o) {
         o->AddComponent<MarkedFields>();
         MarkAs(l, o, SaveType::AttributeSave);
       },
       [](engine::GameObject* o) {
         auto* fields = o->GetComponent<MarkedFields>();
         fields->tint = {0.0f, 1.0f, 0.2f, 0.5f};
         fields->key = engine::KeyCode::Mouse1;
         // Negative, so that a lost sign would show.
         fields->count = -7;
         fields->spot = {-1.5f, 0.25f, 8.0f};
       },
       [](engine::GameObject* o) {
         auto* fields = o->GetComponent<MarkedFields>();
         // Colour channels are allowed 0.01 of error, while the key, the count and the vector must
         // come back exactly.
         EXPECT_NEAR(fields->tint.g, 1.0f, 0.01f);
         EXPECT_NEAR(fields->tint.b, 0.2f, 0.01f);
         EXPECT_NEAR(fields->tint.a, 0.5f, 0.01f);
         EXPECT_EQ(fields->key, engine::KeyCode::Mouse1);
         EXPECT_EQ(fields->count, -7);
         EXPECT_EQ(fields->spot, engine::Vector3(-1.5f, 0.25f, 8.0f));
       }},
      {"a lever that moves the other way turns back about its x axis",
       [](engine::Engine& l, engine::GameObject* o) {
         auto* lever = o->AddComponent<DynamicObject>();
         lever->dynamicType = Type_Dynamic::Lever;
         lever->interactType = Type_Interact::Mouse;
         lever->reverseMove = true;
         // disableLoad is set on the saved object and is expected on the lever as loadDisabled
         // after the load.
         MarkAs(l, o, SaveType::Lever)->disableLoad = true;
       },
       [](engine::GameObject* o) {
         o->transform()->setLocalEulerAngles({40.0f, 0.0f, 0.0f});
         o->GetComponent<DynamicObject>()->isUp = true;
       },
       [](engine::GameObject* o) {
         EXPECT_NEAR(o->transform()->localEulerAngles().x, 40.0f, 0.01f);
         // The 40 degrees must return about x; y staying at 0 shows that the turn was not put on
         // another axis.
         EXPECT_NEAR(o->transform()->localEulerAngles().y, 0.0f, 0.01f);
         EXPECT_TRUE(o->GetComponent<DynamicObject>()->isUp);
         EXPECT_TRUE(o->GetComponent<DynamicObject>()->loadDisabled);
       }},
      {"the keypad, a lamp and an examined object",
       [](engine::Engine& l, engine::GameObject* o) {
         o->AddComponent<StandInKeypad>();
         MarkAs(l, o, SaveType::Keypad);
         engine::GameObject* lamp = l.CreateGameObject("Lamp", o->transform());
         lamp->AddComponent<StandInLamp>();
         lamp->AddComponent<StandInExaminable>();
         lamp->AddComponent<SaveObject>()->saveType = SaveType::Light;
         // Parent and child are both saved in this case, so the lamp needs a name other than
         // "thing" to keep its own entry.
         lamp->GetComponent<SaveObject>()->uniqueName = "lamp";
       },
       [](engine::GameObject* o) {
         o->GetComponent<StandInKeypad>()->granted = true;
         o->transform()->GetChild(0)->gameObject()->GetComponent<StandInLamp>()->on = true;
         o->transform()->GetChild(0)->gameObject()->GetComponent<StandInExaminable>()->examined = true;
       },
       [](engine::GameObject* o) {
         // Counts calls as well as state: the load must grant access exactly once, and the lamp
         // below must be loaded exactly once.
         EXPECT_EQ(o->GetComponent<StandInKeypad>()->grants, 1);
         engine::GameObject* lamp = o->transform()->GetChild(0)->gameObject();
         EXPECT_TRUE(lamp->GetComponent<StandInLamp>()->on);
         EXPECT_EQ(lamp->GetComponent<StandInLamp>()->loads, 1);
         EXPECT_TRUE(lamp->GetComponent<StandInExaminable>()->examined);
       }},
  };
  for (const RoundTrip& c : cases) Run(c);
}

TEST_F(SaveObjectTest, ADoorSavedOpenStandsOpenWithoutPlayingItsClipOrSound) {
  // Declared outside the builder so that the second build replaces the pointer from the first
  // engine.
  DynamicObject* door = nullptr;
  auto objects = [&] {
    door = MakeDoor("door A1 0", {0, 0, 0});
    Mark(door->gameObject(), SaveType::Door, "door A1 0");
  };
  BuildSaveLevel(objects);
  door->UseObject(false);
  // Gives the opening clip time to finish, so that the save is made of a door at rest.
  game->RunSeconds(1.0f);
  ASSERT_TRUE(door->isOpened);
  SaveNow();

  NewRun();
  AskToLoad("Save0.sav");
  BuildSaveLevel(objects);
  EXPECT_TRUE(door->isOpened);
  // Checked straight after the load, before any further time runs: the door must already stand at
  // 90 degrees and not be on its way there.
  EXPECT_NEAR(door->transform()->localEulerAngles().y, 90.0f, 0.01f);
  EXPECT_FALSE(door->m_Animation->isPlaying());
  EXPECT_EQ(TimesPlayed("open"), 0);
  // Another second shows that nothing moves the door once the load is over.
  game->RunSeconds(1.0f);
  EXPECT_NEAR(door->transform()->localEulerAngles().y, 90.0f, 0.01f);
}

TEST_F(SaveObjectTest, AnAutosaveVolumeSavesOnceAndStaysQuietAfterALoadOfItsSave) {
  Autosave* volume = nullptr;
  engine::BoxCollider* player = nullptr;
  auto objects = [&] {
    engine::GameObject* object = Object("Autosave hall");
    volume = object->AddComponent<Autosave>();
    Mark(object, SaveType::AttributeSave, "autosave hall");
    engine::GameObject* body = Object("PlayerBody");
    body->setTag("Player");
    player = body->AddComponent<engine::BoxCollider>();
  };
  BuildSaveLevel(objects);
  // The trigger is called by hand, so the test does not depend on the physics finding an overlap.
  volume->OnTriggerEnter(*player);
  game->Frame();
  // Entering again in the same run must not save; a second save would have appeared as Save1.sav.
  volume->OnTriggerEnter(*player);
  game->Frame();
  Corvane::FileWriteQueue::DrainAll();
  game->Frame();
  EXPECT_TRUE(std::filesystem::exists(SavesFolder() + "Save0.sav"));
  EXPECT_FALSE(std::filesystem::exists(SavesFolder() + "Save1.sav"));
  // The volume's own save already records it as played. Otherwise loading that save would let it
  // fire again at once.
  EXPECT_EQ(SaveTree("Save0.sav")["autosave hall"]["isPlayed"], true);

  NewRun();
  AskToLoad("Save0.sav");
  BuildSaveLevel(objects);
  EXPECT_TRUE(volume->isPlayed);
  volume->OnTriggerEnter(*player);
  game->Frame();
  Corvane::FileWriteQueue::DrainAll();
  // Save0.sav is still there from the first run, so a new save would have taken the name
  // Save1.sav.
  EXPECT_FALSE(std::filesystem::exists(SavesFolder() + "Save1.sav"));
}

}  // namespace
}  // namespace savetest
