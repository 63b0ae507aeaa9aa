#pragma once
// What the renderer reads besides the scene's renderers, lights and cameras:
// the window, fog and ambient light, the quality settings and the full-screen
// overlays. Reached as engine.System<RenderWorld>(); nothing here draws.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/render/QualitySettings.h"

namespace engine {

class Engine;

struct Resolution {
  int width = 0;
  int height = 0;
  bool operator==(const Resolution&) const = default;
};

class Screen {
 public:
  int width() const { return current_.width; }
  int height() const { return current_.height; }
  bool fullScreen() const { return fullScreen_; }
  void setFullScreen(bool on) { fullScreen_ = on; }
  /// Sizes the display offers, smallest first.
  const std::vector<Resolution>& resolutions() const { return resolutions_; }
  void setResolutions(std::vector<Resolution> sizes) { resolutions_ = std::move(sizes); }
  /// A size that is not positive is refused with a log line.
  void SetResolution(int width, int height, bool fullScreen);

 private:
  Resolution current_{1280, 720};
  bool fullScreen_ = false;
  std::vector<Resolution> resolutions_{{800, 600}, {1280, 720}, {1920, 1080}};
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct FogSettings {
  bool enabled = false;
  FogMode mode = FogMode::Linear;
  Color color{0.5f, 0.5f, 0.5f, 1.0f};
  /// World units from the camera (linear fog).
  float startDistance = 0.0f;
  float endDistance = 300.0f;
  float density = 0.01f;
};

/// Overlays over the whole picture, each 0 when absent.
struct ScreenEffects {
  /// How much of the blood overlay shows (0..1).
  float bloodAmount = 0.0f;
  /// How far the eyelids have closed (0 open .. 1 shut).
  float eyelidClosed = 0.0f;
  /// A colour laid over everything; alpha 0 shows nothing.
  Color fadeColor = Color::clear();
};

/// A picture a camera draws into instead of the window (a security monitor's
/// channel). Materials show it by naming it as a texture.
struct RenderTexture {
  std::string name;
  int width = 256;
  int height = 256;
};

class RenderWorld : public EngineSystem {
 public:
  explicit RenderWorld(Engine&) {}

  /// A new render target; a name already in use, or a size that is not
  /// positive, is refused with a log line (null).
  std::shared_ptr<RenderTexture> CreateRenderTexture(std::string name, int width, int height);
  /// The render target of that name, or null; texture names of materials are looked up here first.
  std::shared_ptr<RenderTexture> FindRenderTexture(std::string_view name) const;

  Screen screen;
  FogSettings fog;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
  QualitySettings quality;
  ScreenEffects effects;

 private:
  std::vector<std::shared_ptr<RenderTexture>> renderTextures_;
};

}  // namespace engine
