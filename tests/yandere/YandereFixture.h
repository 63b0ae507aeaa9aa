#pragma once
// The yandere's test rig, in two builds over the same stand-ins:
// - Rig: her mind (controller, perception, mood) live, with the player facing
//   her on open ground without a navigation mesh; the player's head and body
//   are the colliders her sight rays look for. Her face is a recorder of the
//   lines she is asked for.
// - FaceScene: her face and voice alone, her mind switched off.
// The stand-ins record the shared sounds she asks for and give the number of
// keys the player has used.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/LipSync.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"
#include "player/footsteps/Footsteps.h"
#include "yandere/ai/GameData.h"
#include "yandere/ai/SoundManager.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereFacialControl.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/ai/YandereRoles.h"
#include "yandere/ai/YandereSounds.h"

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
  void PlayVoiceNumber(int index) override { lines.push_back("Voice" + std::to_string(index)); }
  void PlayIntroVoice(int index) override { lines.push_back("Intro" + std::to_string(index)); }
  void PlayFinalKillingSound() override { lines.push_back("FinalKilling"); }
  void PlayRandomLaughForce() override { lines.push_back("LaughForce"); }
  void PlayRandomSurprise() override { lines.push_back("Surprise"); }
  bool CheckIfCanSayVoice() const override { return true; }
  void SetDelayTimeBetweenVoice(float) override {}
  void PlayTakeHealth(int index) override { lines.push_back("TakeHealth" + std::to_string(index)); }
  void PlayYandereTalk() override { lines.push_back("Talk"); }
  void PlayCounting(int count) override { lines.push_back("Count" + std::to_string(count)); }
  long Count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
};

/// Records the shared sounds she asks for.
class SoundRecorder : public SoundManagerRole {
 public:
  std::vector<std::string> sounds;
  void PlayTableSlide() override { sounds.push_back("TableSlide"); }
  void PlayRandomAIDetectedSound() override { sounds.push_back("Detected"); }
  void StopPlayingMisc() override { sounds.push_back("StopMisc"); }
  void DoorBanging() override { sounds.push_back("DoorBanging"); }
  void PlayDoorSlam() override { sounds.push_back("DoorSlam"); }
  void PlayPowerSwitch() override { sounds.push_back("PowerSwitch"); }
  void PlayHealthPack() override { sounds.push_back("HealthPack"); }
  void PutShoesOnSound() override { sounds.push_back("ShoesOn"); }
  void PlayClothSound() override { sounds.push_back("Cloth"); }
  long Count(const std::string& sound) const { return std::count(sounds.begin(), sounds.end(), sound); }
};

/// The number of keys used so far, as the level's key placement would report it,
/// and the rooms and lever it names to her.
class KeysUsed : public DoorKeyManagerRole {
 public:
  int unlocked = 0;
  bool roomsHaveKeys = false;
  int keysTakenBack = 0;
  AIRoom* storage = nullptr;
  AIInteractibleObject* powerSwitch = nullptr;
  /// The room it gives her to hide a stolen key in, and the floor tiles she asked with.
  AIRoom* hidingRoom = nullptr;
  std::vector<const CustomTag*> askedToHideFrom;
  bool ElectricPuzzleSolved() const override { return false; }
  AIRoom* StorageRoom() const override { return storage; }
  AIInteractibleObject* PowerSwitch() const override { return powerSwitch; }
  int GetNumberOfKeysUnlocked() const override { return unlocked; }
  bool CheckIfRoomsHaveKeys() const override { return roomsHaveKeys; }
  void RemoveSpawnRandomDoorKey() override { ++keysTakenBack; }
  AIRoom* GetRoomToHideKey(const CustomTag* playerFloorTag) override {
    askedToHideFrom.push_back(playerFloorTag);
    return hidingRoom;
  }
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
    controller->settings.headPos = eyes->transform();
    controller->settings.playerHead = headObject->transform();
    engine::GameObject* tester = game->CreateGameObject("checkObjectsInPath", her->transform());
    tester->transform()->localPosition = {0.0f, 1.0f, 0.0f};
    controller->settings.checkObjectsInPath = tester->transform();
  }

  /// Lets the engine run her creation and first frame with her still switched off.
  void Wake() { game->Frame(); }

  /// One physics step of the mood alone, as the engine runs it.
  void MoodSteps(int count) {
    for (int i = 0; i < count; ++i) mood->Step();
  }

  void PlacePlayer(const engine::Vector3& at) { player->transform()->setPosition(at); }

  /// Puts her in `state` the one way the game does, through her controller (after Wake()).
  void EnterState(AIState state) {
    ASSERT_TRUE(controller->aI) << "her controller finds its perception on creation: Wake() first";
    controller->SetState(state);
  }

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

inline LipSyncVoice Line(const std::string& text, float length = 1.0f, int linked = -1, int back = -1) {
  LipSyncVoice line;
  line.voiceline = text;
  line.clip = engine::AudioClip::Silent(text, length);
  line.linkedVoice = linked;
  line.indexBack = back;
  return line;
}

/// `count` lines named `prefix` + index.
inline std::vector<LipSyncVoice> Lines(const std::string& prefix, int count, float length = 1.0f) {
  std::vector<LipSyncVoice> lines;
  for (int i = 0; i < count; ++i) lines.push_back(Line(prefix + std::to_string(i), length));
  return lines;
}

/// An animator controller with one idle state that only records the parameters it is set.
inline engine::AnimatorControllerPtr Recording(const std::string& name, const std::vector<std::string>& bools,
                                               const std::vector<std::string>& triggers) {
  engine::AnimatorControllerBuilder builder(name);
  for (const std::string& b : bools) builder.Bool(b);
  for (const std::string& t : triggers) builder.Trigger(t);
  return builder.Layer("Base").State("Idle", 1.0f, true).Build();
}

/// Her face and voice alone: her mind's components present but switched off (so
/// only the component under test runs), a face with a lip-sync and a subtitle,
/// her body sounds, the player with health, and the sound director with its
/// sources. Lines are made with known lengths by Line() and Lines().
struct FaceScene {
  engine::Engine engine;
  engine::GameObject* her = nullptr;
  engine::Animator* anim = nullptr;
  YandereController* controller = nullptr;
  YandereAI* ai = nullptr;
  YandereMoodController* mood = nullptr;
  engine::LipSync* lips = nullptr;
  engine::Text* subtitle = nullptr;
  YandereFacialControl* face = nullptr;
  YandereSounds* sounds = nullptr;
  engine::Transform* footR = nullptr;
  engine::Transform* footL = nullptr;
  PlayerController* player = nullptr;
  HealthManager* health = nullptr;
  SoundManager* director = nullptr;
  engine::AudioSource* words = nullptr;
  engine::AudioSource* music = nullptr;
  engine::AudioSource* danger = nullptr;
  engine::AudioSource* misc = nullptr;

  FaceScene() {
    engine::Engine::BuildScope scope(engine);
    BuildPlayer();
    BuildHer();
    BuildDirector();
  }

  engine::NullAudioBackend& played() {
    return static_cast<engine::NullAudioBackend&>(engine.System<engine::AudioSystem>().backend());
  }
  int TimesPlayed(const std::string& clip) { return played().TimesPlayed(clip); }
  /// Puts her in `state` the one way the game does, through her controller.
  void EnterState(AIState state) { controller->SetState(state); }
  /// Silences her and lets the audio catch up, so the next line is not refused as "speaking".
  void Hush() {
    face->StopLipSync();
    engine.Frame();
  }

 private:
  void BuildPlayer() {
    engine::GameObject* body = engine.CreateGameObject("FPSPLAYER");
    health = body->AddComponent<HealthManager>();
    player = body->AddComponent<PlayerController>();
    player->hm = health;
    player->setEnabled(false);
  }

  void BuildHer() {
    her = engine.CreateGameObject("Kurune");
    anim = her->AddComponent<engine::Animator>();
    anim->setController(engine::AnimatorControllerBuilder("Kurune")
                            .Trigger("Angry")
                            .Trigger("Laughing")
                            .Trigger("Threat")
                            .Trigger("Threat2")
                            .Trigger("AngryDoor")
                            .Bool("CrazyLook")
                            .Layer("Base")
                            .State("Idle", 1.0f, true)
                            .Build());
    ai = her->AddComponent<YandereAI>();
    ai->player = player;
    mood = her->AddComponent<YandereMoodController>();
    controller = her->AddComponent<YandereController>();
    for (engine::Component* mind : {static_cast<engine::Component*>(ai), static_cast<engine::Component*>(mood),
                                    static_cast<engine::Component*>(controller)})
      mind->setEnabled(false);
    controller->aI = ai;
    controller->mood = mood;
    controller->anim = anim;
    ai->controller = controller;
    lips = her->AddComponent<engine::LipSync>();
    engine::GameObject* line = engine.CreateGameObject("SubTitle");
    line->AddComponent<engine::RectTransform>();
    subtitle = line->AddComponent<engine::Text>();
    face = her->AddComponent<YandereFacialControl>();
    face->voiceFile.clear();  // each test gives her the lines it needs
    face->lipSync = lips;
    face->subTitle = subtitle;
    sounds = her->AddComponent<YandereSounds>();
    sounds->clipFile.clear();
    footR = engine.CreateGameObject("footR", her->transform())->transform();
    footL = engine.CreateGameObject("footL", her->transform())->transform();
    sounds->footR = footR;
    sounds->footL = footL;
  }

  void BuildDirector() {
    engine::GameObject* object = engine.CreateGameObject("SoundManager");
    object->AddComponent<engine::AudioSource>();
    director = object->AddComponent<SoundManager>();
    director->clipFile.clear();
    director->aicontroller = controller;
    const auto child = [&](const char* name) {
      return engine.CreateGameObject(name, object->transform())->AddComponent<engine::AudioSource>();
    };
    words = child("words");
    music = child("music");
    danger = child("danger");
    misc = child("misc");
    director->wordsSource = words;
    director->music = music;
    director->danger = danger;
    director->misc = misc;
  }
};

}  // namespace yanderetest
