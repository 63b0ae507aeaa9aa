/*
 * Carries the Game/Volume setting over to the audio listener. The component calls Apply every
 * frame, so a changed setting is heard without a restart, and the outcome tells the caller whether
 * the key was absent, unreadable or applied.
 */
#include "player/bindings/AudioVolumeController.h"

#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "persistence/ConfigHandler.h"
#include "persistence/Corvane/Helper/Parser.h"

ConfiguredVolume::Outcome ConfiguredVolume::Apply(ConfigHandler& config, const std::string& who,
                                                  const std::string& consequence) {
  if (!config.ContainsSectionKey("Game", "Volume")) return Outcome::Absent;
  const std::string text = config.Deserialize("Game", "Volume").value_or("");
  const std::optional<float> volume = Corvane::Helper::Parser::Convert<float>(text);
  if (!volume) {
    // Apply runs each frame, so "abc" is logged once and not again until the text changes.
    if (text != badText_) {
      engine::Log::Error(who + ": the settings value Game/Volume \"" + text + "\" is not a number; " + consequence);
      badText_ = text;
    }
    return Outcome::Unreadable;
  }
  // Forgetting the bad text after a good value lets the same mistake be logged again if it
  // returns.
  badText_.clear();
  config.engine()->System<engine::AudioSystem>().setListenerVolume(*volume);
  return Outcome::Applied;
}

void AudioVolumeController::Awake() {
  if (!configHandler) configHandler = GetComponent<ConfigHandler>();
  if (!configHandler) engine::Log::Error(name() + ": AudioVolumeController needs a ConfigHandler on its object");
}

void AudioVolumeController::Update() {
  if (configHandler) volume_.Apply(*configHandler, name(), "the volume stays as it is");
}
