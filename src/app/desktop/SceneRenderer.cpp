#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/desktop/Screenshot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Resources.h"
#include "engine/ui/TextMesh.h"

namespace app {

namespace {
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform int uMapping;      // 1 tiled over the world, 2 stretched over the object
uniform float uRepeat;     // metres per repeat of a world-tiled texture
out vec3 vWorld;
out vec3 vNormal;
out vec2 vTexture;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uNormalMatrix) * aNormal;
  // A world-tiled texture lies on the plane the face turns to most. Our faces
  // are flat, so choosing per corner costs the pixels nothing.
  vec3 a = abs(vNormal);
  vec2 onWorld = (a.y >= a.x && a.y >= a.z) ? vWorld.xz : (a.x >= a.z ? vWorld.zy : vWorld.xy);
  vTexture = uMapping == 2 ? aUv : onWorld / uRepeat;
  gl_Position = uViewProjection * world;
}
)";

// Written without branches or loops that a compiler cannot unroll: a software
// renderer runs both sides of a branch for every pixel, and it reads a uniform
// array at a loop-dependent index lane by lane. So each variant (LitPrograms)
// has a fixed number of lamps (round lights: bulbs, and the sun with w 0) and
// of spots, ROUND_LIGHTS and SPOT_LIGHTS, and a surface takes the one with
// as many as reach it.
const char* kFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vTexture;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uSurface;
uniform vec3 uEye;
uniform vec3 uAmbient;
#if ROUND_LIGHTS > 0
uniform vec4 uRoundPosition[ROUND_LIGHTS];  // xyz position and w 1, or xyz towards the sun and w 0
uniform vec4 uRoundColor[ROUND_LIGHTS];     // rgb, and w 1/range^2 (0: no end)
#endif
#if SPOT_LIGHTS > 0
uniform vec4 uSpotPosition[SPOT_LIGHTS];    // xyz, and w 1/range^2
uniform vec4 uSpotDirection[SPOT_LIGHTS];   // xyz forward, and w the cosine of the half cone
uniform vec4 uSpotColor[SPOT_LIGHTS];       // rgb, and w 1/(inner - outer cosine)
#endif
uniform float uNight;      // 1: the grey of a security camera
uniform float uUnlit;      // 1: a screen, shining with its own picture
uniform vec3 uFogColor;
uniform vec4 uFog;         // kept = clamp(x + y * d, 0, 1) * exp2(-(z * d + w * d * d)) at distance d

// Plain surfaces sample a white texel: one path for every pixel is faster on
// software renderers than a branch.
// A picture's or a text's clear pixels are clear on the surface too.
vec4 Surface() { return texture(uSurface, vTexture); }

// Full near the lamp, easing to nothing at its range.
float Reach(vec3 d, float inverseRange2, out vec3 toLight) {
  float dist2 = max(dot(d, d), 1e-8);
  toLight = d * inversesqrt(dist2);
  float reach = clamp(1.0 - dist2 * inverseRange2, 0.0, 1.0);
  return reach * reach;
}

vec3 Lighting(vec3 n) {
  vec3 sum = uAmbient;
  vec3 toLight;
#if ROUND_LIGHTS > 0
  for (int i = 0; i < ROUND_LIGHTS; ++i) {
    float reach = Reach(uRoundPosition[i].xyz - vWorld * uRoundPosition[i].w, uRoundColor[i].w, toLight);
    sum += uRoundColor[i].rgb * (max(dot(n, toLight), 0.0) * reach);
  }
#endif
#if SPOT_LIGHTS > 0
  for (int i = 0; i < SPOT_LIGHTS; ++i) {
    float reach = Reach(uSpotPosition[i].xyz - vWorld, uSpotPosition[i].w, toLight);
    float cone = clamp((dot(-toLight, uSpotDirection[i].xyz) - uSpotDirection[i].w) * uSpotColor[i].w, 0.0, 1.0);
    sum += uSpotColor[i].rgb * (max(dot(n, toLight), 0.0) * reach * cone * cone * (3.0 - 2.0 * cone));
  }
#endif
  return sum;
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = uEye - vWorld;
  // Surfaces are drawn from both sides; light the side that faces the eye.
  n *= sign(dot(n, toEye) + 1e-6);
  vec4 surface = Surface();
  vec3 rgb = uColor.rgb * surface.rgb * mix(Lighting(n), vec3(1.0), uUnlit) + uEmission;
  rgb = mix(rgb, vec3(dot(rgb, vec3(0.299, 0.587, 0.114))), uNight);
  float dist = length(toEye);
  float kept = clamp(uFog.x + uFog.y * dist, 0.0, 1.0) * exp2(-(uFog.z * dist + uFog.w * dist * dist));
  fragColor = vec4(mix(uFogColor, rgb, kept), uColor.a * surface.a);
}
)";

glm::vec3 Rgb(const engine::Color& c) { return {c.r, c.g, c.b}; }

/// Beyond this distance the fog leaves less than half a level in 255 of a
/// surface: whatever lies wholly farther is drawn as the fog alone.
float FogHidesBeyond(const engine::FogSettings& fog) {
  constexpr float kLogLeft = 6.2344f;  // ln(2 * 255)
  if (!fog.enabled) return std::numeric_limits<float>::infinity();
  switch (fog.mode) {
    case engine::FogMode::Linear: return std::max(fog.endDistance, 0.0f);
    case engine::FogMode::Exponential: return fog.density > 0.0f ? kLogLeft / fog.density : std::numeric_limits<float>::infinity();
    case engine::FogMode::ExponentialSquared:
      return fog.density > 0.0f ? std::sqrt(kLogLeft) / fog.density : std::numeric_limits<float>::infinity();
  }
  return std::numeric_limits<float>::infinity();
}

bool FillsWindow(const engine::ViewportRect& r) { return r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= 1.0f && r.y + r.height >= 1.0f; }

// The engine's frame is left-handed (z forward); GL looks down -z.
glm::mat4 ViewMatrix(const engine::Transform& eye) {
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), eye.position()) * glm::mat4_cast(eye.rotation());
  return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(pose);
}
}  // namespace

SceneRenderer::~SceneRenderer() {
  for (auto& [kind, texture] : textures_) glDeleteTextures(1, &texture);
  for (auto& [image, texture] : pictures_) {
    if (texture) glDeleteTextures(1, &texture);
  }
}

bool SceneRenderer::Init(std::string& error) { return programs_.Init(kVertexShader, kFragmentShader, error); }

GLuint SceneRenderer::Texture(SurfaceKind kind) {
  auto it = textures_.find(kind);
  if (it != textures_.end()) return it->second;
  std::vector<uint8_t> pixels = MakeSurfaceTexture(kind);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const int size = kind == SurfaceKind::Plain ? 1 : kSurfaceTextureSize;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  textures_.emplace(kind, texture);
  return texture;
}

void SceneRenderer::Draw(engine::Engine& engine, int pixelWidth, int pixelHeight) {
  assetsRoot_ = engine.System<engine::Resources>().root();
  std::vector<engine::Camera*> cameras = engine.FindObjectsOfType<engine::Camera>();
  std::erase_if(cameras, [](const engine::Camera* c) { return !c->isActiveAndEnabled(); });
  std::stable_sort(cameras.begin(), cameras.end(), [](const auto* a, const auto* b) { return a->depth < b->depth; });
  const auto firstInWindow = std::stable_partition(cameras.begin(), cameras.end(), [](const auto* c) { return c->targetTexture != nullptr; });
  const std::vector<engine::Camera*> channelCameras(cameras.begin(), firstInWindow);
  cameras.erase(cameras.begin(), firstInWindow);
  batches_.Update(engine);
  batches_.Upload();
  DrawChannels(engine, channelCameras, cameras, pixelWidth, pixelHeight);
  // Window pixels no camera draws show black; when the first camera fills the
  // window its own clear is enough (a full-screen clear costs a software renderer).
  const bool firstFillsWindow = !cameras.empty() && FillsWindow(cameras.front()->rect);
  if (!firstFillsWindow) {
    glViewport(0, 0, pixelWidth, pixelHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const engine::Camera* camera : cameras) DrawCamera(engine, *camera, pixelWidth, pixelHeight);
  meshes_.ForgetUnused();
  texts_.EndFrame();
}

SceneRenderer::PixelRect SceneRenderer::ViewportOf(const engine::Camera& camera, int pixelWidth, int pixelHeight) {
  const auto& r = camera.rect;
  return {static_cast<GLint>(std::lround(r.x * static_cast<float>(pixelWidth))), static_cast<GLint>(std::lround(r.y * static_cast<float>(pixelHeight))),
          static_cast<GLsizei>(std::lround(r.width * static_cast<float>(pixelWidth))),
          static_cast<GLsizei>(std::lround(r.height * static_cast<float>(pixelHeight)))};
}

glm::mat4 SceneRenderer::ViewProjection(const engine::Camera& camera, const PixelRect& viewport) {
  const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
  const glm::mat4 projection = glm::perspective(glm::radians(fov), static_cast<float>(viewport.w) / static_cast<float>(viewport.h),
                                                camera.nearClipPlane, camera.farClipPlane);
  return projection * ViewMatrix(*camera.transform());
}

void SceneRenderer::DrawCamera(engine::Engine& engine, const engine::Camera& camera, int pixelWidth, int pixelHeight) {
  const PixelRect viewport = ViewportOf(camera, pixelWidth, pixelHeight);
  const auto [x, y, w, h] = viewport;
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  // Where the fog hides everything beyond some distance, the background,
  // farther than anything, is the fog's colour too: so the surfaces it hides
  // can be left out without a trace. On a software renderer that matters: down
  // a long hall, the far end's many small surfaces crowd into a few tiles of
  // the picture, which one thread shades alone.
  const engine::FogSettings& fog = engine.System<engine::RenderWorld>().fog;
  const float hidden = FogHidesBeyond(fog);
  const engine::Color& bg = std::isfinite(hidden) ? fog.color : camera.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  const engine::Transform& eye = *camera.transform();
  const glm::mat4 viewProjection = ViewProjection(camera, viewport);
  culling_.See(engine, viewProjection, eye.position());
  Collect(engine, camera, eye.position(), hidden);
  std::vector<Item>& items = items_;
  // Opaque surfaces near to far, then see-through surfaces far to near over them.
  auto firstSeeThrough = std::stable_partition(items.begin(), items.end(), [](const Item& i) { return i.material->color().a >= 1.0f; });
  std::stable_sort(items.begin(), firstSeeThrough, [](const Item& a, const Item& b) { return a.distance < b.distance; });
  std::stable_sort(firstSeeThrough, items.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
  glEnable(GL_DEPTH_TEST);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);

  const glm::vec3 ambient = Rgb(engine.System<engine::RenderWorld>().ambientLight);
  programs_.BeginView({viewProjection, eye.position(), look_.night ? glm::max(ambient, glm::vec3(kNightAmbient)) : ambient,
                       look_.night ? 1.0f : 0.0f, FogTerms(fog), Rgb(fog.color)});
  SetLights(engine, camera, eye.position());

  // Near to far, so that the depth test spares most hidden pixels their shading:
  // on a software renderer that beats drawing all depths first, which costs a
  // second rasterisation of everything in view.
  for (auto it = items.begin(); it != firstSeeThrough; ++it) DrawItem(*it);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (auto it = firstSeeThrough; it != items.end(); ++it) DrawItem(*it);
  DrawTextMeshes(engine, camera, hidden);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void SceneRenderer::CullBackFaces(const Item& item, const glm::mat4& model) {
  // Our primitives are closed and wound outwards, so their back faces can go;
  // meshes built in code may be open or wound either way and show both sides.
  if (item.renderer->mesh) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  // The view turns the engine's left-handed frame into GL's, which mirrors the
  // winding once; a mirrored object mirrors it again.
  glFrontFace(glm::determinant(model) < 0.0f ? GL_CCW : GL_CW);
}

void SceneRenderer::SetLights(engine::Engine& engine, const engine::Camera& camera, const glm::vec3& eye) {
  std::vector<const engine::Light*>& lights = shownLights_;
  lights.clear();
  for (const engine::Light* light : engine.FindObjectsOfType<engine::Light>()) {
    if (!light->isActiveAndEnabled() || light->intensity <= 0.0f) continue;
    // A lamp whose sphere lies wholly outside the view lights nothing seen.
    if (light->type != engine::LightType::Directional) {
      const glm::vec3 at = light->transform()->position();
      const glm::vec3 reach(std::max(light->range, 0.01f));
      if (!camera.Contains({at - reach, at + reach})) continue;
    }
    lights.push_back(light);
  }
  auto far = [&](const engine::Light* l) {
    return l->type == engine::LightType::Directional ? 0.0f : glm::length(l->transform()->position() - eye) - l->range;
  };
  std::stable_sort(lights.begin(), lights.end(), [&](const auto* a, const auto* b) { return far(a) < far(b); });
  if (lights.size() > kMaxLights) lights.resize(kMaxLights);
  lights_.clear();
  for (const engine::Light* light : lights) {
    const engine::Transform& t = *light->transform();
    ViewLight view;
    const glm::vec3 color = Rgb(light->color) * light->intensity;
    if (light->type == engine::LightType::Directional) {
      view.position = glm::vec4(-t.forward(), 0.0f);
      view.color = glm::vec4(color, 0.0f);
    } else {
      view.range = std::max(light->range, 0.01f);
      const float inverseRange2 = 1.0f / (view.range * view.range);
      view.position = glm::vec4(t.position(), light->type == engine::LightType::Spot ? inverseRange2 : 1.0f);
      view.color = glm::vec4(color, inverseRange2);
      if (light->type == engine::LightType::Spot) {
        view.spot = true;
        const float outer = std::cos(glm::radians(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f));
        view.direction = glm::vec4(t.forward(), outer);
        // The edge softens over the outer 30 % of the cosine's way to the axis.
        view.color.w = 1.0f / std::max((1.0f - outer) * 0.3f, 1e-4f);
      }
    }
    lights_.push_back(view);
  }
}

bool SceneRenderer::SetSurfaceLights(const engine::Bounds& bounds) {
  // The view's lights come nearest the eye first, so where more reach a
  // surface than it has slots for, the far ones (dimmed by the fog) give way.
  glm::vec4 roundPosition[kRoundLights]{}, roundColor[kRoundLights]{};
  glm::vec4 spotPosition[kSpotLights]{}, spotDirection[kSpotLights]{}, spotColor[kSpotLights]{};
  int rounds = 0, spots = 0;
  bool allFit = true;
  for (const ViewLight& light : lights_) {
    if (light.range > 0.0f) {
      const glm::vec3 at(light.position);
      if (glm::length(at - glm::clamp(at, bounds.min, bounds.max)) >= light.range) continue;
    }
    if (light.spot && spots < kSpotLights) {
      spotPosition[spots] = light.position;
      spotDirection[spots] = light.direction;
      spotColor[spots++] = light.color;
    } else if (!light.spot && rounds < kRoundLights) {
      roundPosition[rounds] = light.position;
      roundColor[rounds++] = light.color;
    } else {
      allFit = false;  // no slot left of its kind
    }
    if (rounds == kRoundLights && spots == kSpotLights && !allFit) break;
  }
  // The variant has exactly as many slots as reach the surface.
  at_ = &programs_.Use(rounds, spots);
  if (rounds > 0) {
    glUniform4fv(at_->roundPosition, rounds, glm::value_ptr(roundPosition[0]));
    glUniform4fv(at_->roundColor, rounds, glm::value_ptr(roundColor[0]));
  }
  if (spots > 0) {
    glUniform4fv(at_->spotPosition, spots, glm::value_ptr(spotPosition[0]));
    glUniform4fv(at_->spotDirection, spots, glm::value_ptr(spotDirection[0]));
    glUniform4fv(at_->spotColor, spots, glm::value_ptr(spotColor[0]));
  }
  return allFit;
}

glm::vec4 SceneRenderer::FogTerms(const engine::FogSettings& fog) {
  // One formula for every mode (see the shader): linear through x and y, the exponentials through z and w.
  glm::vec4 terms{1.0f, 0.0f, 0.0f, 0.0f};
  constexpr float kLn2 = 0.693147181f;
  if (fog.enabled && fog.mode == engine::FogMode::Linear) {
    const float span = std::max(fog.endDistance - fog.startDistance, 1e-4f);
    terms = {fog.endDistance / span, -1.0f / span, 0.0f, 0.0f};
  } else if (fog.enabled && fog.mode == engine::FogMode::Exponential) {
    terms.z = fog.density / kLn2;
  } else if (fog.enabled) {
    terms.w = fog.density * fog.density / kLn2;
  }
  return terms;
}

void SceneRenderer::Collect(engine::Engine& engine, const engine::Camera& camera, const glm::vec3& eye, float fogHidesBeyond) {
  items_.clear();
  auto seen = [&](const engine::Bounds& bounds) {
    return glm::length(eye - glm::clamp(eye, bounds.min, bounds.max)) <= fogHidesBeyond && camera.Contains(bounds) &&
           culling_.Shows(bounds);  // not in rooms the camera cannot see into
  };
  for (const engine::MeshRenderer* renderer : engine.FindObjectsOfType<engine::MeshRenderer>()) {
    if (!renderer->isShown() || !camera.Sees(renderer->gameObject()->layer()) || batches_.Holds(renderer)) continue;
    const engine::Material* material = renderer->sharedMaterial(0).get();
    if (!material) continue;  // nothing to draw with: the scene's builder was told when it set no material
    const engine::Bounds bounds = renderer->bounds();
    if (!seen(bounds)) continue;
    const GpuMesh* mesh = MeshOf(*renderer);
    if (!mesh) continue;
    items_.push_back({renderer, material, mesh, bounds, glm::length(bounds.center() - eye)});
  }
  for (const StaticBatches::Batch* batch : batches_.Drawn()) {
    const engine::MeshRenderer& sample = *batch->sample;
    if (!camera.Sees(sample.gameObject()->layer()) || !seen(batch->bounds)) continue;
    items_.push_back({&sample, sample.sharedMaterial(0).get(), &batch->gpu, batch->bounds, glm::length(batch->bounds.center() - eye), batch});
  }
}

const GpuMesh* SceneRenderer::MeshOf(const engine::MeshRenderer& renderer) {
  return renderer.mesh ? meshes_.Built(renderer.mesh) : &meshes_.Primitive(renderer.primitive);
}

// A fitting's glow may be a slot of its own (a lamp's second material): the
// surface glows with every slot's emission.
glm::vec3 SceneRenderer::Emission(const engine::MeshRenderer& renderer) {
  glm::vec3 sum{0.0f};
  for (int slot = 0; slot < renderer.materialCount(); ++slot) {
    const auto material = renderer.sharedMaterial(slot);
    if (!material) continue;
    // A tint glows with its alpha, so a flame fades with its light.
    const engine::Color tint = material->GetColor(engine::MaterialProperty::TintColor);
    sum += Rgb(material->GetColor(engine::MaterialProperty::EmissionColor)) + Rgb(tint) * tint.a;
  }
  return sum;
}

GLuint SceneRenderer::PictureTexture(const std::string& image) {
  if (!image.ends_with(kPictureExtension)) return 0;
  auto it = pictures_.find(image);
  if (it != pictures_.end()) return it->second;
  GLuint texture = 0;
  std::optional<Picture> picture = ReadImage(assetsRoot_ / image);
  if (!picture) {
    engine::Log::Warning("kurune: cannot read the picture " + image + " below " + assetsRoot_.string() + "; the surface stays plain");
  } else {
    // Our faces put the texture's first row at their bottom; pictures are stored top row first.
    const size_t row = static_cast<size_t>(picture->width) * 4;
    std::vector<uint8_t> flipped(picture->pixels.size());
    for (int y = 0; y < picture->height; ++y)
      std::copy_n(&picture->pixels[static_cast<size_t>(y) * row], row, &flipped[static_cast<size_t>(picture->height - 1 - y) * row]);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  pictures_.emplace(image, texture);
  return texture;
}

// Text in the world, after the see-through surfaces: a quad facing along the
// object's forward, as big as the text's pixels times its character size, in
// its own colour whatever the light.
void SceneRenderer::DrawTextMeshes(engine::Engine& engine, const engine::Camera& camera, float fogHidesBeyond) {
  const glm::vec3 eye = camera.transform()->position();
  const GpuMesh& quad = meshes_.Primitive(engine::PrimitiveType::Quad);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(quad.vertexArray);
  // A text shines in its own colour: no light reaches it.
  at_ = &programs_.Use(0, 0);
  GlProgram::Set(at_->mapping, 2);
  for (const engine::TextMesh* text : engine.FindObjectsOfType<engine::TextMesh>()) {
    if (text->text.empty() || !text->isActiveAndEnabled()) continue;
    const glm::vec3 at = text->transform()->position();
    if (glm::length(at - eye) > fogHidesBeyond || !camera.Sees(text->gameObject()->layer())) continue;
    const int pixelSize = text->fontSize > 0 ? text->fontSize : kTextMeshPixels;
    const std::string fontFile = text->font ? text->font->path.string() : std::string();
    const TextTexture& image = texts_.Get(fonts_, fontFile, pixelSize, kTextMeshWrap, TextTextures::Align::Center, text->text);
    if (!image.texture) continue;
    const float width = static_cast<float>(image.width) * text->characterSize;
    const float height = static_cast<float>(image.height) * text->characterSize;
    // The text's first row is its top: the quad is turned upside down to show it so.
    const glm::mat4 model = glm::scale(WorldMatrix(*text->transform()), glm::vec3(width, -height, 1.0f));
    GlProgram::Set(at_->model, model);
    GlProgram::Set(at_->normalMatrix, glm::transpose(glm::inverse(model)));
    const engine::Color c = text->color;
    GlProgram::Set(at_->color, glm::vec4(0.0f, 0.0f, 0.0f, c.a));
    GlProgram::Set(at_->emission, glm::vec3(c.r, c.g, c.b));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, image.texture);
    glDrawElements(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_INT, nullptr);
  }
}

void SceneRenderer::DrawItem(const Item& item) {
  const engine::Material& material = *item.material;
  if (!SetSurfaceLights(item.bounds) && item.batch) {
    // More lights reach the batch than it has slots for, so some piece would
    // lose one of its own: the pieces are drawn one by one instead.
    for (const engine::MeshRenderer* piece : item.batch->pieces) {
      DrawItem({piece, &material, MeshOf(*piece), piece->bounds(), item.distance});
    }
    return;
  }
  // A batch's vertices are in the world already.
  const glm::mat4 model = item.batch ? glm::mat4(1.0f) : WorldMatrix(*item.renderer->transform());
  GlProgram::Set(at_->model, model);
  CullBackFaces(item, model);
  GlProgram::Set(at_->normalMatrix, glm::transpose(glm::inverse(model)));
  const engine::Color c = material.color();
  GlProgram::Set(at_->color, glm::vec4(c.r, c.g, c.b, c.a));
  GlProgram::Set(at_->emission, Emission(*item.renderer));
  glActiveTexture(GL_TEXTURE0);
  const bool screen = BindChannelPicture(material);
  GlProgram::Set(at_->unlit, screen ? 1.0f : 0.0f);
  if (screen) {
    GlProgram::Set(at_->mapping, 2);
  } else if (const GLuint picture = PictureTexture(material.mainTexture())) {
    glBindTexture(GL_TEXTURE_2D, picture);
    GlProgram::Set(at_->mapping, 2);
  } else {
    const SurfaceKind kind = SurfaceFor(material);
    glBindTexture(GL_TEXTURE_2D, Texture(kind));
    GlProgram::Set(at_->mapping, MappingOf(kind) == SurfaceMapping::World ? 1 : 2);
    GlProgram::Set(at_->repeat, WorldRepeatMetres(kind));
  }
  glBindVertexArray(item.mesh->vertexArray);
  glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace app
