#pragma once
// The audio module's place in the frame. At the end of every frame the sources'
// voices take up their volume, pitch, loop and position, the listener its place,
// and the back end moves on by the frame's unscaled time: sounds are not slowed
// by the time scale (a paused game's menu music keeps playing).
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class AudioListener;
class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine);

  AudioBackend& backend() { return *backend_; }
  /// Swap before anything plays: voices of the old back end are dropped.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  /// The global volume, 0..1; other values are clamped (not a number: logged, ignored).
  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float volume);

  /// Plays `clip` once at a world position, owned by no source.
  void PlayClipAtPoint(const AudioClipPtr& clip, const Vector3& position, float volume = 1.0f);

  void Add(AudioSource* source);
  void Add(AudioListener* listener);

  void EndOfFrame() override;

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  float listenerVolume_ = 1.0f;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<Ref<AudioListener>> listeners_;
};

}  // namespace engine
