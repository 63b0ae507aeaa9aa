/*
 * Builds a complete scene in one constructor and gives tests plain pointers into it. The player
 * comes first, then her, then the sound director, because each later step stores pointers made by
 * an earlier one. Tests then fill the emptied line lists with silent clips, call the face, sounds
 * or director, and read the outcome from the subtitle, the animator or the null audio backend's
 * play counts.
 */
#pragma once
// Her body as the face and sound tests need it: her mind's components present
// but switched off (so only the component under test runs), a face with a
// lip-sync and a subtitle, her body sounds, the player with health, and the
// sound director with its sources. Lines are made here with known lengths.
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/HealthManager.h"
#include "player/PlayerController.h"
#include "yandere/SoundManager.h"
#include "yandere/YandereAI.h"
#include "yandere/YandereController.h"
#include "yandere/YandereFacialControl.h"
#include "yandere/YandereMoodController.h"
#include "yandere/YandereRoles.h"
#include "yandere/YandereSounds.h"

namespace face_test {

// The text is used both as the spoken line and to label the silent clip, so a test can look for
// the same string in the subtitle and in `TimesPlayed`. Both indices stay at -1 unless the caller
// passes them.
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
  // Lines("a", 3) gives a0, a1 and a2, all of the same length and with both indices at -1. A count
  // of zero gives an empty list.
  std::vector<LipSyncVoice> lines;
  for (int i = 0; i < count; ++i) lines.push_back(Line(prefix + std::to_string(i), length));
  return lines;
}

/// The door-and-key manager as her threats see it.
class KeysUnlocked : public DoorKeyManagerRole {
 public:
  // Set directly by a test. It is the one answer that can change; the puzzle and room queries stay
  // false, and removing a key does nothing.
  int unlocked = 0;
  bool ElectricPuzzleSolved() const override { return false; }
  int GetNumberOfKeysUnlocked() const override { return unlocked; }
  bool CheckIfRoomsHaveKeys() const override { return false; }
  void RemoveSpawnRandomDoorKey() override {}
};

// The engine creates the objects behind these pointers, so they are for use only while the Scene
// lives. They stay null until the constructor's builders fill them.
struct Scene {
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

  Scene() {
    // The scope covers all three builders and ends with the constructor, so the wiring is complete
    // before a test can run its first frame. Keep the order: `BuildHer` reads `player`, and
    // `BuildDirector` reads `controller`.
    engine::Engine::BuildScope scope(engine);
    BuildPlayer();
    BuildHer();
    BuildDirector();
  }

  // The cast is unchecked, so it relies on the engine running with the null audio backend.
  engine::NullAudioBackend& played() {
    return static_cast<engine::NullAudioBackend&>(engine.System<engine::AudioSystem>().backend());
  }
  int TimesPlayed(const std::string& clip) { return played().TimesPlayed(clip); }
  /// Silences her and lets the audio catch up, so the next line is not refused as "speaking".
  void Hush() {
    // The order matters: the frame must come after the stop for the audio to notice it. It is a
    // full engine frame, so time moves on for other enabled components as well.
    face->StopLipSync();
    engine.Frame();
  }

 private:
  void BuildPlayer() {
    engine::GameObject* body = engine.CreateGameObject("FPSPLAYER");
    health = body->AddComponent<HealthManager>();
    player = body->AddComponent<PlayerController>();
    // The health manager is linked by hand and stays enabled; only the controller is switched off.
    player->hm = health;
    player->setEnabled(false);
  }

  void BuildHer() {
    her = engine.CreateGameObject("Kurune");
    anim = her->AddComponent<engine::Animator>();
    // The parameters are there to be set by name. No transition is declared, so she remains in
    // Idle whichever of them is set.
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
    // The casts give the braced list a single element type; with three different pointer types the
    // loop would not compile.
    for (engine::Component* mind : {static_cast<engine::Component*>(ai), static_cast<engine::Component*>(mood),
                                    static_cast<engine::Component*>(controller)})
      mind->setEnabled(false);
    // The controller and the AI point at each other, so both must exist before either link is
    // made.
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
    // The feet are separate child objects, so a test can move one without moving her body or the
    // other foot.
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
    // Gives each source a child object of its own, apart from the source already on the director's
    // object, so the four channels can play and be inspected separately.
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

}  // namespace face_test
