// Pictures of the school's traps, drawn in a window under a private Xvfb with
// Kurune still and the power on: the shards a broken pane left at A1's door
// with the splat of a bare foot, and the body fallen out of its locker.
// Pictures go to the test's temporary folder; set KURUNE_SCREENSHOT_DIR to keep
// them (docs/screenshots/traps-*.png came from there).
#include <gtest/gtest.h>

#include <string>

#include "../../content/AimAt.h"
#include "../../content/SchoolOpening.h"
#include "../../engine/core/TempFolder.h"
#include "WindowedLevel.h"
#include "content/School.h"
#include "engine/nav/NavMeshAgent.h"
#include "interaction/DynamicObject.h"
#include "level/ApplyForce.h"
#include "level/Electricity.h"
#include "level/GlassTrap.h"
#include "level/LightSwitch.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereController.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/AIRoomManager.h"
#include "yandere/markup/DeadBody.h"

namespace {

using engine::Vector3;

class TrapsPictures : public apptest::WindowedLevel {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;

  void SetUp() override {
    OpenLevel(content::kSchoolScene, kWidth, kHeight);
    if (!engine_) return;
    player_ = engine_->Find("FPSPLAYER");
    her_ = engine_->FindObjectOfType<YandereController>();
    ASSERT_TRUE(player_ && her_);
    schooltest::SkipOpening(*engine_);
    her_->isActive = false;
    her_->playerAgent->Warp({32.0f, 4.0f, 22.0f});  // upstairs, out of the pictures
    Step(10);
    engine_->FindObjectOfType<Electricity>()->SwitcherUp();
    Step(5);
  }

  /// The middle of the picture differs from the same view before.
  void ExpectChanged(const app::Picture& before, const app::Picture& after) {
    const apptest::Region middle{kWidth / 4, kHeight / 4, kWidth / 2, kHeight / 2};
    EXPECT_GT(apptest::DifferingPixels(before, after, middle), 500);
  }

  enginetest::TempFolder folder_;
  engine::GameObject* player_ = nullptr;
  YandereController* her_ = nullptr;
};

TEST_F(TrapsPictures, ShardsAndABloodSplatLieAtA1sDoorAfterItsPaneBreaks) {
  auto* door = engine_->Find("door A1 0")->GetComponent<AIInteractibleObject>();
  ASSERT_TRUE(door);
  const Vector3 at = door->transform()->position();
  ASSERT_TRUE(contenttest::AimAt(*engine_, *player_, {at.x + 4.5f, 0.0f, 14.6f}, {at.x + 1.6f, 0.0f, 12.6f}));
  Step(5);
  const app::Picture whole = Draw();
  door->BreakGlassWindow();
  Step(40);
  auto* glass = engine_->FindObjectOfType<GlassTrap>();
  ASSERT_NE(glass, nullptr);
  glass->Step(*player_->GetComponent<PlayerController>(), true);  // a bare foot stepped out of it
  Step(3);
  const app::Picture broken = Draw();
  apptest::KeepPicture(folder_.path(), broken, "traps-glass-splat.png");
  ExpectChanged(whole, broken);
}

TEST_F(TrapsPictures, TheBodyLiesWhereItFellOutOfItsLocker) {
  auto* figure = engine_->FindObjectOfType<DeadBody>(true);
  ASSERT_NE(figure, nullptr);
  auto* force = dynamic_cast<ApplyForce*>(figure->bodyForce.get());
  ASSERT_TRUE(force && force->locker);
  DynamicObject* locker = force->locker.get();
  const engine::Transform* cabinet = figure->transform()->parent();
  // Its room lit as if the player had come in from the hall, with its lamps on.
  const AIRoom* room = cabinet->parent()->gameObject()->GetComponent<AIRoom>();
  ASSERT_NE(room, nullptr);
  AIRoomManager& rooms = *AIRoomManager::instance;
  for (size_t set = 0; set < rooms.roomsSets.size(); ++set)
    for (int index : rooms.roomsSets[set].roomsIndexs)
      if (rooms.lightControlRooms[static_cast<size_t>(index)].get() == room) rooms.SwitchSets(static_cast<int>(set));
  if (room->lightSwitch) {
    auto* lamps = room->lightSwitch->GetComponent<LightSwitch>();
    if (lamps && !lamps->isOn) lamps->UseObject();
  }
  const Vector3 front = cabinet->position() + cabinet->forward() * 3.0f;
  ASSERT_TRUE(contenttest::AimAt(*engine_, *player_, {front.x, cabinet->position().y, front.z},
                                 cabinet->position() + cabinet->forward() * 1.2f));
  Step(5);
  const app::Picture shut = Draw();
  locker->useType = Type_Use::Normal;
  locker->UseObject(false);
  Step(200);
  const app::Picture fallen = Draw();
  apptest::KeepPicture(folder_.path(), fallen, "traps-body-fallen.png");
  ExpectChanged(shut, fallen);
}

}  // namespace
