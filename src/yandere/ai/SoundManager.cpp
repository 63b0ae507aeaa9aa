/*
 * Mixes the background sound on every fixed step and plays one-shot effects on request. Awake
 * publishes the shared instance and may fill the clip fields from a table file. FixedUpdate first
 * blends ambient against music by her words, her chase and her mood, then lets a struggle override
 * both with the danger sound. The effect methods go through PlayOnce or PlayRandomOf, which log a
 * missing source or clip instead of failing, so a scene with incomplete audio still runs.
 */
#include "yandere/ai/SoundManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Resources.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/SoundClipTable.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"

SoundManager* SoundManager::instance = nullptr;

namespace {

/// Raises `value` by `step` while it is below `ceiling`, never past it; true when it was below.
bool RaiseTo(float& value, float ceiling, float step) {
  // With a ceiling of 0.5 and a step of 0.02, 0.49 becomes 0.5 and returns true; the next call
  // returns false. A value already above the ceiling is left there, not pulled down.
  if (value >= ceiling) return false;
  value = std::min(ceiling, value + step);
  return true;
}

void Fade(float& value, float step) { value = std::max(0.0f, value - step); }

// Volumes below this count as silence when the danger sound fades out.
constexpr float kInaudible = 1e-4f;

}  // namespace

void SoundManager::Awake() {
  // The newest manager wins, and the older one keeps running without being the shared instance.
  if (instance && instance != this)
    engine::Log::Warning(name() + ": a second SoundManager takes over from " + instance->name());
  instance = this;
  if (!source) source = GetComponent<engine::AudioSource>();
  if (!source) engine::Log::Error(name() + ": SoundManager has no ambient source on its object");
  if (!music) engine::Log::Warning(name() + ": SoundManager.music is not set; the background does not follow her");
  if (!danger) engine::Log::Warning(name() + ": SoundManager.danger is not set; struggles have no danger sound");
  if (!aicontroller) engine::Log::Warning(name() + ": SoundManager.aicontroller is not set; the music never chases");
  // A main background clip that is already set keeps the table from being loaded, since UseClips
  // would overwrite the clips whose names it finds.
  if (!mainBackGroundSound && !clipFile.empty()) {
    if (auto table = SoundClipTable::Load(engine()->System<engine::Resources>().root() / clipFile)) UseClips(*table);
  }
}

void SoundManager::OnDestroy() {
  // After a takeover the older manager may be destroyed later, and it must not clear the pointer
  // to its successor.
  if (instance == this) instance = nullptr;
}

void SoundManager::UseClips(const SoundClipTable& table) {
  // Each table name is paired with a pointer to the member it fills, so a new clip field needs
  // just one more row here. The names must match the keys in the data file.
  const std::pair<const char*, engine::AudioClipPtr SoundManager::*> singles[] = {
      {"sneakAttackSound", &SoundManager::sneakAttackSound}, {"doorSlamDoor", &SoundManager::doorSlamDoor},
      {"slice", &SoundManager::slice},                       {"neckStab", &SoundManager::neckStab},
      {"gotNeckStabbed", &SoundManager::gotNeckStabbed},     {"jumpscare", &SoundManager::jumpscare},
      {"fear", &SoundManager::fear},                         {"powerSwitch", &SoundManager::powerSwitch},
      {"doorBanging", &SoundManager::doorBanging},           {"healthPack", &SoundManager::healthPack},
      {"shoesOn", &SoundManager::shoesOn},                   {"mainBackGroundSound", &SoundManager::mainBackGroundSound},
      {"fearSound", &SoundManager::fearSound},               {"neverFear", &SoundManager::neverFear},
      {"woodImpact", &SoundManager::woodImpact},             {"doorClose", &SoundManager::doorClose},
      {"doorLocked", &SoundManager::doorLocked},             {"screamEcho", &SoundManager::screamEcho},
      {"clothsound", &SoundManager::clothsound},
  };
  const std::pair<const char*, std::vector<engine::AudioClipPtr> SoundManager::*> lists[] = {
      {"wordsBackground", &SoundManager::wordsBackground}, {"aiDetectedSound", &SoundManager::aiDetectedSound},
      {"stabbingSound", &SoundManager::stabbingSound},     {"tableSlide", &SoundManager::tableSlide},
      {"glassSound", &SoundManager::glassSound},
  };
  for (const auto& [field, member] : singles) {
    // A name missing from the table leaves the member as it was, so clips set beforehand survive a
    // partial table.
    if (engine::AudioClipPtr clip = table.Single(field))
      this->*member = std::move(clip);
    else
      engine::Log::Warning(name() + ": the clip table has no " + field);
  }
  for (const auto& [field, member] : lists) {
    // The test is for the name, not for content: a list that is present but empty replaces the old
    // one without a warning, and PlayRandomOf reports it when it is used.
    if (table.clips.contains(field))
      this->*member = table.List(field);
    else
      engine::Log::Warning(name() + ": the clip table has no " + field + " list");
  }
  // The looping beds play from their sources rather than as one-shots.
  if (music && table.Single("music")) music->clip = table.Single("music");
  if (danger && table.Single("danger")) danger->clip = table.Single("danger");
}

// --- the music director ----------------------------------------------------

void SoundManager::FixedUpdate() {
  // The step is in seconds and is used directly as a volume change, so a fade from 1 to 0 takes
  // one second whatever the fixed rate.
  const float step = time().fixedDeltaTime();
  // The order matters: the danger blend runs last, so during a struggle its zeroed volumes replace
  // what the background blend has just raised.
  BlendBackground(step);
  BlendDanger(step);
}

void SoundManager::BlendBackground(float step) {
  // The blend is a crossfade between these two sources, so without either one neither volume is
  // touched.
  if (!source || !music) return;
  // 1. Her spoken words silence the rest.
  if (wordsSource && wordsSource->isPlaying()) {
    Fade(source->volume, step);
    Fade(music->volume, step);
    return;
  }
  const YandereController* her = aicontroller.get();
  // Without a controller or a mood she counts as not calm, so the ambient background takes the
  // violent volume and pitch.
  const bool calm = her && her->mood && her->mood->kuruneState == KuruneState::Yandere;
  // 2. A chase she knows the player is aware of brings in the music...
  if (her && her->inChase && her->playerKnows) {
    // Pitch changes just in the steps where the volume was still below its ceiling. Calm sets it
    // to normal at once; violent moves it up gradually alongside the volume.
    if (calm) {
      if (RaiseTo(music->volume, kCalmVolume, step)) music->pitch = 1.0f;
    } else if (RaiseTo(music->volume, kViolentMusicVolume, step)) {
      RaiseTo(music->pitch, kViolentPitch, step);
    }
    Fade(source->volume, step);
    return;
  }
  // 3. ...otherwise the ambient background returns.
  if (calm) {
    if (RaiseTo(source->volume, kCalmVolume, step)) source->pitch = 1.0f;
  } else if (RaiseTo(source->volume, kViolentAmbientVolume, step)) {
    RaiseTo(source->pitch, kViolentPitch, step);
  }
  Fade(music->volume, step);
}

void SoundManager::BlendDanger(float step) {
  // 4. Only a yandere with senses can be struggling with the player.
  const YandereController* her = aicontroller.get();
  const YandereAI* senses = her ? her->aI.get() : nullptr;
  // Without senses or a danger source the danger volume is left as it stands, with no fade.
  if (!senses || !danger) return;
  const PlayerController* player = senses->player.get();
  if (player && player->attacked) {
    if (!danger->enabled()) danger->setEnabled(true);
    // Play is called again if the clip has run out, so the sound lasts as long as the struggle
    // does.
    if (danger->clip && !danger->isPlaying()) danger->Play();
    danger->volume = std::min(1.0f, danger->volume + kDangerRise * step);
    // The two beds are cut at once rather than faded. When the struggle ends, BlendBackground
    // raises the right one again from zero.
    if (source) source->volume = 0.0f;
    if (music) music->volume = 0.0f;
    return;
  }
  // A disabled source means the last fade has finished, so there is nothing left to lower until
  // the next struggle enables it.
  if (!danger->enabled()) return;
  danger->volume -= kDangerFall * step;
  // Steps that add up to the full volume leave a rounding crumb; that counts as silent.
  if (danger->volume < kInaudible) {
    danger->volume = 0.0f;
    danger->setEnabled(false);
  }
}

// --- one-shots -------------------------------------------------------------

void SoundManager::PlayOnce(engine::AudioSource* on, const engine::AudioClipPtr& clip, const char* what) {
  // The source is checked before the clip, so when both are missing just the source is reported.
  if (!on) {
    engine::Log::Warning(name() + ": no audio source to play " + what);
    return;
  }
  if (!clip) {
    engine::Log::Warning(name() + ": SoundManager has no " + what + " clip");
    return;
  }
  on->PlayOneShot(clip);
}

void SoundManager::PlayRandomOf(const std::vector<engine::AudioClipPtr>& list, size_t usable, const char* what) {
  // The draw covers the first `usable` entries, capped by the list's real length: with usable 3, a
  // list of five draws from indexes 0 to 2 and a list of two from 0 and 1.
  const int count = static_cast<int>(std::min(usable, list.size()));
  if (count == 0) {
    engine::Log::Warning(name() + ": SoundManager has no " + what + " clips");
    return;
  }
  PlayOnce(misc.get(), list[static_cast<size_t>(engine::Random::Range(0, count))], what);
}

void SoundManager::PutShoesOnSound() { PlayOnce(misc.get(), shoesOn, "shoesOn"); }
void SoundManager::PlayRandomGlassStepSound() { PlayRandomOf(glassSound, glassSound.size(), "glassSound"); }
// This one goes through the ambient source instead of misc, so StopPlayingMisc is not aimed at it.
void SoundManager::PlaySneakAttackSound() { PlayOnce(source.get(), sneakAttackSound, "sneakAttackSound"); }
void SoundManager::PlayFear() { PlayOnce(misc.get(), fear, "fear"); }
void SoundManager::PlayWoodImpact() { PlayOnce(misc.get(), woodImpact, "woodImpact"); }
void SoundManager::PlayNeckStab() { PlayOnce(misc.get(), neckStab, "neckStab"); }
// Entries after the second are never drawn here, however long the table's list is.
void SoundManager::PlayTableSlide() { PlayRandomOf(tableSlide, 2, "tableSlide"); }
// Never leaves the scene for another: the sound is all these do, on every platform.
void SoundManager::PlayGotNeckStabbed() { PlayOnce(misc.get(), gotNeckStabbed, "gotNeckStabbed"); }
// Likewise just the first three stab sounds take part.
void SoundManager::PlayRandomStab() { PlayRandomOf(stabbingSound, 3, "stabbingSound"); }
void SoundManager::PlaySlice() { PlayOnce(misc.get(), slice, "slice"); }
void SoundManager::StopPlayingMisc() {
  // Stops the source that most effects share, so it can cut off more than the latest one.
  if (misc) misc->Stop();
}
void SoundManager::PlayHealthPack() { PlayOnce(misc.get(), healthPack, "healthPack"); }
void SoundManager::DoorBanging() { PlayOnce(misc.get(), doorBanging, "doorBanging"); }
void SoundManager::PlayPowerSwitch() { PlayOnce(misc.get(), powerSwitch, "powerSwitch"); }
void SoundManager::PlayJumpScare() { PlayOnce(misc.get(), jumpscare, "jumpscare"); }
void SoundManager::PlayAudio(const engine::AudioClipPtr& clip) { PlayOnce(misc.get(), clip, "the given"); }
void SoundManager::PlayDoorSlam() { PlayOnce(misc.get(), doorSlamDoor, "doorSlamDoor"); }
void SoundManager::PlayDoorClose() { PlayOnce(misc.get(), doorClose, "doorClose"); }
void SoundManager::PlayDoorLocked() { PlayOnce(misc.get(), doorLocked, "doorLocked"); }
void SoundManager::PlayScreamEcho() { PlayOnce(misc.get(), screamEcho, "screamEcho"); }
void SoundManager::PlayClothSound() { PlayOnce(misc.get(), clothsound, "clothsound"); }

// --- the ambient background --------------------------------------------------

void SoundManager::PlayBackground(const engine::AudioClipPtr& clip, const char* what) {
  if (!source) {
    engine::Log::Warning(name() + ": no ambient source to play " + what);
    return;
  }
  if (!clip) {
    engine::Log::Warning(name() + ": SoundManager has no " + what + " clip");
    return;
  }
  // The new clip replaces the old bed on the same source. Its volume is not set here, so it starts
  // at the level BlendBackground last left and follows the blend from there.
  source->clip = clip;
  source->Play();
}

void SoundManager::PlayFearBackground() { PlayBackground(fearSound, "fearSound"); }
void SoundManager::PlayNeverFearBackground() { PlayBackground(neverFear, "neverFear"); }
void SoundManager::PlayNormalBackground() { PlayBackground(mainBackGroundSound, "mainBackGroundSound"); }

void SoundManager::PlayWordsBackGround(int index) {
  engine::Log::Info("words background " + std::to_string(index));
  if (!wordsSource) {
    engine::Log::Warning(name() + ": no wordsSource to play background word " + std::to_string(index));
    return;
  }
  // A word that comes while another is playing is dropped, not queued. This test runs before the
  // index check, so a bad index is not reported during that time.
  if (wordsSource->isPlaying()) return;
  // The -1 that a voice line uses for no background word is out of range here and is logged as an
  // error, so callers should test for it first.
  if (index < 0 || index >= static_cast<int>(wordsBackground.size())) {
    engine::Log::Error(name() + ": no background word " + std::to_string(index) + " (there are " +
                       std::to_string(wordsBackground.size()) + ")");
    return;
  }
  // While this plays, BlendBackground sees the words source busy and fades both the ambient sound
  // and the music.
  wordsSource->PlayOneShot(wordsBackground[static_cast<size_t>(index)]);
}
