#pragma once
// The master volume follows "Game"/"Volume" of the settings file every frame,
// on any object with a ConfigHandler. ConfiguredVolume is the reading itself,
// shared with the game manager, which stops its frame on a bad value.
#include <string>

#include "engine/core/Component.h"

class ConfigHandler;

class ConfiguredVolume {
 public:
  enum class Outcome { Absent, Applied, Unreadable };

  /// Sets the listener volume from the settings. An unreadable value is logged
  /// once per text, naming `who` and what it means for them.
  Outcome Apply(ConfigHandler& config, const std::string& who, const std::string& consequence);

 private:
  std::string badText_;
};

class AudioVolumeController : public engine::Component {
 public:
  /// Found on creation on the same object.
  engine::Ref<ConfigHandler> configHandler;

  void Awake() override;
  void Update() override;

 private:
  ConfiguredVolume volume_;
};
