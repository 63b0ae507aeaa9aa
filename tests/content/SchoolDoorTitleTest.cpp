// The school's doors name what using them would do beside the use prompt: the
// staff room's door, unlocked, reads "Open Door" and, once open, "Close Door".
#include <gtest/gtest.h>

#include "SchoolLevel.h"
#include "engine/ui/Text.h"
#include "interaction/DynamicNode.h"
#include "interaction/DynamicObject.h"
#include "interaction/InteractManager.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

using engine::Vector3;

namespace {

class SchoolDoorTitle : public contenttest::SchoolLevel {
 protected:
  std::string Title() const {
    return m->InteractInfoUI->activeInHierarchy() ? m->InteractInfoUI->GetComponent<engine::Text>()->text : "";
  }
};

TEST_F(SchoolDoorTitle, TheStaffRoomDoorReadsOpenDoorThenCloseDoor) {
  AIRoom* staff = nullptr;
  for (AIRoom* room : game->FindObjectsOfType<AIRoom>())
    if (room->roomType == RoomType::StaffRoom) staff = room;
  ASSERT_TRUE(staff && !staff->door.empty());
  DynamicObject& door = *staff->door.front()->dynamicObj;
  door.UnlockDoor();
  // The use node on the room's side of the leaf: the one nearer the chair.
  const Vector3 feet{52.0f, 0.0f, 10.0f};
  const DynamicNode* inside = nullptr;
  for (const DynamicNode* node : game->FindObjectsOfType<DynamicNode>()) {
    if (node->door.get() != &door) continue;
    if (!inside || engine::Vec3::Distance(node->transform()->position(), feet) <
                       engine::Vec3::Distance(inside->transform()->position(), feet))
      inside = node;
  }
  ASSERT_NE(inside, nullptr);
  AimFrom(feet, inside->transform()->position());
  EXPECT_EQ(Title(), "Open Door");
  Tap(InteractManager::kInteractButton);
  game->RunSeconds(1.2f);
  ASSERT_TRUE(door.isOpened);
  AimFrom(feet, inside->transform()->position());
  EXPECT_EQ(Title(), "Close Door");
}

}  // namespace
