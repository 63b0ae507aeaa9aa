/*
 * Shows what the AI is thinking as lines over the scene and as two text panels, drawn with Dear
 * ImGui. HandleKey toggles it, and the first Draw while it is shown starts ImGui. Follow hooks a
 * callback onto the watch it finds, so that mind_ holds a copy of the latest step, and the drawing
 * reads only that copy. World points reach the screen through OverlayProjection, which cuts each
 * segment at the near plane. Hiding the overlay or destroying it removes the callback.
 */
#include "app/desktop/MindOverlay.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/desktop/DesktopWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "yandere/ai/YandereMindWatch.h"

namespace app {

namespace {
using engine::Vector3;

constexpr ImU32 kPathColour = IM_COL32(255, 220, 60, 255);
constexpr ImU32 kDestinationColour = IM_COL32(255, 80, 255, 255);
constexpr ImU32 kUnseenColour = IM_COL32(60, 230, 90, 255);
constexpr ImU32 kSeenColour = IM_COL32(255, 50, 50, 255);
constexpr ImU32 kViewColour = IM_COL32(90, 200, 255, 200);
constexpr ImU32 kNearNoiseColour = IM_COL32(255, 150, 40, 255);
constexpr ImU32 kFarNoiseColour = IM_COL32(255, 150, 40, 130);
constexpr float kLineWidth = 2.0f;
/// Lines on the floor float this far above it, so the floor does not swallow them (units).
constexpr float kAboveFloor = 0.05f;
constexpr int kRingSegments = 48;
constexpr float kDestinationRadius = 0.4f;

/// The panels show but never take the mouse or the keys.
constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoNav |
                                         ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_AlwaysAutoResize |
                                         ImGuiWindowFlags_NoSavedSettings;

// Holds references only, so the projection and the draw list must outlive it; DrawScene makes one
// for a single frame.
class Lines {
 public:
  Lines(const OverlayProjection& view, ImDrawList& list) : view_(view), list_(list) {}

  void Line(const Vector3& a, const Vector3& b, ImU32 colour, float width = kLineWidth) const {
    // A segment wholly behind the near plane has no projection and is left out.
    if (auto seg = view_.Segment(a, b)) list_.AddLine({seg->first.x, seg->first.y}, {seg->second.x, seg->second.y}, colour, width);
  }

  /// A flat ring round `centre`, in the plane of its height.
  void Ring(const Vector3& centre, float radius, ImU32 colour, float width = kLineWidth) const {
    Vector3 from = centre + Vector3(radius, 0.0f, 0.0f);
    // Steps of 7.5 degrees; the last one, at the full circle, comes back to the start and closes
    // the ring.
    for (int i = 1; i <= kRingSegments; ++i) {
      const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / kRingSegments;
      const Vector3 to = centre + Vector3(radius * std::cos(a), 0.0f, radius * std::sin(a));
      Line(from, to, colour, width);
      from = to;
    }
  }

 private:
  const OverlayProjection& view_;
  ImDrawList& list_;
};

Vector3 OnFloor(Vector3 point) {
  point.y += kAboveFloor;
  return point;
}

/// `forward` turned about the vertical by `degrees`, flattened.
Vector3 Turned(Vector3 forward, float degrees) {
  // Flattening comes before the length test: a look straight up or down leaves nothing, and the
  // fixed forward then avoids normalising a zero vector.
  forward.y = 0.0f;
  if (engine::Vec3::Magnitude(forward) < 1e-5f) forward = engine::Vec3::forward;
  return engine::Quat::Euler({0.0f, degrees, 0.0f}) * engine::Vec3::Normalized(forward);
}

void PathOnTheFloor(const Lines& lines, const YandereMind& mind) {
  // Starts at the second corner, so a path of none or one draws nothing.
  for (std::size_t i = 1; i < mind.pathCorners.size(); ++i) {
    lines.Line(OnFloor(mind.pathCorners[i - 1]), OnFloor(mind.pathCorners[i]), kPathColour);
  }
  if (mind.destination) {
    lines.Ring(OnFloor(*mind.destination), kDestinationRadius, kDestinationColour);
    // An upright pole of 2 units makes the spot findable when the flat ring is seen edge-on.
    lines.Line(*mind.destination, *mind.destination + Vector3(0.0f, 2.0f, 0.0f), kDestinationColour);
  }
}

/// Her field of view as her test lets it through: the two edges and the arc at her see distance.
void FieldOfView(const Lines& lines, const YandereMind& mind) {
  const float half = mind.sightHalfAngle;
  const float reach = mind.seeDistance;
  lines.Line(mind.eyes, mind.eyes + Turned(mind.eyesForward, -half) * reach, kViewColour);
  lines.Line(mind.eyes, mind.eyes + Turned(mind.eyesForward, half) * reach, kViewColour);
  constexpr int kArcSegments = 24;
  Vector3 from = mind.eyes + Turned(mind.eyesForward, -half) * reach;
  for (int i = 1; i <= kArcSegments; ++i) {
    // The arc runs from -half to +half in 24 equal steps. With half = 60 each step is 5 degrees,
    // and i = 12 gives -60 + 120 * 12 / 24 = 0, straight ahead.
    const Vector3 to = mind.eyes + Turned(mind.eyesForward, -half + 2.0f * half * static_cast<float>(i) / kArcSegments) * reach;
    lines.Line(from, to, kViewColour, 1.0f);
    from = to;
  }
}

void NoiseRings(const Lines& lines, const YandereMind::Noise& noise) {
  // A noise that was heard gets rings twice as thick as one that was not.
  const float width = noise.heard ? 3.0f : 1.5f;
  lines.Ring(OnFloor(noise.at), noise.nearRange, kNearNoiseColour, width);
  lines.Ring(OnFloor(noise.at), noise.runRange, kFarNoiseColour, width);
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

std::string Point(const Vector3& v) {
  char text[64];
  // snprintf cuts off what does not fit, so huge coordinates shorten the text and do not overrun
  // the buffer.
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
  return text;
}

// A string_view need not end in a zero, which %s requires. The temporary string lives until the
// end of the ImGui call it is passed to.
std::string Text(std::string_view view) { return std::string(view); }
}  // namespace

// Takes the camera's values once, so an instance is good for one frame. A field of view of 60 in a
// 1280 x 720 window gives tanHalfY_ = 0.577 and tanHalfX_ = 0.577 * 1.778 = 1.026. Members are
// initialised in the order the class declares them, so tanHalfY_ has to be declared before
// tanHalfX_. The floor of 0.01 on near_ keeps the later division by depth away from zero.
OverlayProjection::OverlayProjection(const engine::Camera& camera, glm::vec2 windowSize)
    : eye_(camera.transform()->position()),
      toCamera_(engine::Quat::Inverse(camera.transform()->rotation())),
      tanHalfY_(std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f)),
      tanHalfX_(tanHalfY_ * (windowSize.y > 0.0f ? windowSize.x / windowSize.y : 1.0f)),
      near_(std::max(camera.nearClipPlane, 0.01f)),
      size_(windowSize) {}

// Undoes the camera's position and then its rotation, so that z is the depth in front of it.
Vector3 OverlayProjection::ToCamera(const Vector3& world) const { return toCamera_ * (world - eye_); }

// Needs a positive p.z, which Segment ensures by cutting first. A point straight ahead, (0, 0, 5),
// lands in the middle of the window; y is turned over because window y grows downwards.
glm::vec2 OverlayProjection::ToWindow(const Vector3& p) const {
  return {(p.x / (p.z * tanHalfX_) + 1.0f) * 0.5f * size_.x, (1.0f - p.y / (p.z * tanHalfY_)) * 0.5f * size_.y};
}

std::optional<std::pair<glm::vec2, glm::vec2>> OverlayProjection::Segment(const Vector3& a, const Vector3& b) const {
  Vector3 ca = ToCamera(a), cb = ToCamera(b);
  if (ca.z < near_ && cb.z < near_) return std::nullopt;
  // The part behind the near plane is cut off where the segment crosses it.
  if (ca.z < near_) ca = ca + (cb - ca) * ((near_ - ca.z) / (cb.z - ca.z));
  // At most one end is still behind at this stage, so the two depths differ and the divisor is not
  // zero. With near_ = 1, an end at z = -1 and the other at 3 are cut at (1 + 1) / (3 + 1) = 0.5
  // of the way.
  if (cb.z < near_) cb = cb + (ca - cb) * ((near_ - cb.z) / (ca.z - cb.z));
  return std::pair{ToWindow(ca), ToWindow(cb)};
}

MindOverlay::~MindOverlay() {
  // The callback holds this object's address, so it must go even when ImGui was never started.
  StopWatching();
  if (!started_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool MindOverlay::HandleKey(const SDL_Event& event) {
  // Key repeats are ignored, or holding the key down would flip the overlay on and off.
  if (event.type != SDL_KEYDOWN || event.key.keysym.sym != kToggleKey || event.key.repeat) return false;
  shown_ = !shown_;
  if (!shown_) StopWatching();
  return true;
}

bool MindOverlay::Start(DesktopWindow& window) {
  // Starting is tried once: after a failure failed_ stays set, so the error is not logged again at
  // each frame.
  if (started_ || failed_) return started_;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // a debug view leaves no files behind in the player's folder
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;  // the game decides whether the cursor shows
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext()) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    engine::Log::Error("kurune: the debug overlay cannot start its drawing; it stays off");
    ImGui::DestroyContext();
    failed_ = true;
    return false;
  }
  started_ = true;
  return true;
}

void MindOverlay::Follow(engine::Engine& engine) {
  // Once watch_ tests false, the old mind is dropped and the scene is searched again, so a new
  // scene is picked up at the next Draw.
  if (watch_) return;
  mind_.reset();
  YandereMindWatch* watch = engine.FindObjectOfType<YandereMindWatch>();
  if (!watch) return;
  watch_ = watch;
  // Read fills mind_ at once, so the panels have something to show before the next step arrives.
  mind_ = watch->Read();
  watch->onStep = [this](const YandereMind& mind) { mind_ = mind; };
}

void MindOverlay::StopWatching() {
  if (watch_) watch_->onStep = nullptr;
  watch_.reset();
  mind_.reset();
}

void MindOverlay::Draw(engine::Engine& engine, DesktopWindow& window) {
  if (!shown_ || !Start(window)) return;
  Follow(engine);
  // Taken once per frame, for the age of the last noise in DrawPanels.
  now_ = engine.time().time();
  // The backends go first, because ImGui::NewFrame uses the window size and input they set.
  // DisplaySize is therefore read only after this.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (mind_) {
    // Without a main camera the lines are left out, but the panels still appear.
    if (const engine::Camera* camera = engine::Camera::main(engine)) {
      const ImVec2 size = ImGui::GetIO().DisplaySize;
      DrawScene(OverlayProjection(*camera, {size.x, size.y}));
    }
  }
  DrawPanels();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void MindOverlay::DrawScene(const OverlayProjection& view) const {
  const YandereMind& mind = *mind_;
  // The background list lies behind the ImGui windows, so the lines do not cross the text.
  const Lines lines(view, *ImGui::GetBackgroundDrawList());
  PathOnTheFloor(lines, mind);
  FieldOfView(lines, mind);
  if (mind.lastNoise) NoiseRings(lines, *mind.lastNoise);
  // Drawn last so that the line of sight stays on top of the path, the view and the rings.
  lines.Line(mind.eyes, mind.playerHead, mind.seen ? kSeenColour : kUnseenColour, 3.0f);
}

void MindOverlay::DrawPanels() const {
  ImGui::SetNextWindowPos({10.0f, 10.0f}, ImGuiCond_Always);
  ImGui::Begin("Kurune (F3)", nullptr, kPanelFlags);
  if (!mind_) {
    ImGui::TextUnformatted("no Kurune in this scene");
    // Each Begin needs its End, on this early way out too. The player panel is left out, as its
    // data comes from the same mind.
    ImGui::End();
    return;
  }
  const YandereMind& mind = *mind_;
  ImGui::Text("state       %s (was %s)", Text(AIStateName(mind.state)).c_str(), Text(AIStateName(mind.prevState)).c_str());
  ImGui::Text("temper      %s", Text(KuruneStateName(mind.temper)).c_str());
  ImGui::Text("anger       %d (fresh %.1f s)", mind.angerLevel, mind.tempAnger);
  ImGui::Text("difficulty  %s", Text(DifficultyName(mind.difficulty)).c_str());
  ImGui::TextColored(mind.seen ? ImVec4(1.0f, 0.3f, 0.3f, 1.0f) : ImVec4(0.3f, 0.9f, 0.4f, 1.0f), "sees player %s (clear line: %s)",
                     YesNo(mind.seen), YesNo(mind.lineOfSight));
  if (mind.destination) {
    ImGui::Text("heading to  %s, %zu corners", Point(*mind.destination).c_str(), mind.pathCorners.size());
  } else {
    ImGui::TextUnformatted("heading to  nowhere");
  }
  ImGui::Separator();
  if (mind.cooldowns.empty()) ImGui::TextUnformatted("no cooldown running");
  for (const YandereMind::Cooldown& c : mind.cooldowns) ImGui::Text("%-28s %6.1f s", Text(c.name).c_str(), c.seconds);
  ImGui::End();

  // The pivot (0, 1) pins the panel's lower left corner, so it grows upwards as lines are added:
  // in a window 720 high its bottom stays at 710.
  ImGui::SetNextWindowPos({10.0f, ImGui::GetIO().DisplaySize.y - 10.0f}, ImGuiCond_Always, {0.0f, 1.0f});
  ImGui::Begin("Player", nullptr, kPanelFlags);
  ImGui::Text("room        %s", mind.playerRoom.empty() ? "(none)" : mind.playerRoom.c_str());
  if (mind.floorTile) {
    ImGui::Text("floor tile  %s (%s, %s)", mind.floorTile->name.c_str(), Text(FloorKindName(mind.floorTile->kind)).c_str(),
                Text(TileFlagName(mind.floorTile->flag)).c_str());
  } else {
    ImGui::TextUnformatted("floor tile  (none)");
  }
  if (mind.lastNoise) {
    // At a game time of 12.5 a noise made at 10.0 shows as 2.5 s ago.
    ImGui::Text("last noise  %.1f s ago, %s, %s", now_ - mind.lastNoise->time, mind.lastNoise->running ? "running" : "walking",
                mind.lastNoise->heard ? "she heard it" : "unheard");
  } else {
    ImGui::TextUnformatted("last noise  (none yet)");
  }
  ImGui::End();
}

}  // namespace app
