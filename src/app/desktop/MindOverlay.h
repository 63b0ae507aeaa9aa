#pragma once
// Kurune's mind over the picture, for the people who tune her: her path on the
// floor and where it ends, the sight ray to the player's head (green while she
// does not see the player, red while she does), the edges of her field of view
// out to her see distance, the rings of her hearing around the player's last
// noise, and panels with her state, temper, anger, difficulty, the cooldowns
// that run and where the player stands. F3 shows and hides it.
//
// It reads her through the read-only view the game exposes and never takes
// the player's input: the panels cannot be clicked, so playing goes on under it.
// Drawn with Dear ImGui after the world and the HUD, into the same window.
#include <SDL.h>

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "yandere/ai/YandereMind.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine
class YandereMindWatch;

namespace app {

class DesktopWindow;

/// Where the main camera puts a point of the world on the window, in window pixels.
class OverlayProjection {
 public:
  OverlayProjection(const engine::Camera& camera, glm::vec2 windowSize);
  /// The part of the segment in front of the camera, on the window; none when all of it is behind.
  std::optional<std::pair<glm::vec2, glm::vec2>> Segment(const engine::Vector3& a, const engine::Vector3& b) const;

 private:
  engine::Vector3 ToCamera(const engine::Vector3& world) const;
  glm::vec2 ToWindow(const engine::Vector3& camera) const;

  engine::Vector3 eye_;
  engine::Quaternion toCamera_;
  float tanHalfY_, tanHalfX_, near_;
  glm::vec2 size_;
};

class MindOverlay {
 public:
  /// The key that shows and hides it.
  static constexpr SDL_Keycode kToggleKey = SDLK_F3;

  explicit MindOverlay(bool shown) : shown_(shown) {}
  ~MindOverlay();
  MindOverlay(const MindOverlay&) = delete;
  MindOverlay& operator=(const MindOverlay&) = delete;

  /// F3 pressed (not held down and repeating): shown becomes hidden and back. True when it toggled.
  bool HandleKey(const SDL_Event& event);
  bool shown() const { return shown_; }

  /// After the world and the HUD, before the picture is read or shown.
  void Draw(engine::Engine& engine, DesktopWindow& window);

 private:
  bool Start(DesktopWindow& window);
  /// Watches the Kurune of the scene now shown, once per scene; none in scenes without her.
  void Follow(engine::Engine& engine);
  void StopWatching();
  void DrawScene(const OverlayProjection& view) const;
  void DrawPanels() const;

  bool shown_;
  bool started_ = false;
  bool failed_ = false;
  engine::Ref<YandereMindWatch> watch_;
  std::optional<YandereMind> mind_;
  float now_ = 0.0f;  // game seconds at the last drawing, for how long ago the noise was
};

}  // namespace app
