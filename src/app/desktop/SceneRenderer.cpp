#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

namespace app {

namespace {
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uNormalMatrix) * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

const char* kFragmentShader = R"(#version 330 core
const int MAX_LIGHTS = 32;
const int MAX_SURFACE_LIGHTS = 8;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uSurface;
uniform int uMapping;      // 1 tiled over the world, 2 stretched over the object
uniform float uRepeat;     // metres per repeat of a world-tiled texture
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform int uLightCount;   // lights that reach this surface, listed in uLightIndex
uniform int uLightIndex[MAX_SURFACE_LIGHTS];
uniform vec4 uLightPosition[MAX_LIGHTS];   // xyz position, w range (0: directional)
uniform vec4 uLightDirection[MAX_LIGHTS];  // xyz forward, w cosine of the half cone (-2: all round)
uniform vec3 uLightColor[MAX_LIGHTS];
uniform int uFogMode;      // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;   // start, end, density

// Plain surfaces sample a white texel: one path for every pixel is faster on
// software renderers than a branch.
vec3 Albedo(vec3 n) {
  vec3 a = abs(n);
  vec2 world = (a.y >= a.x && a.y >= a.z) ? vWorld.xz : (a.x >= a.z ? vWorld.zy : vWorld.xy);
  vec2 uv = uMapping == 2 ? vUv : world / uRepeat;
  return uColor.rgb * texture(uSurface, uv).rgb;
}

vec3 Lighting(vec3 n) {
  vec3 sum = uAmbient;
  for (int s = 0; s < MAX_SURFACE_LIGHTS; ++s) {
    if (s >= uLightCount) break;
    int i = uLightIndex[s];
    vec3 toLight;
    float reach = 1.0;
    if (uLightPosition[i].w <= 0.0) {
      toLight = -uLightDirection[i].xyz;
    } else {
      vec3 d = uLightPosition[i].xyz - vWorld;
      float dist2 = dot(d, d);
      toLight = d * inversesqrt(max(dist2, 1e-8));
      // Full near the lamp, easing to nothing at its range.
      reach = clamp(1.0 - dist2 / (uLightPosition[i].w * uLightPosition[i].w), 0.0, 1.0);
      reach *= reach;
      float cosOuter = uLightDirection[i].w;
      if (cosOuter > -1.5) {
        float c = dot(-toLight, uLightDirection[i].xyz);
        reach *= smoothstep(cosOuter, mix(cosOuter, 1.0, 0.3), c);
      }
    }
    sum += uLightColor[i] * max(dot(n, toLight), 0.0) * reach;
  }
  return sum;
}

float FogKeeps(float dist) {
  if (uFogMode == 1) return clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
  if (uFogMode == 2) return exp(-uFogParams.z * dist);
  if (uFogMode == 3) return exp(-pow(uFogParams.z * dist, 2.0));
  return 1.0;
}

void main() {
  vec3 n = normalize(vNormal);
  // Surfaces are drawn from both sides; light the side that faces the eye.
  if (dot(n, uEye - vWorld) < 0.0) n = -n;
  vec3 rgb = Albedo(n) * Lighting(n) + uEmission;
  rgb = mix(uFogColor, rgb, FogKeeps(length(uEye - vWorld)));
  fragColor = vec4(rgb, uColor.a);
}
)";

// The depth pass: positions only, so that the lit pass shades each pixel once.
const char* kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

glm::vec3 Rgb(const engine::Color& c) { return {c.r, c.g, c.b}; }

glm::mat4 WorldMatrix(const engine::Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) * glm::scale(glm::mat4(1.0f), t.lossyScale());
}

// The engine's frame is left-handed (z forward); GL looks down -z.
glm::mat4 ViewMatrix(const engine::Transform& eye) {
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), eye.position()) * glm::mat4_cast(eye.rotation());
  return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(pose);
}
}  // namespace

SceneRenderer::~SceneRenderer() {
  for (auto& [kind, texture] : textures_) glDeleteTextures(1, &texture);
}

bool SceneRenderer::Init(std::string& error) {
  if (!program_.Build(kVertexShader, kFragmentShader, error) || !depthProgram_.Build(kVertexShader, kDepthFragmentShader, error)) {
    return false;
  }
  at_.model = program_.Uniform("uModel");
  at_.normalMatrix = program_.Uniform("uNormalMatrix");
  at_.color = program_.Uniform("uColor");
  at_.emission = program_.Uniform("uEmission");
  at_.mapping = program_.Uniform("uMapping");
  at_.repeat = program_.Uniform("uRepeat");
  at_.lightCount = program_.Uniform("uLightCount");
  at_.lightIndex = program_.Uniform("uLightIndex[0]");
  depthModel_ = depthProgram_.Uniform("uModel");
  return true;
}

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
  glViewport(0, 0, pixelWidth, pixelHeight);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  std::vector<engine::Camera*> cameras = engine.FindObjectsOfType<engine::Camera>();
  std::erase_if(cameras, [](const engine::Camera* c) { return !c->isActiveAndEnabled(); });
  std::stable_sort(cameras.begin(), cameras.end(), [](const auto* a, const auto* b) { return a->depth < b->depth; });
  for (const engine::Camera* camera : cameras) DrawCamera(engine, *camera, pixelWidth, pixelHeight);
  meshes_.ForgetUnused();
}

void SceneRenderer::DrawCamera(engine::Engine& engine, const engine::Camera& camera, int pixelWidth, int pixelHeight) {
  const auto& r = camera.rect;
  const GLint x = static_cast<GLint>(std::lround(r.x * static_cast<float>(pixelWidth)));
  const GLint y = static_cast<GLint>(std::lround(r.y * static_cast<float>(pixelHeight)));
  const GLsizei w = static_cast<GLsizei>(std::lround(r.width * static_cast<float>(pixelWidth)));
  const GLsizei h = static_cast<GLsizei>(std::lround(r.height * static_cast<float>(pixelHeight)));
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  const engine::Color& bg = camera.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  const engine::Transform& eye = *camera.transform();
  const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
  glm::mat4 projection = glm::perspective(glm::radians(fov), static_cast<float>(w) / static_cast<float>(h),
                                          camera.nearClipPlane, camera.farClipPlane);
  const glm::mat4 viewProjection = projection * ViewMatrix(eye);
  Collect(engine, camera, eye.position());
  std::vector<Item>& items = items_;
  // Opaque surfaces near to far, then see-through surfaces far to near over them.
  auto firstSeeThrough = std::stable_partition(items.begin(), items.end(), [](const Item& i) { return i.material->color().a >= 1.0f; });
  std::stable_sort(items.begin(), firstSeeThrough, [](const Item& a, const Item& b) { return a.distance < b.distance; });
  std::stable_sort(firstSeeThrough, items.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
  glEnable(GL_DEPTH_TEST);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  DrawDepth(items.begin(), firstSeeThrough, viewProjection);

  program_.Use();
  program_.Set("uViewProjection", viewProjection);
  program_.Set("uEye", eye.position());
  program_.Set("uSurface", 0);
  program_.Set("uAmbient", Rgb(engine.System<engine::RenderWorld>().ambientLight));
  SetLights(engine, camera, eye.position());
  SetFog(engine);

  glDepthFunc(GL_LEQUAL);
  for (auto it = items.begin(); it != firstSeeThrough; ++it) DrawItem(*it);
  glDepthFunc(GL_LESS);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (auto it = firstSeeThrough; it != items.end(); ++it) DrawItem(*it);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void SceneRenderer::DrawDepth(std::vector<Item>::const_iterator begin, std::vector<Item>::const_iterator end,
                              const glm::mat4& viewProjection) {
  depthProgram_.Use();
  depthProgram_.Set("uViewProjection", viewProjection);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  for (auto it = begin; it != end; ++it) {
    const glm::mat4 model = WorldMatrix(*it->renderer->transform());
    GlProgram::Set(depthModel_, model);
    CullBackFaces(*it, model);
    glBindVertexArray(it->mesh->vertexArray);
    glDrawElements(GL_TRIANGLES, it->mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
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
  std::vector<const engine::Light*> lights;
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
  for (std::size_t i = 0; i < lights.size(); ++i) {
    const engine::Light& light = *lights[i];
    const std::string index = "[" + std::to_string(i) + "]";
    const bool directional = light.type == engine::LightType::Directional;
    const float range = directional ? 0.0f : std::max(light.range, 0.01f);
    const float cone = light.type == engine::LightType::Spot ? std::cos(glm::radians(std::clamp(light.spotAngle, 1.0f, 179.0f) * 0.5f)) : -2.0f;
    program_.Set("uLightPosition" + index, glm::vec4(light.transform()->position(), range));
    program_.Set("uLightDirection" + index, glm::vec4(light.transform()->forward(), cone));
    program_.Set("uLightColor" + index, Rgb(light.color) * light.intensity);
    lights_.push_back({light.transform()->position(), range});
  }
}

void SceneRenderer::SetSurfaceLights(const engine::Bounds& bounds) {
  reaching_.clear();
  for (std::size_t i = 0; i < lights_.size(); ++i) {
    const ViewLight& light = lights_[i];
    if (light.range <= 0.0f) {
      reaching_.emplace_back(0.0f, static_cast<int>(i));
      continue;
    }
    const glm::vec3 nearest = glm::clamp(light.position, bounds.min, bounds.max);
    const float gap = glm::length(light.position - nearest);
    if (gap < light.range) reaching_.emplace_back(gap / light.range, static_cast<int>(i));
  }
  const std::size_t count = std::min<std::size_t>(reaching_.size(), kMaxSurfaceLights);
  std::partial_sort(reaching_.begin(), reaching_.begin() + static_cast<std::ptrdiff_t>(count), reaching_.end());
  GLint indices[kMaxSurfaceLights] = {};
  for (std::size_t i = 0; i < count; ++i) indices[i] = reaching_[i].second;
  glUniform1iv(at_.lightIndex, kMaxSurfaceLights, indices);
  GlProgram::Set(at_.lightCount, static_cast<int>(count));
}

void SceneRenderer::SetFog(engine::Engine& engine) {
  const engine::FogSettings& fog = engine.System<engine::RenderWorld>().fog;
  program_.Set("uFogMode", fog.enabled ? static_cast<int>(fog.mode) + 1 : 0);
  program_.Set("uFogColor", Rgb(fog.color));
  program_.Set("uFogParams", glm::vec3(fog.startDistance, fog.endDistance, fog.density));
}

void SceneRenderer::Collect(engine::Engine& engine, const engine::Camera& camera, const glm::vec3& eye) {
  items_.clear();
  for (const engine::MeshRenderer* renderer : engine.FindObjectsOfType<engine::MeshRenderer>()) {
    if (!renderer->isShown() || !camera.Sees(renderer->gameObject()->layer())) continue;
    const engine::Material* material = renderer->sharedMaterial(0).get();
    if (!material) continue;  // nothing to draw with: the scene's builder was told when it set no material
    const engine::Bounds bounds = renderer->bounds();
    if (!camera.Contains(bounds)) continue;
    const GpuMesh* mesh = renderer->mesh ? meshes_.Built(renderer->mesh) : &meshes_.Primitive(renderer->primitive);
    if (!mesh) continue;
    items_.push_back({renderer, material, mesh, bounds, glm::length(bounds.center() - eye)});
  }
}

void SceneRenderer::DrawItem(const Item& item) {
  const engine::Material& material = *item.material;
  const glm::mat4 model = WorldMatrix(*item.renderer->transform());
  GlProgram::Set(at_.model, model);
  CullBackFaces(item, model);
  GlProgram::Set(at_.normalMatrix, glm::transpose(glm::inverse(model)));
  const engine::Color c = material.color();
  GlProgram::Set(at_.color, glm::vec4(c.r, c.g, c.b, c.a));
  GlProgram::Set(at_.emission, Rgb(material.GetColor(engine::MaterialProperty::EmissionColor)));
  SetSurfaceLights(item.bounds);
  const SurfaceKind kind = SurfaceFor(material);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, Texture(kind));
  GlProgram::Set(at_.mapping, MappingOf(kind) == SurfaceMapping::World ? 1 : 2);
  GlProgram::Set(at_.repeat, WorldRepeatMetres(kind));
  glBindVertexArray(item.mesh->vertexArray);
  glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace app
