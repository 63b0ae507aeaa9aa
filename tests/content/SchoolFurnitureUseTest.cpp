// The school's lockers and desk drawers answer the player's interaction ray as
// its doors do: aimed at, they show the use prompt, and the use button opens
// them and, aimed at again, closes them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "SchoolLevel.h"
#include "content/School.h"
#include "engine/render/Camera.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "game/UIFader.h"
#include "game/VELK_GameManager.h"
#include "interaction/DynamicObject.h"
#include "interaction/InteractManager.h"
#include "player/camera/MouseLook.h"
#include "yandere/markup/AIInteractibleObject.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class SchoolFurniture : public contenttest::SchoolLevel {
 protected:
  void SetUp() override {
    SchoolLevel::SetUp();
    ray = game->FindObjectOfType<InteractManager>();
    ASSERT_NE(ray, nullptr);
  }

  /// Aims at `target` from `feet`, sees the use prompt for `object`, and taps the use button.
  void UseFrom(const Vector3& feet, const Vector3& target, const DynamicObject& object) {
    AimFrom(feet, target);
    ASSERT_TRUE(ray->RaycastObject) << "the ray at " << object.name() << " finds nothing to use";
    EXPECT_EQ(ray->dynamic.get(), &object) << "the ray finds " << ray->RaycastObject->name();
    ASSERT_TRUE(m->InteractUI->activeInHierarchy()) << "aiming at " << object.name() << " shows no use prompt";
    GameObject* row = m->KeyboardButton1.get();
    EXPECT_EQ(row->transform()->GetChild(2)->gameObject()->GetComponent<engine::Text>()->text, "使用");
    Tap(InteractManager::kInteractButton);
    game->RunSeconds(1.2f);  // the clip plays out
  }

  InteractManager* ray = nullptr;
};

TEST_F(SchoolFurniture, ALockerDoorShowsTheUsePromptAndTheUseButtonOpensAndClosesIt) {
  AIInteractibleObject* locker = nullptr;
  for (AIInteractibleObject* marker : game->FindObjectsOfType<AIInteractibleObject>()) {
    if (marker->isLocker) locker = marker;
  }
  ASSERT_NE(locker, nullptr) << "the school has no locker";
  ASSERT_EQ(locker->name(), "locker");
  DynamicObject& door = *locker->dynamicObj;
  ASSERT_FALSE(door.isOpened);
  engine::Transform* leaf = door.transform()->Find("Hinge")->Find("locker");
  ASSERT_NE(leaf, nullptr);

  const Vector3 front = door.transform()->forward();
  const Vector3 feet = door.transform()->position() + front * 1.1f;
  UseFrom(feet, leaf->position(), door);
  EXPECT_TRUE(door.isOpened) << "the use button at the locker did not open it";

  // Swung open, the leaf stands beside the cabinet; aimed at there, it closes.
  UseFrom(feet, leaf->position(), door);
  EXPECT_FALSE(door.isOpened) << "the use button at the open locker did not close it";
}

TEST_F(SchoolFurniture, ADrawerShowsTheUsePromptAndTheUseButtonPullsItOutAndPushesItBack) {
  GameObject* drawerObject = game->Find("draws");
  ASSERT_NE(drawerObject, nullptr) << "the school has no drawer";
  auto* drawer = drawerObject->GetComponent<DynamicObject>();
  ASSERT_NE(drawer, nullptr);
  ASSERT_FALSE(drawer->isOpened);
  engine::Transform* cabinet = drawerObject->transform()->parent();
  const Vector3 closedAt = drawerObject->transform()->position();

  // Far enough back that the view need not tilt past its limit to see the open drawer.
  const Vector3 feet = cabinet->position() + cabinet->forward() * 1.6f;
  UseFrom(feet, closedAt, *drawer);
  EXPECT_TRUE(drawer->isOpened) << "the use button at the drawer did not open it";
  EXPECT_GT(engine::Vec3::Distance(drawerObject->transform()->position(), closedAt), 0.3f) << "the drawer did not slide out";

  UseFrom(feet, drawerObject->transform()->position(), *drawer);
  EXPECT_FALSE(drawer->isOpened) << "the use button at the open drawer did not close it";
  EXPECT_LT(engine::Vec3::Distance(drawerObject->transform()->position(), closedAt), 0.01f);
}

}  // namespace
