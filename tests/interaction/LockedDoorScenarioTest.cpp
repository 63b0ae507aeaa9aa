// A headless walk: the player goes to the locked library door, fails to open
// it, fetches its key, unlocks the door and walks through. What the player
// would read and hear is written to the log as it appears.
#include <gtest/gtest.h>

#include "InteractionRig.h"
#include "engine/input/InputScript.h"
#include "engine/physics/CharacterController.h"
#include "interaction/CrosshairReticle.h"
#include "player/bindings/FixedJoystick.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"

namespace interactiontest {
namespace {

// Builds a small level with a wall, a doorway, a locked door and a key, then drives the real
// player through it with a timed input script. The test runs the game in slices that end between
// script events, so each group of checks sees the outcome of one tap. HudReader runs as a
// component in the same game and logs HUD changes, which the final checks search for. The
// fixture's player, cameraRig and door are filled in by BuildSchoolCorner, which the test must
// call first.
constexpr int kLibraryKey = 14;

/// Writes what the HUD shows whenever it changes: hints, notifications, prompts, the crosshair.
struct HudReader : engine::Component {
  engine::Ref<VELK_GameManager> hud;
  engine::Ref<engine::Text> prompt;
  std::string hint, caption, crosshair;
  // Index of the first notification not yet logged. It only moves forward, so each entry is
  // reported once as long as the HUD appends to its list.
  size_t notifications = 0;
  void Update() override {
    if (!hud) return;
    // A hint counts as shown only while its object is active; otherwise it reads as empty,
    // whatever text is left in the widget.
    Report("hint", hud->HintText && hud->HintText->gameObject()->activeSelf() ? hud->HintText->text : "", hint);
    const bool shown = hud->InteractUI && hud->InteractUI->activeSelf() && hud->KeyboardButton1->activeSelf();
    Report("prompt", shown && prompt ? prompt->text : "", caption);
    // Choosing between the sprite and nullptr yields a temporary, and binding it to a const
    // reference keeps it alive to the end of this scope.
    const auto& sprite = hud->Crosshair ? hud->Crosshair->sprite : nullptr;
    Report("crosshair", sprite ? sprite->name : "", crosshair);
    while (notifications < hud->Notifications.size()) {
      // The index advances before the null check, so a missing note is logged as "?" and the loop
      // still ends.
      engine::GameObject* note = hud->Notifications[notifications++];
      auto* text = note ? note->GetComponentInChildren<engine::Text>() : nullptr;
      engine::Log::Info("HUD notification: " + (text ? text->text : std::string("?")));
    }
  }
  // The remembered value is updated even when the new one is empty, though nothing is logged then.
  // A prompt that goes "A", "", "A" is therefore logged twice, while one that stays "A" is logged
  // once.
  static void Report(const char* what, const std::string& now, std::string& before) {
    if (now == before) return;
    before = now;
    if (!now.empty()) engine::Log::Info(std::string("HUD ") + what + ": " + now);
  }
};

std::shared_ptr<const engine::Sprite> Named(const char* name) {
  return std::make_shared<engine::Sprite>(engine::Sprite{name, {}, 0, 0});
}

class LockedDoorScenario : public InteractionLevel {
 protected:
  void BuildSchoolCorner() {
    BuildLevel();
    // The level rig's stand-in player gives way to the real one.
    game->Destroy(rig.player);
    game->Destroy(rig.health->gameObject());
    // This frame runs between the destroy requests and the building of the new player, so the two
    // sets of objects do not overlap.
    game->Frame();

    engine::Engine::BuildScope scope(*game);
    // The floor is 1 thick and centred at -0.5, so its top is at y = 0. The side walls end at x =
    // -0.5 and x = 0.5 and the piece above starts at y = 2.5, which leaves an opening 1 wide and
    // 2.5 high.
    Box("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    Box("WallLeft", {-5.5f, 1.5f, 0.0f}, {10.0f, 3.0f, 0.2f});
    Box("WallRight", {5.5f, 1.5f, 0.0f}, {10.0f, 3.0f, 0.2f});
    Box("WallAbove", {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 0.2f});

    // Has to come before the lines below, which add components to cameraRig and look up the
    // controller and health on player.
    BuildPlayer({0.0f, 1.0f, -3.0f});
    auto* scripts = cameraRig->AddComponent<ScriptManager>();
    scripts->m_GameManager = m;
    scripts->m_InputController = rig.options.controller;
    m->Player = player;
    m->playerController = player->GetComponent<PlayerController>();
    m->healthManager = player->GetComponent<HealthManager>();
    m->scriptManager = scripts;
    AddInventory(InventoryScriptable::Load(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets" /
                                           InventoryScriptable::kAssetPath),
                 4, player->transform());
    AddInteractManager(*scripts);
    interact->defaultCrosshair = Named("dot");
    interact->interactCrosshair = Named("hand");
    m->Crosshair->gameObject()->AddComponent<engine::RectTransform>();

    // Placed at the left edge of the opening, x = -0.5, at floor level.
    door = MakeDoor("door_Library", {-0.5f, 0.0f, 0.0f});
    LockWithKey(*door, kLibraryKey);
    auto* reticle = door->gameObject()->AddComponent<CrosshairReticle>();
    // Each state gets a differently named sprite, because HudReader logs the sprite's name and the
    // test looks for "locked".
    reticle->interactSprite = Named("locked");
    reticle->interactUnlockSprite = Named("unlock");
    reticle->interactOpenSprite = Named("open");

    engine::GameObject* key = Box("Key_Library", {1.6f, 1.9f, -0.6f}, {0.3f, 0.3f, 0.3f});
    key->setLayer(kInteractLayer);
    auto* pickup = key->AddComponent<InventoryItem>();
    pickup->InventoryID = kLibraryKey;
    pickup->messageType = InventoryItem::MessageType::ItemName;
    // Only the item's name; the notification the test expects has the pick-up word in front of it.
    pickup->message = "图书馆钥匙";

    auto* reader = game->CreateGameObject("HudReader")->AddComponent<HudReader>();
    reader->hud = m;
    reader->prompt = rig.keyboard1.caption;
  }

  /// The body "FPSPLAYER" with its capsule, health and joystick; the camera rig
  /// (the first child of its first child) carries the main camera at eye height.
  void BuildPlayer(engine::Vector3 position) {
    player = game->CreateGameObject("FPSPLAYER");
    player->setTag("Player");
    player->transform()->localPosition = position;
    auto* capsule = player->AddComponent<engine::CharacterController>();
    // The body is 0.6 wide, so it has 0.2 to spare on each side of the 1.0 doorway when centred.
    // The script must bring it back close to x = 0 before the last walk.
    capsule->radius = 0.3f;
    capsule->skinWidth = 0.02f;
    auto* health = player->AddComponent<HealthManager>();
    auto* body = player->AddComponent<PlayerController>();
    body->controller = capsule;
    body->hm = health;
    // Created before the joystick so that it stays the player's first child.
    engine::GameObject* holder = game->CreateGameObject("CameraHolder", player->transform());
    holder->transform()->localPosition = {0.0f, body->camNormalHeight, 0.0f};
    body->cameraGO = holder->transform();
    cameraRig = game->CreateGameObject("MainCamera", holder->transform());
    cameraRig->setTag("MainCamera");
    cameraRig->AddComponent<engine::Camera>();
    body->joystick = game->CreateGameObject("Joystick", player->transform())->AddComponent<FixedJoystick>();
  }

  engine::GameObject* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size) {
    engine::GameObject* box = game->CreateGameObject(name);
    box->transform()->localPosition = position;
    // The size goes into the collider and the scale is left alone, so sizes are given directly in
    // world units.
    box->AddComponent<engine::BoxCollider>()->size = size;
    return box;
  }

  engine::GameObject* player = nullptr;
  engine::GameObject* cameraRig = nullptr;
  DynamicObject* door = nullptr;
};

// The two sideways moves last 0.4 s each in opposite directions, which returns the player to the
// doorway's line. The last forward push begins 1.4 s after the unlocking tap, leaving the door
// time to open.
TEST_F(LockedDoorScenario, ThePlayerFailsAtTheLockedDoorFetchesTheKeyUnlocksAndWalksThrough) {
  BuildSchoolCorner();
  engine::Log::SetPrinting(true);
  engine::InputScriptError error;
  auto events = engine::ParseInputScript(R"(
    # walk up to the library door and try it
    0.2s joystick 0 1
    0.6s joystick 0 0
    1.0s tap InteractBtn
    # step right to the key on the shelf and take it
    1.5s joystick 1 0
    1.9s joystick 0 0
    2.3s tap InteractBtn
    # back to the door, unlock it
    2.8s joystick -1 0
    3.2s joystick 0 0
    3.6s tap InteractBtn
    # through the door
    5.0s joystick 0 1
    6.5s joystick 0 0
  )",
                                         &error);
  // Must stop the test on a parse error, since the next line dereferences the result.
  ASSERT_TRUE(events) << error.line << ": " << error.message;
  engine::ScriptedInput script(std::move(*events));
  game->SetInputSource(&script);

  // Runs to 1.5 s, past the first tap at 1.0 s. The slices below end at 2.8 s, 4.8 s and 7.8 s,
  // after the key is taken, after the door is unlocked and after the last script event.
  game->RunSeconds(1.5f);
  EXPECT_TRUE(door->FoundLocked);
  EXPECT_TRUE(door->isLocked);
  EXPECT_EQ(TimesPlayed("lockedTry"), 1);

  game->RunSeconds(1.3f);
  EXPECT_TRUE(inventory->CheckItemIDInventory(kLibraryKey));

  game->RunSeconds(2.0f);
  // One tap has to do it all: the key is used up, the lock is released and the door opens.
  EXPECT_FALSE(inventory->CheckItemIDInventory(kLibraryKey));
  EXPECT_TRUE(door->isOpened);
  EXPECT_EQ(TimesPlayed("unlock"), 1);

  game->RunSeconds(3.0f);
  // The script is a local of this test while the game belongs to the fixture, so the game is
  // pointed back at the fixture's input before the script goes away.
  game->SetInputSource(&hands);
  engine::Log::SetPrinting(false);
  // The start was z = -3 and the wall's far face is at z = 0.1, so beyond 1.0 the whole body,
  // radius 0.3, is clear of the doorway.
  EXPECT_GT(player->transform()->position().z, 1.0f) << "the player did not get through the door";
  EXPECT_TRUE(log.Contains("HUD prompt: 使用"));
  EXPECT_TRUE(log.Contains("HUD crosshair: locked"));
  EXPECT_TRUE(log.Contains("HUD notification: 捡起 图书馆钥匙"));
  EXPECT_TRUE(log.Contains("HUD prompt: 解锁"));
}

}  // namespace
}  // namespace interactiontest
