// Broken glass and the stairs, on the real player.
#include "TrapRig.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "interaction/placement/DoorAndKeyManager.h"
#include "kit/BreakableWindow.h"
#include "level/GlassTrap.h"
#include "level/StairDrop.h"
#include "level/StairTrap.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

using namespace leveltest;

namespace {

// Empty slots are skipped, and a single visible shard is enough.
bool ShardsShown(const PlayerController& player) {
  for (const auto& shard : player.feetGlass)
    if (shard && shard->activeSelf()) return true;
  return false;
}

TEST_F(Traps, GlassCutsByPostureSpeedDifficultyAndShoesAndAlertsHerWithinHerHearing) {
  // One row describes how the player treads on the glass and what must follow. herDistance is
  // chosen near the edge of her hearing, so small changes to a range flip the alert.
  struct Case {
    const char* what;
    int posture;
    float speed;
    DifficultyChosen difficulty;
    bool shoes;
    float herDistance;
    float damage;
    bool bleeding, shards, alerted;
  };
  using D = DifficultyChosen;
  // Running needs a speed above 6, so 7 costs 5 health on Normal while exactly 6 costs the walking
  // 3. Barefoot running is heard at 29 but not at 31. With shoes there is no damage, and the noise
  // still carries for running and walking.
  const Case cases[] = {
      {"running barefoot on Normal bleeds", Posture::Standing, 7, D::Normal, false, 29, 5, true, true, true},
      {"running barefoot on Hard does not bleed", Posture::Standing, 7, D::Hard, false, 31, 4, false, true, false},
      {"running at exactly 6 is walking", Posture::Standing, 6, D::Normal, false, 50, 3, false, false, false},
      {"walking barefoot on Normal", Posture::Standing, 4, D::Normal, false, 25, 3, false, false, true},
      {"walking barefoot on Easy", Posture::Standing, 4, D::Easy, false, 25, 2, false, false, true},
      {"crawling cuts as walking, heard within 10 only", Posture::Crawling, 1, D::Normal, false, 11, 3, false, false, false},
      {"crouching on Normal", Posture::Crouching, 2, D::Normal, false, 9, 1, false, false, true},
      {"crouching on Easy cuts nothing but is heard within 10", Posture::Crouching, 2, D::Easy, false, 9, 0, false, false, true},
      {"shoes: running is heard within 40", Posture::Standing, 7, D::Normal, true, 39, 0, false, false, true},
      {"shoes: walking is heard within 20 only", Posture::Standing, 4, D::Normal, true, 21, 0, false, false, false},
      {"shoes: crouching is never heard", Posture::Crouching, 2, D::Normal, true, 1, 0, false, false, false},
  };
  GlassTrap* trap = Volume<GlassTrap>("GlassTrap", {10, 0.25f, 0});
  game->Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts from full health, no bleeding and no visible shards, so the results do not
    // depend on the row before.
    player->hm->Health = 100.0f;
    player->isBleeding = false;
    player->FeetShardsToggle(false);
    player->state = c.posture;
    player->speed = c.speed;
    player->hasShoes = c.shoes;
    data->difficultyChosen = c.difficulty;
    her->distance = c.herDistance;
    her->alerts = 0;
    // The count of sounds grows over the whole test, so each row compares against the count just
    // before its step.
    const int crunches = TimesPlayed("glass_step");
    // Step is called directly, so the player need not stand in the volume and posture and speed
    // stay as the row set them.
    trap->Step(*player, false);
    EXPECT_FLOAT_EQ(Health(), 100.0f - c.damage);
    EXPECT_EQ(player->isBleeding, c.bleeding);
    EXPECT_EQ(ShardsShown(*player), c.shards);
    EXPECT_EQ(her->alerts, c.alerted ? 1 : 0);
    EXPECT_EQ(TimesPlayed("glass_step"), crunches + 1) << "every step crunches";
    player->GetsCured();
    // Waits out the bleeding after the cure, so a wound from one row cannot carry over into the
    // next.
    game->RunSeconds(PlayerController::kBleedingSeconds + 0.1f);  // the bleeding runs out
  }
}

TEST_F(Traps, CrossingGlassBarefootCutsOnTheWayInAndOutAndLeavesOneSplat) {
  GlassTrap* trap = Volume<GlassTrap>("GlassTrap", {10, 0.25f, 0});
  engine::GameObject* splat = game->CreateGameObject("Splat", trap->transform());
  trap->bloodObj = splat;
  trap->meshFilter = splat->AddComponent<engine::MeshRenderer>();
  // With one mesh to choose from, the expected splat shape is known whatever way it is picked.
  trap->mesh = {std::make_shared<const engine::Mesh>(engine::BuildPrimitiveMesh(engine::PrimitiveType::Cylinder, 7))};
  splat->SetActive(false);
  game->Frame();
  // Fast enough to count as running, so each crossing of the edge costs 5: 100 to 95 on the way
  // in, 90 on the way out.
  player->speed = 7.0f;
  trap->OnTriggerEnter(Capsule());
  EXPECT_FLOAT_EQ(Health(), 95.0f);
  EXPECT_FALSE(splat->activeSelf()) << "the splat waits for the way out";
  trap->OnTriggerExit(Capsule());
  EXPECT_FLOAT_EQ(Health(), 90.0f);
  EXPECT_TRUE(splat->activeSelf());
  EXPECT_EQ(trap->meshFilter->mesh, trap->mesh.front());
  EXPECT_TRUE(player->isBleeding);
  EXPECT_EQ(player->bleedingStack, 2) << "the second cut deepens the bleeding";
  // Hidden again by hand, so that a second showing on the next exit would be noticed.
  splat->SetActive(false);
  trap->OnTriggerExit(Capsule());
  EXPECT_FALSE(splat->activeSelf()) << "shown once only";
  // The earlier crossings may have alerted her, so the count is cleared before the crate touches
  // the glass.
  her->alerts = 0;
  trap->OnTriggerEnter(*game->CreateGameObject("crate")->AddComponent<engine::BoxCollider>());
  EXPECT_EQ(her->alerts, 0) << "only the player treads on it";
}

TEST_F(Traps, ABrokenPaneLeavesTheGlassTrapBesideItsDoorHalfASecondLater) {
  auto* placement = game->CreateGameObject("DoorAndKeyManager")->AddComponent<DoorAndKeyManager>();
  placement->glassTrapPrefab = engine::Prefab("GlassTrap", [](engine::Scene& scene) {
    engine::GameObject* trap = scene.CreateGameObject("GlassTrap");
    trap->AddComponent<GlassTrap>();
    return trap;
  });
  engine::GameObject* room = game->CreateGameObject("A1");
  room->transform()->setPosition({5, 0, 5});
  auto* aiRoom = room->AddComponent<AIRoom>();
  aiRoom->roomType = RoomType::ClassRoom;
  engine::GameObject* door = game->CreateGameObject("door A1 0", room->transform());
  door->transform()->localPosition = {1, 0, 2};
  auto* marker = door->AddComponent<AIInteractibleObject>();
  marker->room = aiRoom;
  // The marker needs both its room and its window: breaking goes through the window, and the
  // shards are placed in the room.
  marker->glassWindow = game->CreateGameObject("Glass", door->transform())->AddComponent<kit::BreakableWindow>();
  game->Frame();

  marker->BreakGlassWindow();
  // The checks at 0.45 and 0.55 seconds bracket the half-second delay.
  game->RunSeconds(0.45f);
  EXPECT_EQ(game->FindObjectOfType<GlassTrap>(), nullptr);
  game->RunSeconds(0.1f);
  GlassTrap* shards = game->FindObjectOfType<GlassTrap>();
  ASSERT_NE(shards, nullptr);
  // The shards hang from the room and not the door, so their position is in room space: the door's
  // x of 1, plus 1, plus 0.8 gives 2.8, with z kept at 2.
  EXPECT_EQ(shards->transform()->parent(), room->transform());
  // A closed classroom door keeps them 0.8 farther along.
  EXPECT_EQ(shards->transform()->localPosition, engine::Vector3(1 + 1.0f + 0.8f, 0, 2));
  EXPECT_FLOAT_EQ(shards->transform()->localScale.x, 0.8f);
}

TEST_F(Traps, TheStairTopMarksWhereSheMayPushAndTheFootSlowsAPushedPlayerOncePerPush) {
  StairTrap* top = Volume<StairTrap>("StairTrap", {0, 4, 0});
  engine::GameObject* point = game->CreateGameObject("push point");
  point->transform()->setPosition({1, 4, 0});
  top->pointsForKuruneToBe.emplace_back(point->transform());
  StairDrop* foot = Volume<StairDrop>("StairDrop", {0, 0, 5});
  game->Frame();

  // She is already 1.5 from the push point here, so the refusal below comes from the player not
  // standing at the stair top.
  her->transform()->setPosition({2.5f, 4, 0});
  EXPECT_FALSE(player->IsKuruneInPushStairRange()) << "off the stairs there is no push";
  top->OnTriggerEnter(Capsule());
  EXPECT_TRUE(player->canDropFromStairs);
  EXPECT_EQ(player->currentStairTrap.get(), top);
  EXPECT_TRUE(player->IsKuruneInPushStairRange()) << "1.5 from a push point";
  her->transform()->setPosition({3.1f, 4, 0});
  EXPECT_FALSE(player->IsKuruneInPushStairRange()) << "2.1 is too far";
  // Leaving must clear the trap reference along with the flag, so that no push can use stairs the
  // player has left.
  top->OnTriggerExit(Capsule());
  EXPECT_FALSE(player->canDropFromStairs);
  EXPECT_EQ(player->currentStairTrap.get(), nullptr);
  EXPECT_FALSE(player->IsKuruneInPushStairRange());

  foot->OnTriggerEnter(Capsule());
  EXPECT_EQ(player->timeUntilSlowDown, 0.0f) << "walking down on foot is nothing";
  EXPECT_NE(Hint(), StairDrop::kSlowedHint);
  // Set by hand in place of a real push. The foot of the stairs uses the flag up, which is what
  // limits the slowdown to once per push.
  player->pushedDownFromStairs = true;
  foot->OnTriggerEnter(Capsule());
  EXPECT_FALSE(player->pushedDownFromStairs);
  EXPECT_FLOAT_EQ(player->timeUntilSlowDown, 12.0f);
  EXPECT_EQ(Hint(), StairDrop::kSlowedHint);
  // The old hint is wiped so that a repeat would show; left in place, it would hide whether the
  // third entry wrote it again.
  m->HintText->text.clear();
  foot->OnTriggerEnter(Capsule());
  EXPECT_TRUE(Hint().empty()) << "once per push";
}

}  // namespace
