#pragma once
// Draws the world as the scene describes it this frame: every shown mesh
// renderer with its material's colour, emission and surface texture, lit by
// the enabled lights and the ambient light, seen through each enabled camera
// (field of view, clip planes, viewport, culling mask), in the scene's fog,
// leaving out the rooms the camera cannot see into (RoomCulling), and each
// room's still furniture merged into few draws (StaticBatches).
// Cameras with a render target draw first, each into its own picture, which
// a material naming the target shows. It only reads the scene.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/desktop/FontSet.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/LitPrograms.h"
#include "app/desktop/MeshLibrary.h"
#include "app/desktop/RenderTargets.h"
#include "app/desktop/RoomCulling.h"
#include "app/desktop/StaticBatches.h"
#include "app/desktop/SurfaceTextures.h"
#include "app/desktop/TextTextures.h"
#include "engine/render/Bounds.h"

namespace engine {
class Camera;
struct FogSettings;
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
  /// Most of those a surface hears, of lamps and suns and of spots: the ones whose
  /// range reaches its box, nearest the eye first. Every slot costs each of its
  /// pixels, used or not, so a software renderer cares (the shader's numbers).
  static constexpr int kRoundLights = LitPrograms::kRoundLights;
  static constexpr int kSpotLights = LitPrograms::kSpotLights;
  /// A material whose "_MainTex" names a file of this kind below the assets shows that picture.
  static constexpr const char* kPictureExtension = ".png";
  /// Pixel size of a text mesh that names none.
  static constexpr int kTextMeshPixels = 48;
  /// Pixels after which a text mesh's line wraps: in the world only its own line breaks do.
  static constexpr int kTextMeshWrap = 4096;
  /// The least ambient light a security camera's picture gets, so its dark halls still read.
  static constexpr float kNightAmbient = 0.45f;

  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  /// Compiles the shaders; false with the reason in `error`.
  bool Init(std::string& error);
  /// Draws every enabled camera of the live scenes into a window of the given pixel size.
  void Draw(engine::Engine& engine, int pixelWidth, int pixelHeight);

 private:
  /// How a view is shaded: a security camera's picture is grey and lifted out of the dark.
  struct ViewLook {
    bool night = false;
  };
  struct Item {
    const engine::MeshRenderer* renderer;
    const engine::Material* material;
    const GpuMesh* mesh;
    engine::Bounds bounds;
    float distance;
    /// Set for a batch of still furniture, drawn with its sample's materials.
    const StaticBatches::Batch* batch = nullptr;
  };
  /// A light of this view, as the shader and the per-surface choice need it.
  struct ViewLight {
    glm::vec4 position{0.0f};   // packed as the shader reads them
    glm::vec4 direction{0.0f};
    glm::vec4 color{0.0f};
    float range = 0.0f;  // 0 for a directional light, which reaches everything
    bool spot = false;
  };
  /// The window pixels a camera draws into.
  struct PixelRect {
    GLint x, y;
    GLsizei w, h;
  };
  static PixelRect ViewportOf(const engine::Camera& camera, int pixelWidth, int pixelHeight);
  static glm::mat4 ViewProjection(const engine::Camera& camera, const PixelRect& viewport);
  void DrawCamera(engine::Engine& engine, const engine::Camera& camera, int pixelWidth, int pixelHeight);
  // --- SceneRendererChannels.cpp: the off-screen pass of the cameras with a render target.
  /// Draws every channel some window camera can see a screen of, before the window's cameras.
  void DrawChannels(engine::Engine& engine, const std::vector<engine::Camera*>& channelCameras,
                    const std::vector<engine::Camera*>& windowCameras, int pixelWidth, int pixelHeight);
  /// The render targets named by the screens some window camera can see: in its
  /// view, and in a room it sees into (a screen behind a wall shows nobody anything).
  void ChannelsInView(engine::Engine& engine, const std::vector<engine::Camera*>& windowCameras, int pixelWidth, int pixelHeight);
  /// Binds the picture of the channel a surface shows (stretched over it, unlit); false when it shows none drawn.
  bool BindChannelPicture(const engine::Material& material);
  void CullBackFaces(const Item& item, const glm::mat4& model);
  void SetLights(engine::Engine& engine, const engine::Camera& camera, const glm::vec3& eye);
  /// False when more lights reach `bounds` than the slots hold (the nearest the eye get them).
  bool SetSurfaceLights(const engine::Bounds& bounds);
  static glm::vec4 FogTerms(const engine::FogSettings& fog);
  void Collect(engine::Engine& engine, const engine::Camera& camera, const glm::vec3& eye, float fogHidesBeyond);
  void DrawItem(const Item& item);
  /// Null for a built mesh that does not validate.
  const GpuMesh* MeshOf(const engine::MeshRenderer& renderer);
  void DrawTextMeshes(engine::Engine& engine, const engine::Camera& camera, float fogHidesBeyond);
  static glm::vec3 Emission(const engine::MeshRenderer& renderer);
  GLuint Texture(SurfaceKind kind);
  /// The picture a material names, loaded once; 0 when it names none or the file does not read.
  GLuint PictureTexture(const std::string& image);

  LitPrograms programs_;
  ViewLook look_;
  RenderTargets targets_;
  std::vector<std::string> channelsInView_;
  const LitPrograms::DrawUniforms* at_ = nullptr;  // of the variant in use
  // Kept between frames so that a frame allocates nothing once the scene is seen.
  std::vector<Item> items_;
  std::vector<const engine::Light*> shownLights_;
  std::vector<ViewLight> lights_;
  RoomCulling culling_;
  StaticBatches batches_;
  MeshLibrary meshes_;
  std::map<SurfaceKind, GLuint> textures_;
  std::map<std::string, GLuint> pictures_;
  std::filesystem::path assetsRoot_;
  FontSet fonts_;
  TextTextures texts_;
};

}  // namespace app
