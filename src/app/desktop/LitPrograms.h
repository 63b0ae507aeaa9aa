#pragma once
// The scene's shader, built once for each count of lights a surface can hear:
// a software renderer pays for every light slot at every pixel, used or not,
// so a surface no lamp reaches is shaded without any, and one lamp costs one.
// A variant is compiled when it is first needed. What a view sets once (its
// camera, ambient light, grey and fog) reaches each variant as that variant is
// first used in the view.
#include <array>
#include <memory>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "app/desktop/GlProgram.h"

namespace app {

class LitPrograms {
 public:
  /// The most lamps and suns, and the most spots, one surface hears: the slots of the fullest variant.
  static constexpr int kRoundLights = 4;
  static constexpr int kSpotLights = 1;

  /// Uniforms set at every draw, looked up once per variant.
  struct DrawUniforms {
    GLint model = -1, normalMatrix = -1, color = -1, emission = -1, mapping = -1, repeat = -1;
    GLint roundPosition = -1, roundColor = -1, spotPosition = -1, spotDirection = -1, spotColor = -1, unlit = -1;
  };
  /// What stays the same over one camera's view.
  struct View {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 ambient{0.0f};
    float night = 0.0f;
    glm::vec4 fog{1.0f, 0.0f, 0.0f, 0.0f};  // the shader's uFog terms
    glm::vec3 fogColor{0.0f};
  };

  /// Keeps the sources and builds the fullest variant, so that a fault in them
  /// shows at start; false with the reason in `error`. The fragment source has
  /// no version line: each variant opens with its own, and its ROUND_LIGHTS and SPOT_LIGHTS.
  bool Init(const char* vertexSource, const char* fragmentBody, std::string& error);
  /// Starts a view: every variant gets its settings when next used.
  void BeginView(const View& view);
  /// Makes current the variant for this many round lights and spots (clamped to
  /// the slots) and returns its uniforms.
  const DrawUniforms& Use(int rounds, int spots);

 private:
  struct Variant {
    std::unique_ptr<GlProgram> program;  // empty until first needed; stays empty when it did not build
    DrawUniforms at;
    int viewSet = -1;  // the view whose settings it holds
  };
  static constexpr int kVariants = (kRoundLights + 1) * (kSpotLights + 1);

  bool Build(Variant& variant, int rounds, int spots, std::string& error);
  void SetView(Variant& variant) const;

  std::string vertex_;
  std::string fragmentBody_;
  std::array<Variant, kVariants> variants_;
  View view_;
  int viewNumber_ = 0;
  const Variant* current_ = nullptr;
};

}  // namespace app
