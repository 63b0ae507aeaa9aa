/*
 * Converts between world, viewport (0 to 1) and pixel coordinates, and tests boxes against the
 * view. The conversions and the box test share the tangent of half the vertical field of view and
 * the aspect ratio, which comes from the pixel rectangle of the target texture or, without one,
 * the screen. Camera space has z pointing forward.
 */
#include "engine/render/Camera.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Camera* Camera::main(const Engine& engine) {
  // A tagged object whose camera is missing or inactive is passed over, so a later one can still
  // be chosen.
  for (GameObject* object : engine.FindGameObjectsWithTag(kMainCameraTag)) {
    Camera* camera = object->GetComponent<Camera>();
    if (camera && camera->isActiveAndEnabled()) return camera;
  }
  return nullptr;
}

Vector4 Camera::pixelRect() const {
  const Screen& screen = engine()->System<RenderWorld>().screen;
  const float w = static_cast<float>(targetTexture ? targetTexture->width : screen.width());
  const float h = static_cast<float>(targetTexture ? targetTexture->height : screen.height());
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
  const Vector4 r = pixelRect();
  // A rectangle without height counts as square, which avoids a division by zero.
  return r.w > 0.0f ? r.z / r.w : 1.0f;
}

float Camera::TanHalfFov() const {
  // The clamp keeps the tangent positive and finite; at 180 degrees the half angle would reach 90,
  // where it has no bound.
  return std::tan(Mathf::Clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  const float t = TanHalfFov();
  // A point on the plane one unit ahead: at 90 degrees and aspect 2, viewport (1, 0.5) gives (2,
  // 0, 1). Because z is 1, scaling by nearClipPlane lands on the near plane at any angle.
  const Vector3 local{(2.0f * v.x - 1.0f) * t * aspect(), (2.0f * v.y - 1.0f) * t, 1.0f};
  const Vector3 direction = Vec3::Normalized(transform()->rotation() * local);
  // The ray starts on the near plane, where the view begins.
  const Vector3 origin = transform()->position() + transform()->rotation() * (local * nearClipPlane);
  return {origin, direction};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  const Vector4 r = pixelRect();
  return {r.z > 0.0f ? (s.x - r.x) / r.z : 0.0f, r.w > 0.0f ? (s.y - r.y) / r.w : 0.0f, s.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
  return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
  const Vector3 local = Quat::Inverse(transform()->rotation()) * (worldPoint - transform()->position());
  const float t = TanHalfFov();
  // Points behind the camera mirror through the centre, as a projection does.
  const float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
  // The true depth is returned in z, not the adjusted divisor, so callers can tell by its sign
  // that a point is behind the camera.
  return {0.5f + local.x / (z * t * aspect()) * 0.5f, 0.5f + local.y / (z * t) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
  const Vector3 v = WorldToViewportPoint(worldPoint);
  const Vector4 r = pixelRect();
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

bool Camera::Contains(const Bounds& box) const {
  // Planes of the view in camera space, as inward normals through the eye
  // (sides) or at the clip distances (near, far); a box is outside when all
  // its corners lie behind one plane.
  const float ty = TanHalfFov();
  const float tx = ty * aspect();
  // Only the sign of the dot product matters, so the normals need no unit length. The first one
  // accepts x >= -tx * z, the inner side of the left edge.
  const std::array<Vector3, 4> sides{Vector3{1.0f, 0.0f, tx}, Vector3{-1.0f, 0.0f, tx}, Vector3{0.0f, 1.0f, ty},
                                     Vector3{0.0f, -1.0f, ty}};
  std::array<Vector3, 8> corners;
  const Quaternion toCamera = Quat::Inverse(transform()->rotation());
  for (int i = 0; i < 8; ++i) {
    const Vector3 world{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                        (i & 4) ? box.max.z : box.min.z};
    corners[static_cast<size_t>(i)] = toCamera * (world - transform()->position());
  }
  auto allBehind = [&](auto&& inFront) {
    for (const Vector3& c : corners) {
      if (inFront(c)) return false;
    }
    return true;
  };
  if (allBehind([&](const Vector3& c) { return c.z >= nearClipPlane; })) return false;
  if (allBehind([&](const Vector3& c) { return c.z <= farClipPlane; })) return false;
  for (const Vector3& n : sides) {
    if (allBehind([&](const Vector3& c) { return glm::dot(n, c) >= 0.0f; })) return false;
  }
  // A box near a corner of the view can be outside and still get here, since no single plane has
  // all its corners behind it.
  return true;
}

}  // namespace engine
