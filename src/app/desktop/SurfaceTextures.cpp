/*
 * Paints grey surface patterns by formula and picks the pattern from words in a name.
 * MakeSurfaceTexture walks the texels and asks Shade for a brightness, which hands over to one
 * painter per kind; the painters build on the shared noise and rectangle helpers. Nothing keeps
 * state between calls, so a texel depends only on its kind and position.
 */
#include "app/desktop/SurfaceTextures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/render/Material.h"

namespace app {

namespace {
std::string Lower(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because tolower is undefined for negative values, which plain
  // char can give for non-ASCII bytes.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Smooth value noise over a lattice of `cells` per texture, wrapping at the edges.
float Hash(int x, int y, int seed) {
  // Unsigned arithmetic wraps on overflow by definition, so large products are fine here. The low
  // 16 bits are scaled to 0..1, both ends included.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + static_cast<uint32_t>(seed) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

float Noise(float u, float v, int cells, int seed) {
  float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  // Adding cells before the second remainder brings negative corners into range: -1 of 4 becomes
  // 3.
  auto at = [&](int i, int j) { return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
  float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return top + (bottom - top) * fy;
}

// Coarse, middle and fine noise; the weights add up to 1, so the result stays in 0..1.
float Grime(float u, float v, int seed) { return 0.5f * Noise(u, v, 4, seed) + 0.3f * Noise(u, v, 16, seed + 1) + 0.2f * Noise(u, v, 64, seed + 2); }

// Distance (0..0.5) from the nearest edge of a cell of a `count` x `count` grid.
float EdgeDistance(float u, float v, float count) {
  float cu = u * count - std::floor(u * count), cv = v * count - std::floor(v * count);
  return std::min(std::min(cu, 1 - cu), std::min(cv, 1 - cv));
}

// Distance inside the rectangle [u0,u1]x[v0,v1], negative outside.
float Inside(float u, float v, float u0, float v0, float u1, float v1) {
  return std::min(std::min(u - u0, u1 - u), std::min(v - v0, v1 - v));
}

float FloorTiles(float u, float v) {
  // Two by two tiles a repeat; every tile a slightly different shade, thin dark grout.
  int tile = static_cast<int>(u * 2) + 2 * static_cast<int>(v * 2);
  float shade = 0.86f + 0.1f * Hash(tile, 7, 3) + 0.08f * Grime(u, v, 11);
  // The distance is in tiles, not texels: a tile is 128 texels wide, so 0.012 darkens the two
  // outermost texels on each side.
  return EdgeDistance(u, v, 2) < 0.012f ? 0.45f : shade;
}

float WallPlaster(float u, float v) { return 0.84f + 0.16f * Grime(u, v, 21) - 0.06f * Noise(u, v, 128, 5); }

float Wood(float u, float v) {
  // 24 half-waves make 12 whole bands across u, and the coarse noise bends them.
  float grain = std::sin((u * 24.0f + 4.0f * Noise(u, v, 4, 31)) * 3.14159f);
  return 0.82f + 0.05f * grain + 0.1f * Noise(u * 4.0f, v * 0.25f, 32, 33);
}

float DoorWood(float u, float v) {
  // Swapping u and v turns the grain across the door.
  float shade = Wood(v * 0.4f, u * 0.4f);
  // Two sunk panels and a glass pane high up, outlined by shadow lines.
  for (auto [v0, v1] : {std::pair{0.08f, 0.45f}, std::pair{0.52f, 0.7f}}) {
    float d = Inside(u, v, 0.15f, v0, 0.85f, v1);
    // Only a thin band just inside each panel's edge is darkened; the panel's middle keeps the
    // wood.
    if (d >= 0 && d < 0.015f) shade *= 0.6f;
  }
  float pane = Inside(u, v, 0.2f, 0.76f, 0.8f, 0.93f);
  if (pane >= 0) shade = pane < 0.012f ? 0.35f : 0.25f + 0.08f * Noise(u, v, 8, 41);
  return shade;
}

float LockerMetal(float u, float v) {
  float shade = 0.82f + 0.08f * Noise(u * 0.2f, v * 4.0f, 32, 51) + 0.06f * Grime(u, v, 53);
  if (Inside(u, v, 0.03f, 0.02f, 0.97f, 0.98f) < 0.0f) shade *= 0.55f;  // the door's rim
  for (int slot = 0; slot < 5; ++slot) {
    // Slots start at v = 0.80, 0.83, 0.86, 0.89 and 0.92. They replace the shade instead of
    // scaling it, so metal noise does not show in them.
    float base = 0.8f + 0.03f * static_cast<float>(slot);
    if (u > 0.25f && u < 0.75f && v > base && v < base + 0.012f) shade = 0.3f;
  }
  if (Inside(u, v, 0.78f, 0.47f, 0.86f, 0.55f) >= 0) shade = 0.45f;  // the latch
  return shade;
}

float Shade(SurfaceKind kind, float u, float v) {
  switch (kind) {
    case SurfaceKind::FloorTiles: return FloorTiles(u, v);
    case SurfaceKind::WallPlaster: return WallPlaster(u, v);
    case SurfaceKind::DoorWood: return DoorWood(u, v);
    case SurfaceKind::LockerMetal: return LockerMetal(u, v);
    case SurfaceKind::Wood: return Wood(u, v);
    case SurfaceKind::Plain: break;
  }
  return 1.0f;
}
}  // namespace

// The first match wins, so the order of the tests matters: "Wooden Door" is a door and "wood
// floor" is floor tiles.
SurfaceKind SurfaceFor(std::string_view name) {
  const std::string n = Lower(name);
  auto has = [&](const char* word) { return n.find(word) != std::string::npos; };
  // A locker's door is a locker, so lockers are asked about before doors.
  if (has("locker")) return SurfaceKind::LockerMetal;
  if (has("door")) return SurfaceKind::DoorWood;
  if (has("floor") || has("tile")) return SurfaceKind::FloorTiles;
  if (has("wall") || has("plaster")) return SurfaceKind::WallPlaster;
  if (has("wood") || has("desk") || has("table")) return SurfaceKind::Wood;
  return SurfaceKind::Plain;
}

SurfaceKind SurfaceFor(const engine::Material& material) {
  std::string texture = material.mainTexture();
  // The material's name counts only when there is no texture name; a texture name without a known
  // word gives Plain.
  return SurfaceFor(texture.empty() ? material.name() : texture);
}

SurfaceMapping MappingOf(SurfaceKind kind) {
  return kind == SurfaceKind::DoorWood || kind == SurfaceKind::LockerMetal ? SurfaceMapping::Object : SurfaceMapping::World;
}

float WorldRepeatMetres(SurfaceKind kind) { return kind == SurfaceKind::FloorTiles ? 1.2f : 2.0f; }

std::vector<uint8_t> MakeSurfaceTexture(SurfaceKind kind) {
  const int n = kind == SurfaceKind::Plain ? 1 : kSurfaceTextureSize;
  std::vector<uint8_t> pixels(static_cast<std::size_t>(n * n * 4));
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(n), v = (static_cast<float>(y) + 0.5f) / static_cast<float>(n);
      // The clamp is needed because floor shades can reach 1.04, which would not fit a byte.
      // Adding 0.5 rounds to nearest: 0.45 gives 115.25 and is stored as 115.
      auto value = static_cast<uint8_t>(std::clamp(Shade(kind, u, v), 0.0f, 1.0f) * 255.0f + 0.5f);
      uint8_t* p = &pixels[static_cast<std::size_t>((y * n + x) * 4)];
      p[0] = p[1] = p[2] = value;
      p[3] = 255;
    }
  }
  return pixels;
}

}  // namespace app
