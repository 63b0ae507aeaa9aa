#pragma once
// Draws the world as the scene describes it this frame: every shown mesh
// renderer with its material's colour, emission and surface texture, lit by
// the enabled lights and the ambient light, seen through each enabled camera
// (field of view, clip planes, viewport, culling mask), in the scene's fog.
// It only reads the scene.
#include <map>
#include <string>
#include <vector>

#include "app/desktop/GlProgram.h"
#include "app/desktop/MeshLibrary.h"
#include "app/desktop/SurfaceTextures.h"
#include "engine/render/Bounds.h"

namespace engine {
class Camera;
class Engine;
class Light;
class MeshRenderer;
class Material;
}  // namespace engine

namespace app {

class SceneRenderer {
 public:
  /// Most lights a view holds; the nearest to the camera win.
  static constexpr int kMaxLights = 32;
  /// Most of those a surface hears: the ones whose range reaches its box, nearest first.
  /// Each costs every pixel of the surface, so a software renderer cares.
  static constexpr int kMaxSurfaceLights = 8;

  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  /// Compiles the shaders; false with the reason in `error`.
  bool Init(std::string& error);
  /// Draws every enabled camera of the live scenes into a window of the given pixel size.
  void Draw(engine::Engine& engine, int pixelWidth, int pixelHeight);

 private:
  struct Item {
    const engine::MeshRenderer* renderer;
    const engine::Material* material;
    const GpuMesh* mesh;
    engine::Bounds bounds;
    float distance;
  };
  /// A light of this view, as the shader and the per-surface choice need it.
  struct ViewLight {
    glm::vec4 position{0.0f};   // as the shader reads them
    glm::vec4 direction{0.0f};
    glm::vec4 falloff{0.0f};
    glm::vec3 color{0.0f};
    float range = 0.0f;  // 0 for a directional light, which reaches everything
  };
  /// Uniforms set at every draw, looked up once.
  struct DrawUniforms {
    GLint model = -1, normalMatrix = -1, color = -1, emission = -1, mapping = -1, repeat = -1;
    GLint lightCount = -1, lightPosition = -1, lightDirection = -1, lightFalloff = -1, lightColor = -1;
  };

  void DrawCamera(engine::Engine& engine, const engine::Camera& camera, int pixelWidth, int pixelHeight);
  void DrawDepth(std::vector<Item>::const_iterator begin, std::vector<Item>::const_iterator end, const glm::mat4& viewProjection);
  void CullBackFaces(const Item& item, const glm::mat4& model);
  void SetLights(engine::Engine& engine, const engine::Camera& camera, const glm::vec3& eye);
  void SetSurfaceLights(const engine::Bounds& bounds);
  void SetFog(engine::Engine& engine);
  void Collect(engine::Engine& engine, const engine::Camera& camera, const glm::vec3& eye);
  void DrawItem(const Item& item);
  GLuint Texture(SurfaceKind kind);

  GlProgram program_;
  GlProgram depthProgram_;
  DrawUniforms at_;
  GLint depthModel_ = -1;
  // Kept between frames so that a frame allocates nothing once the scene is seen.
  std::vector<Item> items_;
  std::vector<const engine::Light*> shownLights_;
  std::vector<ViewLight> lights_;
  std::vector<std::pair<float, int>> reaching_;
  MeshLibrary meshes_;
  std::map<SurfaceKind, GLuint> textures_;
};

}  // namespace app
