#pragma once
// A view into the world. Screen points are pixels with the origin at the
// bottom-left of the window (as the pointer reports them); viewport points run
// 0..1 over the camera's part of the window. The z of a screen or viewport
// point is its distance in front of the camera along its forward axis.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Ray.h"

namespace engine {

class Engine;
struct RenderTexture;

/// A part of the window, in 0..1 of its width and height.
struct ViewportRect {
  float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  /// Vertical field of view in degrees (1..179).
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  ViewportRect rect;
  /// Cameras with a higher depth draw later, on top.
  float depth = 0.0f;
  /// Bit i set: objects of layer i are drawn.
  uint32_t cullingMask = 0xFFFFFFFFu;
  Color backgroundColor = Color::black();
  /// Draws into this render target instead of the window; null for the window.
  std::shared_ptr<RenderTexture> targetTexture;
  /// Full-screen passes drawn over this camera's image, in order (the blood overlay ...).
  std::vector<std::shared_ptr<Material>> screenPasses;

  /// The enabled camera on the active object tagged "MainCamera", or null.
  static Camera* main(const Engine& engine);

  /// The camera's part of its target (the window or its render texture) in pixels: x, y, width, height.
  Vector4 pixelRect() const;
  float aspect() const;

  Ray ViewportPointToRay(const Vector3& viewportPoint) const;
  Ray ScreenPointToRay(const Vector3& screenPoint) const;
  Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
  Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
  Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;

  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
  /// True when some part of the box lies inside the view between the clip planes.
  bool Contains(const Bounds& box) const;

 private:
  float TanHalfFov() const;
};

}  // namespace engine
