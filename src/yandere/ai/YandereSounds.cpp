/*
 * Turns the height of her feet, her state and a few direct calls into sounds. Awake gathers the
 * sibling components and the clips, and Update then watches for foot landings, the laugh wait and
 * the moment stalking begins. Steps and the door clip play on the body's source, while laughs and
 * gasps are passed to the face.
 */
#include "yandere/ai/YandereSounds.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Resources.h"
#include "yandere/ai/SoundClipTable.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereFacialControl.h"

void YandereSounds::Awake() {
  aI = GetComponent<YandereAI>();
  controller = GetComponent<YandereController>();
  if (!source) source = GetComponent<engine::AudioSource>();
  facialController = GetComponent<YandereFacialControl>();
  if (!controller) engine::Log::Error(name() + ": YandereSounds has no YandereController; her footsteps stay silent");
  // Step sounds set by the scene skip the whole table, so the scene then has to supply angryDoor
  // as well.
  if (stepSounds.empty() && !clipFile.empty()) {
    if (auto table = SoundClipTable::Load(engine()->System<engine::Resources>().root() / clipFile)) UseClips(*table);
  }
}

void YandereSounds::UseClips(const SoundClipTable& table) {
  if (!table.List("stepSounds").empty()) stepSounds = table.List("stepSounds");
  if (engine::AudioClipPtr clip = table.Single("angryDoor")) angryDoor = std::move(clip);
}

void YandereSounds::Update() {
  const AIState state = aI ? aI->currentState : AIState::Searching;
  // Footsteps only while she hunts a player who knows she is there and is still on her way.
  if (controller && controller->playerKnows && !controller->PathCompleted()) {
    StepWith(footR.get(), footRUp);
    StepWith(footL.get(), footLUp);
  }
  // The laugh wait stands still while she hides and stops at 0.
  if (state != AIState::Hiding) timeBeforeLaughs = std::max(0.0f, timeBeforeLaughs - time().deltaTime());
  const bool stalking = state == AIState::Stalking;
  // Fires only on the frame she enters Stalking; if the player notices her later in the same
  // spell, no gasp follows.
  if (stalking && !lastSurprise && controller && controller->playerKnows && facialController)
    facialController->PlayRandomSurprise();
  lastSurprise = stalking;
}

void YandereSounds::StepWith(const engine::Transform* foot, bool& lifted) {
  if (!foot) return;
  // Measured from her own level, so the stairs and the upper floor step the same as the ground floor.
  const float height = foot->position().y - transform()->position().y;
  if (height > kStepHeight) {
    lifted = true;
  } else if (lifted) {
    lifted = false;
    PlayStep();
  }
}

void YandereSounds::PlayStep() {
  // Clips beyond the first kStepClips are not used: with 8 loaded, count is 5.
  const int count = static_cast<int>(std::min(kStepClips, stepSounds.size()));
  if (!source || count == 0) {
    engine::Log::Warning(name() + ": YandereSounds has no source or step sounds for a footstep");
    return;
  }
  source->PlayOneShot(stepSounds[static_cast<size_t>(engine::Random::Range(0, count))]);
}

// Starts the wait without testing it, so a caller that wants laughs spaced out checks
// timeBeforeLaughs first.
void YandereSounds::PlayRandomLaugh() {
  timeBeforeLaughs = kLaughWait;
  if (facialController) facialController->PlayRandomLaugh();
}

void YandereSounds::PlayAngryDoorSound() { StartCoroutine(kAngryDoorSequence, angryDoorSound()); }

engine::Routine YandereSounds::angryDoorSound() {
  // The trigger and the clip both wait out this delay, so they start together.
  co_await engine::WaitForSeconds(kAngryDoorDelay);
  if (controller && controller->anim) controller->anim->SetTrigger(kAngryDoorTrigger);
  if (source && angryDoor)
    source->PlayOneShot(angryDoor);
  else
    engine::Log::Warning(name() + ": YandereSounds has no source or angryDoor clip");
}
