#pragma once
// A small scene with the yandere and the player facing each other on open
// ground: her mind (controller, perception, mood) without a navigation mesh,
// and a player whose head and body are the colliders her sight rays look for.
// Stand-ins record what her face is asked to say and give the number of keys
// the player has used.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "player/Footsteps.h"
#include "player/HealthManager.h"
#include "player/PlayerController.h"
#include "yandere/GameData.h"
#include "yandere/YandereAI.h"
#include "yandere/YandereController.h"
#include "yandere/YandereMoodController.h"
#include "yandere/YandereRoles.h"

namespace yanderetest {

/// Records the lines her face is asked for; a line "plays" while `playing` is set.
class FaceRecorder : public YandereFacialRole {
 public:
  bool playing = false;
  std::vector<std::string> lines;
  bool IsPlaying() const override { return playing; }
  void StopLipSync() override {
    playing = false;
    lines.push_back("stop");
  }
  void FoundYou(bool) override { lines.push_back("FoundYou"); }
  void PlayFullLaugh(bool) override { lines.push_back("Laugh"); }
  void PlayFullCrazy() override { lines.push_back("Crazy"); }
  void SetFoundYouTimer() override { lines.push_back("FoundYouTimer"); }
  void PlaySorryNumber(int) override { lines.push_back("Sorry"); }
  void PlayIWontAllowNumber(int) override { lines.push_back("IWontAllow"); }
  void PlayAngryVoice(int, bool, bool) override { lines.push_back("Angry"); }
  void HeyYou(bool) override { lines.push_back("HeyYou"); }
  void NotHere() override { lines.push_back("NotHere"); }
  void There() override { lines.push_back("There"); }
  void PlayAreYouInTheRoom() override { lines.push_back("AreYouInTheRoom"); }
  void DontHide() override { lines.push_back("DontHide"); }
  void PlayRandomLaugh() override { lines.push_back("RandomLaugh"); }
};

/// Records the shared sounds she asks for.
class SoundRecorder : public SoundManagerRole {
 public:
  std::vector<std::string> sounds;
  void PlayTableSlide() override { sounds.push_back("TableSlide"); }
  void PlayRandomAIDetectedSound() override { sounds.push_back("Detected"); }
  void StopPlayingMisc() override { sounds.push_back("StopMisc"); }
  void DoorBanging() override { sounds.push_back("DoorBanging"); }
  void PlayPowerSwitch() override { sounds.push_back("PowerSwitch"); }
  long Count(const std::string& sound) const { return std::count(sounds.begin(), sounds.end(), sound); }
};

/// The number of keys used so far, as the level's key placement would report it.
class KeysUsed : public DoorKeyManagerRole {
 public:
  int unlocked = 0;
  bool roomsHaveKeys = false;
  int keysTakenBack = 0;
  bool ElectricPuzzleSolved() const override { return false; }
  int GetNumberOfKeysUnlocked() const override { return unlocked; }
  bool CheckIfRoomsHaveKeys() const override { return roomsHaveKeys; }
  void RemoveSpawnRandomDoorKey() override { ++keysTakenBack; }
};

class Rig : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override { engine::Log::SetPrinting(false); }
  void TearDown() override {
    game.reset();
    GameData::instance = nullptr;
  }

  /// Builds the scene with the player `distance` ahead of her; `difficulty` chosen in the menu.
  void Build(float distance = 10.0f, DifficultyChosen difficulty = DifficultyChosen::Hard) {
    game = std::make_unique<engine::Engine>();
    game->System<engine::PhysicsWorld>();
    engine::Engine::BuildScope scope(*game);
    auto* data = game->CreateGameObject("GameData")->AddComponent<GameData>();
    data->difficultyChosen = difficulty;
    keys = game->CreateGameObject("keys")->AddComponent<KeysUsed>();

    engine::GameObject* body = game->CreateGameObject("FPSPLAYER");
    body->setTag("Player");
    body->transform()->setPosition({0.0f, 0.0f, distance});
    body->transform()->setRotation(engine::Quat::LookRotation(-engine::Vec3::forward));
    auto* trunk = body->AddComponent<engine::BoxCollider>();
    trunk->center = {0.0f, 0.8f, 0.0f};
    trunk->size = {0.6f, 1.4f, 0.6f};
    health = body->AddComponent<HealthManager>();
    player = body->AddComponent<PlayerController>();
    player->hm = health;
    steps = body->AddComponent<Footsteps>();
    headObject = game->CreateGameObject("head", body->transform());
    headObject->transform()->localPosition = {0.0f, 1.75f, 0.0f};
    headObject->AddComponent<engine::SphereCollider>()->radius = 0.15f;

    her = game->CreateGameObject("Kurune");
    face = her->AddComponent<FaceRecorder>();
    ai = her->AddComponent<YandereAI>();
    ai->player = player;
    controller = her->AddComponent<YandereController>();
    mood = her->AddComponent<YandereMoodController>();
    engine::GameObject* eyes = game->CreateGameObject("headPos", her->transform());
    eyes->transform()->localPosition = {0.0f, 1.6f, 0.0f};
    controller->headPos = eyes->transform();
    controller->playerHead = headObject->transform();
    engine::GameObject* tester = game->CreateGameObject("checkObjectsInPath", her->transform());
    tester->transform()->localPosition = {0.0f, 1.0f, 0.0f};
    controller->checkObjectsInPath = tester->transform();
  }

  /// Lets the engine run her creation and first frame with her still switched off.
  void Wake() { game->Frame(); }

  /// One physics step of the mood alone, as the engine runs it.
  void MoodSteps(int count) {
    for (int i = 0; i < count; ++i) mood->FixedUpdate();
  }

  void PlacePlayer(const engine::Vector3& at) { player->transform()->setPosition(at); }

  std::unique_ptr<engine::Engine> game;
  KeysUsed* keys = nullptr;
  PlayerController* player = nullptr;
  HealthManager* health = nullptr;
  Footsteps* steps = nullptr;
  engine::GameObject* headObject = nullptr;
  engine::GameObject* her = nullptr;
  FaceRecorder* face = nullptr;
  YandereAI* ai = nullptr;
  YandereController* controller = nullptr;
  YandereMoodController* mood = nullptr;
};

}  // namespace yanderetest
