/*
 * Prepares a world where a test can place a trigger volume, give it the player's capsule and read
 * back health, hint text, alerts and clip counts. SetUp clears shared fader state and points the
 * resources at the assets before it builds the floor, player, HUD and directors, then runs one
 * frame and gives the player control. The members are plain pointers into that world and do not
 * own what they point to.
 */
#pragma once
// The traps' fixture: the real player (body, health, feet) with the game
// manager's HUD for hints, a stand-in yandere that counts her alerts and the
// sound director with silent clips, on a floor. Volumes are entered by
// handing them the player's capsule, as the physics would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../interaction/InteractionRig.h"
#include "../player/TestWorld.h"
#include "content/PlayerPrefab.h"
#include "content/SchoolHud.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "game/UIFader.h"
#include "game/VELK_GameManager.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/GameData.h"
#include "yandere/ai/SoundManager.h"

namespace leveltest {

class Traps : public playertest::World {
 protected:
  void SetUp() override {
    World::SetUp();
    // The fader is reset through its class, not an object, so its state could otherwise carry over
    // from an earlier test in the same process.
    UIFader::Reset();
    game->System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
    game->System<engine::PhysicsWorld>();
    {
      engine::Engine::BuildScope scope(*game);
      engine::Scene& scene = *game->scenes().GetActiveScene();
      engine::GameObject* floor = game->CreateGameObject("Floor");
      // The box is one unit high and centred on its object, so its top lies at -0.5 + 0.5 = 0, and
      // heights in the tests count from the floor.
      floor->transform()->setPosition({0, -0.5f, 0});
      floor->AddComponent<engine::BoxCollider>()->size = {60, 1, 60};
      engine::GameObject* body = content::PlayerPrefab().Build(scene);
      body->transform()->setPosition({0, 1.0f, 0});
      player = body->GetComponent<PlayerController>();
      // Takes the player's body, so the player has to be built first.
      m = &content::BuildGameManagerAndHud(scene, *body);
      her = game->CreateGameObject("Kurune")->AddComponent<interactiontest::StandInYandere>();
      data = game->CreateGameObject("GameData")->AddComponent<GameData>();
      engine::GameObject* director = game->CreateGameObject("SoundManager");
      // The director carries two audio sources: this one, present before SoundManager is added,
      // and a second one handed to it as misc.
      director->AddComponent<engine::AudioSource>();
      sounds = director->AddComponent<SoundManager>();
      sounds->misc = director->AddComponent<engine::AudioSource>();
      sounds->clipFile.clear();
      // The clips are in place before the first frame, and these names are what TimesPlayed looks
      // up.
      sounds->jumpscare = engine::AudioClip::Silent("jumpscare", 1.0f);
      sounds->glassSound = {engine::AudioClip::Silent("glass_step", 0.2f)};
    }
    game->Frame();
    // Set after the frame, so nothing that happens during start-up can undo it; the player is then
    // out of the chair and able to move.
    player->boundedInChair = false;
    player->controllable = true;
  }

  engine::Collider& Capsule() const { return *player->GetComponent<engine::CharacterController>(); }
  float Health() const { return player->hm->Health; }
  std::string Hint() const { return m->HintText->text; }
  int TimesPlayed(const std::string& clip) {
    // The cast is to a reference, so it throws if the audio system runs on anything but the null
    // backend, instead of returning a false count.
    return dynamic_cast<engine::NullAudioBackend&>(game->System<engine::AudioSystem>().backend()).TimesPlayed(clip);
  }
  /// A trigger box of `size` at `at` carrying a component of type T.
  template <class T>
  T* Volume(const std::string& name, engine::Vector3 at, engine::Vector3 size = {2, 1, 2}) {
    // The box is centred on the given position: the default size at height 0 reaches from -0.5 to
    // 0.5. The component comes last, so the trigger box is already on the object when it is added.
    engine::GameObject* object = game->CreateGameObject(name);
    object->transform()->setPosition(at);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return object->AddComponent<T>();
  }

  PlayerController* player = nullptr;
  VELK_GameManager* m = nullptr;
  interactiontest::StandInYandere* her = nullptr;
  GameData* data = nullptr;
  SoundManager* sounds = nullptr;
};

}  // namespace leveltest
