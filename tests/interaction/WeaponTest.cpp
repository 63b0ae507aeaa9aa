// The weapon in hand: the magazine and the spare cartridges in the inventory,
// the trigger in every fire mode, the marks shots leave, aiming and the scope,
// the fire-mode switch and the item switcher's messages. The weapon is hand
// object 3 of the switcher, in front of a wall 5 units along the view.
#include <gtest/gtest.h>

#include <algorithm>

#include "HandLightRig.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/BulletHole.h"
#include "interaction/WeaponController.h"

namespace interactiontest {
namespace {

// Tests the weapon by playing it: taps and held buttons go in through the simulated input, and the
// results are read from the weapon's fields, the inventory, the HUD, the sounds played and the
// marks left in the scene. SetUp builds the level, the switcher, the weapon and the wall, then
// runs a frame. Most tests then call TakeOut, which fills the inventory and waits out the draw,
// and fire with Pull. The inventory entry of the weapon doubles as its magazine, so the two counts
// are compared throughout. Waits are chosen against the clip lengths and fire rates set here, so
// changing one of those can invalidate a test's timing.
constexpr int kPistolItem = 29, kCartridgeItem = 30;
constexpr float kDrawSeconds = 0.3f, kWeaponReloadSeconds = 1.0f;
constexpr const char* kShot = "shot", *kDryClick = "dry_click";

/// Counts the damage that reaches it.
struct DamageTaker : engine::Component {
  // Hits are counted apart from the amount, so damage delivered twice can be told from one larger
  // blow.
  int taken = 0, hits = 0;
  void ApplyDamage(int amount) {
    taken += amount;
    ++hits;
  }
  engine::MessageTable Messages() const override {
    // Static, so the table is built once and outlives the call that returns it.
    static const engine::MessageEntry table[] = {
        engine::Message<&DamageTaker::ApplyDamage>(WeaponController::kDamageMessage)};
    return table;
  }
};

/// The level's surface label, as the level's floor and furniture markers give it.
struct StandInSurfaceTag : SurfaceTagRole {
  std::string Tag;
  const std::string& SurfaceTag() const override { return Tag; }
};

engine::Prefab MarkTemplate(const std::string& name) {
  // The name is captured by value because the builder may run long after the caller's string is
  // gone. Marks built here carry that name, and the tests count and find them by it.
  return engine::Prefab(name, [name](engine::Scene& scene) {
    engine::GameObject* mark = scene.CreateGameObject(name);
    mark->AddComponent<engine::MeshRenderer>();
    mark->AddComponent<BulletHole>()->BulletHoles = {std::make_shared<engine::Material>(name + " A"),
                                                     std::make_shared<engine::Material>(name + " B")};
    return mark;
  });
}

class Weapon : public HandLightLevel {
 protected:
  void SetUp() override {
    HandLightLevel::SetUp();
    game->System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
    // Tests tap the physical keys, so "R" and "Mouse0" must match the bindings here. Aiming and
    // the mode switch are driven by Mouse1 and M, which have no entry in this table.
    auto table = playertest::Table({{"Use", engine::KeyCode::E},
                                    {"Inventory", engine::KeyCode::Tab},
                                    {"Flashlight", engine::KeyCode::L},
                                    {"Fire", engine::KeyCode::Mouse0},
                                    {"Reload", engine::KeyCode::R}});
    game->prefabs().Register(DropTemplate("PistolDrop", kPistolItem));
    BuildInteraction(InventoryScriptable::Load(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets" /
                                               InventoryScriptable::kAssetPath),
                     6, std::move(table));
    {
      // The scope closes before the frame below, so the switcher, its slot 3 and the weapon are
      // wired together by the time the game runs.
      engine::Engine::BuildScope scope(*game);
      BuildSwitcher();
      weapon = MakeWeapon(switcher->transform());
      switcher->ItemList[3] = weapon->gameObject();
      // Centred at 5 and 0.2 thick, so shots along the view meet its face at z = 4.9.
      wall = Block("Wall", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 0.2f});
    }
    game->Frame();
  }

  WeaponController* MakeWeapon(engine::Transform* parent) {
    engine::GameObject* pistol = game->CreateGameObject("Pistol", parent);
    Clips(pistol, {HandClip("Draw", kDrawSeconds), HandClip("Hide", kDrawSeconds), HandClip("Fire", 0.1f),
                 HandClip("Reload", kWeaponReloadSeconds), HandClip("SwitchAnim", 0.4f),
                 HandClip("Idle", 2.0f, nullptr, engine::WrapMode::Loop)});
    pistol->AddComponent<engine::AudioSource>();
    auto* gun = pistol->AddComponent<WeaponController>();
    gun->weaponModel = game->CreateGameObject("PistolModel", pistol->transform());
    game->CreateGameObject("Body", gun->weaponModel->transform())->AddComponent<engine::MeshRenderer>();
    auto* flash = game->CreateGameObject(WeaponController::kMuzzleFlashName, gun->weaponModel->transform())
                      ->AddComponent<engine::MeshRenderer>();
    // The flash sits under the model but starts disabled, unlike the body's renderer. The scope
    // test depends on this difference when it checks which renderers come back.
    flash->setEnabled(false);
    gun->muzzleFlash = flash;
    gun->muzzleLight = game->CreateGameObject("MuzzleLight", gun->weaponModel->transform())->AddComponent<engine::Light>();
    gun->muzzleLight->setEnabled(false);
    gun->kickGO = game->CreateGameObject("Kick", pistol->transform())->transform();
    gun->weaponID = kPistolItem;
    gun->bulletsID = kCartridgeItem;
    gun->aimPosition = {-0.2f, 0.1f, -0.1f};
    gun->idleAnim = "Idle";
    gun->soundFire = engine::AudioClip::Silent(kShot, 0.3f);
    gun->soundEmpty = engine::AudioClip::Silent(kDryClick, 0.2f);
    gun->switchModeSound = engine::AudioClip::Silent("switch_mode", 0.2f);
    // Order matters: a surface without a tag takes the first entry, so Concrete must stay in
    // front. Only Flesh has its last flag set, and its mark is the one expected to stay
    // unparented.
    gun->Bulletmarks = {{"Concrete", MarkTemplate("ConcreteHole"), false},
                        {"Wood", MarkTemplate("WoodHole"), false},
                        {"Flesh", MarkTemplate("BloodHit"), true}};
    scopeImage = gametest::Widget(*game, "Scope", m->MainGamePanel->transform())->AddComponent<engine::Image>();
    scopeImage->setEnabled(false);
    gun->scopeTexture = scopeImage;
    m->AmmoUI = gametest::Widget(*game, "AmmoUI", m->MainGamePanel->transform());
    m->BulletsText = gametest::TextWidget(*game, "BulletsText", m->AmmoUI->transform());
    m->MagazinesText = gametest::TextWidget(*game, "MagazinesText", m->AmmoUI->transform());
    m->Crosshair = gametest::Widget(*game, "Crosshair", m->MainGamePanel->transform())->AddComponent<engine::Image>();
    return gun;
  }

  engine::GameObject* Block(const std::string& name, engine::Vector3 at, engine::Vector3 size,
                            engine::Transform* parent = nullptr) {
    engine::GameObject* block = game->CreateGameObject(name, parent);
    // Sets the world position, so a block under a parent still lands at the given point, unlike a
    // local offset.
    block->transform()->setPosition(at);
    block->AddComponent<engine::BoxCollider>()->size = size;
    return block;
  }

  /// The pistol picked up with `loaded` in its magazine and `spare` cartridges, and taken out.
  void TakeOut(int loaded, int spare) {
    // The amount of the weapon's entry is the number of cartridges loaded. With no spare ones, no
    // cartridge entry is created at all.
    inventory->AddItem(kPistolItem, loaded);
    if (spare > 0) inventory->AddItem(kCartridgeItem, spare);
    switcher->selectItem(3);
    Seconds(kDrawSeconds + 0.1f);
    // In a helper this assertion only returns from the helper; the failure is recorded but the
    // calling test goes on.
    ASSERT_TRUE(weapon->selected);
  }
  void Pull() { Tap("Mouse0"); }
  // Leaves out marks already asked to be destroyed, which may still be found in the scene.
  // AllMarks makes no such exception.
  int Marks(const std::string& name) const {
    const auto marks = game->FindObjectsOfType<BulletHole>();
    return static_cast<int>(std::count_if(marks.begin(), marks.end(), [&](const BulletHole* mark) {
      return mark->gameObject()->name() == name && !mark->gameObject()->destroyRequested();
    }));
  }
  int AllMarks() const { return static_cast<int>(game->FindObjectsOfType<BulletHole>().size()); }
  const engine::PlayedSound* LastPlayed(const std::string& clip) {
    // The reference cast throws if the game runs with another audio backend. The pointer returned
    // below refers to the backend's own list, so read it before playing more sounds.
    const auto& played = dynamic_cast<engine::NullAudioBackend&>(game->System<engine::AudioSystem>().backend()).played();
    for (auto it = played.rbegin(); it != played.rend(); ++it)
      if (it->clip == clip) return &*it;
    return nullptr;
  }

  WeaponController* weapon = nullptr;
  engine::GameObject* wall = nullptr;
  engine::Image* scopeImage = nullptr;
};

TEST_F(Weapon, AReloadFillsTheMagazineFromTheSpareCartridgesAsFarAsTheyGo) {
  struct Case {
    int loaded, spare, loadedAfter, spareAfter;
    bool plays;
  };
  // The magazine holds 20. From 5 loaded it needs 15: with 8 spare it ends at 5 + 8 = 13, and with
  // 30 spare it ends at 20 with 30 - 15 = 15 left.
  const Case cases[] = {
      {5, 8, 13, 0, true},    // fewer spare than needed: all of them go in
      {5, 30, 20, 15, true},  // enough: the magazine fills, the rest stays spare
      {20, 10, 20, 10, false},  // full: nothing to do
      {5, 0, 5, 0, false},      // nothing spare
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loaded << " loaded, " << c.spare << " spare");
    if (!first) {
      // Each case needs a fresh level. The framework's own SetUp serves the first case and its
      // TearDown the last, so skipping the first round keeps the calls paired.
      TearDown();
      SetUp();
    }
    first = false;
    TakeOut(c.loaded, c.spare);
    Tap("R");
    EXPECT_EQ(weapon->weaponAnim->IsPlaying("Reload"), c.plays);
    // Stops at about 0.8 s of the 1 s clip, when the count must not have changed yet. The 0.4 s
    // further down carries it past the end.
    Seconds(kWeaponReloadSeconds - 0.2f);
    if (c.plays) {
      EXPECT_EQ(weapon->bulletsRemaining, c.loaded) << "the cartridges go in when the clip is over";
    }
    Seconds(0.4f);
    EXPECT_FALSE(weapon->reloading);
    EXPECT_EQ(weapon->bulletsRemaining, c.loadedAfter);
    EXPECT_EQ(weapon->bullets, c.spareAfter);
    EXPECT_EQ(inventory->GetItemAmount(kPistolItem), c.loadedAfter) << "the weapon's entry is its magazine";
    // A negative answer counts as zero here, since there may be no cartridge entry to ask about.
    EXPECT_EQ(std::max(0, inventory->GetItemAmount(kCartridgeItem)), c.spareAfter);
    EXPECT_EQ(m->BulletsText->text, std::to_string(c.loadedAfter));
    EXPECT_EQ(m->MagazinesText->text, std::to_string(c.spareAfter));
  }
}

TEST_F(Weapon, AnEmptyMagazineClicksQuietlyOnceAPullAndFiresNothing) {
  TakeOut(0, 0);
  Pull();
  const engine::PlayedSound* click = LastPlayed(kDryClick);
  ASSERT_NE(click, nullptr);
  EXPECT_FLOAT_EQ(click->settings.volume, WeaponController::kEmptyVolume);
  EXPECT_EQ(LastPlayed(kShot), nullptr);
  EXPECT_EQ(AllMarks(), 0);
  EXPECT_EQ(weapon->bulletsRemaining, 0);

  // Auto, held: one click for as long as the click lasts (0.2 s), not one a frame.
  weapon->currentMode = fireMode::Auto;
  // Lets the first click, 0.2 s long, finish so that it cannot hold back the next one.
  Seconds(0.5f);
  hands.Down("Mouse0");
  Seconds(0.3f);
  hands.Up("Mouse0");
  game->Frame();
  // One click from the single pull, then two from 0.3 s of holding: one at the start and one when
  // the first ends after 0.2 s.
  EXPECT_EQ(TimesPlayed(kDryClick), 1 + 2);
}

TEST_F(Weapon, SemiFiresOneShotAPullAndNoFasterThanItsRate) {
  weapon->fireRate = 0.5f;
  TakeOut(10, 0);
  Pull();
  EXPECT_EQ(weapon->bulletsRemaining, 9);
  EXPECT_EQ(TimesPlayed(kShot), 1);
  EXPECT_NE(weapon->kickGO->localRotation, engine::Quat::identity) << "the shot kicks";
  Pull();
  EXPECT_EQ(weapon->bulletsRemaining, 9) << "within the rate";
  // Another half second brings the weapon past its 0.5 s rate, so this pull fires where the
  // previous one was ignored.
  Seconds(0.5f);
  Pull();
  EXPECT_EQ(weapon->bulletsRemaining, 8);
  EXPECT_EQ(Marks("ConcreteHole"), 2) << "an untagged wall takes the first entry's mark";

  // Auto, held for a second at 0.1: a shot every due frame, as many as the rate allows.
  weapon->currentMode = fireMode::Auto;
  weapon->fireRate = 0.1f;
  // More than the 11 shots allowed below, so the magazine cannot run out and hide a rate that is
  // too fast.
  weapon->bulletsRemaining = 20;
  Seconds(0.5f);
  hands.Down("Mouse0");
  Seconds(1.0f);
  hands.Up("Mouse0");
  game->Frame();
  const int fired = 20 - weapon->bulletsRemaining;
  // One second at 0.1 s a shot gives about 10. Shots fall on whole frames, which can stretch the
  // gaps, and a shot at both ends would make 11, hence a range.
  EXPECT_GE(fired, 8);
  EXPECT_LE(fired, 11);
}

TEST_F(Weapon, ABurstFiresItsShotsApartAndStopsAtAnEmptyMagazineAShotgunShotIsTenPellets) {
  weapon->currentMode = fireMode::Burst;
  TakeOut(10, 0);
  Pull();
  Seconds(0.5f);
  EXPECT_EQ(weapon->bulletsRemaining, 7);
  EXPECT_EQ(TimesPlayed(kShot), 3);
  // Fewer than the three shots of a burst, so the burst must break off after two: the sounds go
  // from 3 to 5 and the count stops at 0.
  weapon->bulletsRemaining = 2;
  Pull();
  Seconds(0.5f);
  EXPECT_EQ(weapon->bulletsRemaining, 0) << "not below empty";
  EXPECT_EQ(TimesPlayed(kShot), 5);
  EXPECT_EQ(AllMarks(), 5);

  weapon->currentMode = fireMode::Shotgun;
  weapon->bulletsRemaining = 3;
  Pull();
  EXPECT_EQ(weapon->bulletsRemaining, 2) << "one cartridge for all pellets";
  EXPECT_EQ(TimesPlayed(kShot), 6) << "one sound";
  // Five marks from the two bursts plus one for each pellet, although the cartridge count and the
  // sound each moved by only one.
  EXPECT_EQ(AllMarks(), 5 + 10);
}

TEST_F(Weapon, MarksFollowTheSurfaceTagTheLevelMarkerFirstAndFleshTakesTheDamageUpwards) {
  TakeOut(10, 0);
  // Wood: the wood mark, just off the wall, scaled and parented to it, whatever the wall's own scale.
  wall->transform()->localScale = {4.0f, 4.0f, 0.2f};
  // A unit box under a scale of 4, 4, 0.2 fills the same space as before, so the face stays at z =
  // 4.9 while the parent is now unevenly scaled.
  wall->GetComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 1.0f};
  wall->setTag("Wood");
  Pull();
  ASSERT_EQ(Marks("WoodHole"), 1);
  engine::GameObject* hole = game->Find("WoodHole");
  EXPECT_EQ(hole->transform()->parent(), wall->transform());
  // The wall's centre less half its thickness gives the face at 4.9; the lift puts the mark a
  // little nearer the shooter.
  EXPECT_NEAR(hole->transform()->position().z, 5.0f - 0.1f - WeaponController::kMarkLift, 1e-3f);
  const engine::Transform* at = hole->transform();
  // Measures the world length of one local axis of the mark, parent scale included. If the wall's
  // scale leaked through, x would come out 4 / 0.2 = 20 times as long as z.
  auto extent = [at](engine::Vector3 axis) {
    return engine::Vec3::Magnitude(at->TransformPoint(axis) - at->TransformPoint(engine::Vec3::zero));
  };
  const float s = extent({1.0f, 0.0f, 0.0f});
  EXPECT_GE(s, 0.5f);
  EXPECT_LE(s, 1.0f);
  EXPECT_NEAR(extent({0.0f, 1.0f, 0.0f}), s, 1e-3f) << "uniformly";
  EXPECT_NEAR(extent({0.0f, 0.0f, 1.0f}), s, 1e-3f) << "uniformly";
  EXPECT_NE(hole->GetComponent<engine::MeshRenderer>()->sharedMaterial(), nullptr) << "one of its looks";

  // The level's marker wins over the object's own tag.
  wall->AddComponent<StandInSurfaceTag>()->Tag = "Concrete";
  // Waits out the fire rate, since a pull too soon after the last shot is ignored.
  Seconds(0.2f);
  Pull();
  EXPECT_EQ(Marks("ConcreteHole"), 1);
  EXPECT_EQ(Marks("WoodHole"), 1);

  // Flesh: her arm is hit, the damage reaches her body above it, the mark stays where it is.
  engine::GameObject* her = game->CreateGameObject("Her");
  auto* body = her->AddComponent<DamageTaker>();
  // At z = 3 the arm stands in front of the wall, and it has no damage receiver itself, so a hit
  // can only be counted by going up to its parent.
  engine::GameObject* arm = Block("Arm", {0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 0.2f}, her->transform());
  arm->setTag("Flesh");
  game->Frame();
  Seconds(0.2f);
  Pull();
  EXPECT_EQ(body->taken, weapon->damage);
  EXPECT_EQ(body->hits, 1);
  ASSERT_EQ(Marks("BloodHit"), 1);
  EXPECT_EQ(game->Find("BloodHit")->transform()->parent(), nullptr);
}

TEST_F(Weapon, ShotsPassThroughTriggerVolumesAndThePlayersOwnBodyAndPushWhatTheyHit) {
  engine::GameObject* volume = Block("Volume", {0.0f, 0.0f, 2.0f}, {2.0f, 2.0f, 0.2f});
  volume->GetComponent<engine::BoxCollider>()->isTrigger = true;
  // Along the shot come the player's own arm at 1, the trigger at 2, the crate at 4 and the wall
  // at 5. A single mark on the crate shows that the first two were passed and the wall was not
  // reached.
  Block("OwnArm", {0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.2f}, rig.player->transform());
  engine::GameObject* crate = Block("Crate", {0.0f, 0.0f, 4.0f}, {0.5f, 0.5f, 0.5f});
  auto* body = crate->AddComponent<engine::Rigidbody>();
  // Otherwise the crate would drop out of the line of fire during the draw: 0.4 s of ordinary
  // gravity is about 0.8 units, and its half height is 0.25.
  body->setUseGravity(false);
  game->Frame();
  TakeOut(10, 0);
  Pull();
  Seconds(0.1f);
  ASSERT_EQ(AllMarks(), 1);
  EXPECT_EQ(game->Find("ConcreteHole")->transform()->parent(), crate->transform());
  EXPECT_GT(body->velocity().z, 0.0f) << "pushed along the shot";
}

TEST_F(Weapon, ATakenMagazineIsKeptWhenTheWeaponFindsItsEntryAndWrittenBackAfterEachShot) {
  weapon->bulletsRemaining = 20;  // the scene's value, before any entry exists
  inventory->AddItem(kPistolItem, 7);  // a loaded game's entry
  // The weapon needs a frame to notice the new entry. The entry must win, giving 7, and must not
  // be overwritten with the 20 the weapon started with.
  game->Frame();
  EXPECT_EQ(weapon->bulletsRemaining, 7);
  EXPECT_EQ(inventory->GetItemAmount(kPistolItem), 7);
  // Unlike selectItem, this has the weapon ready after one frame, with no draw to wait for.
  switcher->SelectItemAfterLoad(3);
  game->Frame();
  EXPECT_TRUE(weapon->selected);
  Pull();
  EXPECT_EQ(inventory->GetItemAmount(kPistolItem), 6);

  // Down to one and dropped: the pistol on the floor still holds that one.
  weapon->bulletsRemaining = 1;
  game->Frame();
  engine::GameObject* dropped = inventory->DropItemGroundAndGet(kPistolItem);
  ASSERT_NE(dropped, nullptr);
  // The entry stood at 6 after the shot, so an amount of 1 shows that the drop carries the
  // weapon's current count.
  EXPECT_EQ(dropped->GetComponent<InventoryItem>()->Amount, 1);
  EXPECT_FALSE(inventory->CheckItemIDInventory(kPistolItem));
  EXPECT_FALSE(weapon->weaponModel->activeSelf()) << "put away as it leaves the inventory";
}

TEST_F(Weapon, AimingSlidesToTheSightsNarrowsTheViewAndHidesTheCrosshairReleasingUndoesIt) {
  weapon->zoomSpeed = 6.0f;
  TakeOut(10, 0);
  engine::Camera* camera = engine::Camera::main(*game);
  ASSERT_FLOAT_EQ(camera->fieldOfView, 60.0f);
  hands.Down("Mouse1");
  Seconds(weapon->aimSpeed + 0.05f);
  // Compared exactly, since the slide must end on the target itself. The field of view is given
  // longer and checked within half a degree.
  EXPECT_EQ(weapon->weaponModel->transform()->localPosition, weapon->aimPosition) << "at the sights in aimSpeed";
  EXPECT_FALSE(m->Crosshair->enabled());
  EXPECT_LT(camera->fieldOfView, 60.0f);
  Seconds(1.5f);
  EXPECT_NEAR(camera->fieldOfView, weapon->FOV, 0.5f);
  // Spread also needs time to settle, so it is read only after the long wait, and again after
  // release against the hip value.
  EXPECT_FLOAT_EQ(weapon->triggerTime, weapon->baseInaccuracyAIM) << "a still, aimed weapon settles to its least spread";
  hands.Up("Mouse1");
  Seconds(weapon->aimSpeed + 0.05f);
  EXPECT_EQ(weapon->weaponModel->transform()->localPosition, weapon->hipPosition);
  EXPECT_TRUE(m->Crosshair->enabled());
  Seconds(2.0f);
  EXPECT_NEAR(camera->fieldOfView, 60.0f, 0.5f);
  EXPECT_FLOAT_EQ(weapon->triggerTime, weapon->baseInaccuracyHIP);
}

TEST_F(Weapon, ASniperScopeHidesTheModelBehindTheScopeImageAndLeavesTheFlashHiddenAfter) {
  weapon->aimMode = Aim::Sniper;
  TakeOut(10, 0);
  // Collected before aiming and with inactive objects included, so the same list serves to check
  // both the hiding and the return.
  auto renderers = weapon->weaponModel->GetComponentsInChildren<engine::Renderer>(true);
  hands.Down("Mouse1");
  Seconds(weapon->aimSpeed * 0.5f);
  EXPECT_FALSE(weapon->inScope) << "not before scopeTime";
  Seconds(weapon->aimSpeed);
  EXPECT_TRUE(weapon->inScope);
  EXPECT_TRUE(std::none_of(renderers.begin(), renderers.end(), [](auto* r) { return r->enabled(); }));
  EXPECT_TRUE(scopeImage->enabled());
  hands.Up("Mouse1");
  // A single frame must be enough to leave the scope; the slide back to the hip is not waited for.
  game->Frame();
  EXPECT_FALSE(weapon->inScope);
  EXPECT_FALSE(scopeImage->enabled());
  for (engine::Renderer* renderer : renderers) {
    // Each renderer must be enabled exactly when it is not the flash. Switching all of them back
    // on would leave the muzzle flash showing.
    EXPECT_EQ(renderer->enabled(), renderer->gameObject()->name() != WeaponController::kMuzzleFlashName)
        << renderer->gameObject()->name();
  }
}

TEST_F(Weapon, TheFireModeSwitchTakesTheWeaponOutOfUseForSixTenthsOfASecond) {
  weapon->fireRateSecondMode = 0.3f;
  TakeOut(10, 0);
  Tap("M");
  EXPECT_EQ(TimesPlayed("switch_mode"), 1);
  // Still short of the 0.6 s switch, so the mode is unchanged and the pull below is lost. The
  // further 0.2 s brings the total to about 0.65 s and completes it.
  Seconds(0.45f);
  EXPECT_EQ(weapon->currentMode, fireMode::Semi);
  Pull();
  EXPECT_EQ(weapon->bulletsRemaining, 10) << "out of use while switching";
  Seconds(0.2f);
  EXPECT_EQ(weapon->currentMode, fireMode::Burst);
  // The second mode brings its own rate, set at the top of the test, into the field that firing
  // uses.
  EXPECT_FLOAT_EQ(weapon->fireRate, 0.3f);
  EXPECT_TRUE(weapon->selected);
  Tap("M");
  EXPECT_TRUE(weapon->weaponAnim->IsPlaying("SwitchAnim")) << "back to the first mode with its clip";
  Seconds(0.7f);
  EXPECT_EQ(weapon->currentMode, fireMode::Semi);
}

TEST_F(Weapon, NoShotWhilePausedInAPanelOrWhileThePlayerIsHeld) {
  TakeOut(10, 0);
  m->TabButtonPanel->SetActive(true);
  // Each obstacle is lifted before the next is set, so each must block alone. One count after all
  // three is enough, because any shot would leave fewer than 10.
  Pull();
  m->TabButtonPanel->SetActive(false);
  rig.body->attacked = true;
  Pull();
  rig.body->attacked = false;
  rig.body->controllable = false;
  Pull();
  EXPECT_EQ(weapon->bulletsRemaining, 10);
  rig.body->controllable = true;
  // Fires with no wait in between, which shows that the blocked pulls neither used a cartridge nor
  // started the fire delay.
  Pull();
  EXPECT_EQ(weapon->bulletsRemaining, 9);
}

TEST_F(Weapon, TheSwitcherTakesItOutAndPutsItAwayEvenHalfDrawn) {
  rig.scripts->bl_PlayerFunctions = rig.functions;
  rig.functions->zoomEnabled = true;
  // TakeOut is not used here because it waits for the draw to finish, and this test has to
  // interrupt it.
  inventory->AddItem(kPistolItem, 10);
  EXPECT_FALSE(weapon->weaponModel->activeSelf()) << "hidden until taken out";
  switcher->selectItem(3);
  game->Frame();
  EXPECT_TRUE(weapon->weaponModel->activeSelf());
  Pull();
  EXPECT_EQ(weapon->bulletsRemaining, 10) << "not while drawing";
  // Put away one frame and one pull into the 0.3 s draw. The wait covers the hide clip, after
  // which the model and the ammunition display must both be off.
  switcher->DeselectItems();
  Seconds(kDrawSeconds + 0.1f);
  EXPECT_FALSE(weapon->weaponModel->activeSelf());
  EXPECT_FALSE(m->AmmoUI->activeSelf());

  switcher->selectItem(3);
  Seconds(kDrawSeconds + 0.1f);
  EXPECT_TRUE(m->AmmoUI->activeSelf());
  EXPECT_FALSE(rig.functions->zoomEnabled) << "the weapon takes the zoom over";
  // Takes effect within one frame, without waiting for the hide clip as DeselectItems does above.
  switcher->DisableItems();
  game->Frame();
  EXPECT_FALSE(weapon->weaponModel->activeSelf());
  EXPECT_FALSE(weapon->selected);
  // The zoom was on before the weapon came out, so it must be on again; it was set at the top to
  // make the return visible.
  EXPECT_TRUE(rig.functions->zoomEnabled) << "and gives it back as it was";
}

}  // namespace
}  // namespace interactiontest
