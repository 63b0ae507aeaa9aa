#pragma once
// The game manager's level with the escape's mechanisms added on demand: the
// power on "GAMEMANAGER", rooms' light switches over lamp fittings (the glow
// the fitting's second material, the light on a child), the electric puzzle
// with its six switches, LEDs and indicators, and the power lever that asks
// the puzzle through a stand-in placement. Stand-ins answer for the yandere,
// her mood and the sound director.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "../game/LevelRig.h"
#include "../interaction/InteractionRig.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "level/ElectricPuzzle.h"
#include "level/ElectricPuzzleSwitch.h"
#include "level/Electricity.h"
#include "level/LightSwitch.h"
#include "level/WallLamp.h"
#include "yandere/ai/YandereRoles.h"

namespace leveltest {

using interactiontest::StandInMood;
using interactiontest::StandInYandere;

/// The placement as the power lever asks it: the puzzle's own flag.
struct PuzzlePlacement : DoorKeyManagerRole {
  engine::Ref<ElectricPuzzle> puzzle;
  bool ElectricPuzzleSolved() const override { return puzzle && puzzle->puzzleSolved; }
  int GetNumberOfKeysUnlocked() const override { return 0; }
  bool CheckIfRoomsHaveKeys() const override { return false; }
  void RemoveSpawnRandomDoorKey() override {}
};

struct StandInSounds : SoundManagerRole {
  int powerSwitches = 0;
  void PlayTableSlide() override {}
  void PlayRandomAIDetectedSound() override {}
  void StopPlayingMisc() override {}
  void DoorBanging() override {}
  void PlayDoorSlam() override {}
  void PlayPowerSwitch() override { ++powerSwitches; }
  void PlayHealthPack() override {}
  void PutShoesOnSound() override {}
  void PlayClothSound() override {}
};

/// A lamp fitting: its body and its glow, with the light (and its WallLamp) on a child.
struct Fitting {
  engine::MeshRenderer* mesh = nullptr;
  engine::Light* light = nullptr;
  engine::Color Glow() const { return mesh->material(LightSwitch::kGlowSlot)->GetColor(engine::MaterialProperty::EmissionColor); }
};

class Mechanisms : public gametest::Level {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  /// The level with the power, `switches` light switches of two fittings each, and the stand-ins.
  void BuildPower(int switches = 2) {
    BuildLevelWithoutFrame();
    {
      engine::Engine::BuildScope scope(*game);
      power = m->gameObject()->AddComponent<Electricity>();
      her = game->CreateGameObject("Kurune")->AddComponent<StandInYandere>();
      mood = her->gameObject()->AddComponent<StandInMood>();
      sounds = game->CreateGameObject("SoundManager")->AddComponent<StandInSounds>();
      for (int i = 0; i < switches; ++i) AddLightSwitch("switch " + std::to_string(i));
    }
    game->Frame();
  }

  void BuildLevelWithoutFrame() {
    rig = gametest::LevelRig::Build(*game, gametest::LevelActions());
    m = rig.manager;
  }

  LightSwitch* AddLightSwitch(const std::string& name) {
    auto* light = game->CreateGameObject(name)->AddComponent<LightSwitch>();
    light->SwitchOn = engine::AudioClip::Silent("switch_on", 0.2f);
    light->SwitchOff = engine::AudioClip::Silent("switch_off", 0.2f);
    light->OnColor = {1.0f, 0.9f, 0.7f, 1};
    light->OffColor = {0.05f, 0.05f, 0.05f, 1};
    for (int i = 0; i < 2; ++i) {
      Fitting fitting = MakeFitting(name + " lamp " + std::to_string(i));
      light->switchLight.emplace_back(fitting.light);
      fittings.push_back(fitting);
    }
    lightSwitches.push_back(light);
    return light;
  }

  Fitting MakeFitting(const std::string& name) {
    Fitting fitting;
    engine::GameObject* body = game->CreateGameObject(name);
    fitting.mesh = body->AddComponent<engine::MeshRenderer>();
    fitting.mesh->setSharedMaterials({std::make_shared<engine::Material>("Body"), std::make_shared<engine::Material>("Glow")});
    engine::GameObject* bulb = game->CreateGameObject("Light", body->transform());
    fitting.light = bulb->AddComponent<engine::Light>();
    bulb->AddComponent<WallLamp>();
    return fitting;
  }

  /// The puzzle with its switches, LEDs, indicators and clips, and the lever that asks it.
  void AddPuzzle() {
    engine::Engine::BuildScope scope(*game);
    engine::GameObject* object = game->CreateGameObject("ElectricPuzzle");
    puzzle = object->AddComponent<ElectricPuzzle>();
    puzzle->electricPuzzleSource = object->AddComponent<engine::AudioSource>();
    puzzle->switchPress = engine::AudioClip::Silent("switch_press", 0.1f);
    puzzle->puzzleSuccess = engine::AudioClip::Silent("puzzle_success", 0.5f);
    puzzle->puzzleFail = engine::AudioClip::Silent("puzzle_fail", 0.5f);
    for (int pair = 0; pair < ElectricPuzzle::kPairCount; ++pair)
      puzzle->puzzleLed[static_cast<size_t>(pair)] = std::make_shared<engine::Material>("Led " + std::to_string(pair));
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* indicator = game->CreateGameObject("Indicator " + std::to_string(i), object->transform());
      indicator->SetActive(false);
      puzzle->mainSwitchIndicators[static_cast<size_t>(i)] = indicator;
    }
    for (int i = 0; i < ElectricPuzzle::kSwitchCount; ++i) {
      engine::GameObject* lever = game->CreateGameObject("PuzzleSwitch " + std::to_string(i), object->transform());
      auto* each = lever->AddComponent<ElectricPuzzleSwitch>();
      each->puzzle = puzzle;
      each->index = i;
      engine::GameObject* led = game->CreateGameObject("Led", lever->transform());
      led->AddComponent<engine::MeshRenderer>();
      led->SetActive(false);
      each->switchLed = led;
      puzzle->switches[static_cast<size_t>(i)] = each;
    }
    power->electricPuzzle = puzzle;
    game->CreateGameObject("Placement")->AddComponent<PuzzlePlacement>()->puzzle = puzzle;
  }

  /// The switch of pair `pair`, `which` 0 or 1.
  ElectricPuzzleSwitch& PairSwitch(int pair, int which) {
    return *puzzle->switches[static_cast<size_t>(puzzle->puzzlePair[static_cast<size_t>(pair * 2 + which)])];
  }
  /// Uses a switch and lets the check (and a solve it schedules) run out.
  void Press(ElectricPuzzleSwitch& each, float seconds = 0.3f) {
    each.UseObject();
    game->RunSeconds(seconds);
  }

  bool Shown(int indicator) const { return puzzle->mainSwitchIndicators[static_cast<size_t>(indicator)]->activeSelf(); }
  std::string Hint() const { return m->HintText->text; }
  int TimesPlayed(const std::string& clip) {
    return dynamic_cast<engine::NullAudioBackend&>(game->System<engine::AudioSystem>().backend()).TimesPlayed(clip);
  }

  Electricity* power = nullptr;
  StandInYandere* her = nullptr;
  StandInMood* mood = nullptr;
  StandInSounds* sounds = nullptr;
  ElectricPuzzle* puzzle = nullptr;
  std::vector<LightSwitch*> lightSwitches;
  std::vector<Fitting> fittings;
};

}  // namespace leveltest
