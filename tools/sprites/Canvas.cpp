/*
 * Rasterises shapes, given as signed distances that are negative inside, into a buffer of float
 * pixels and saves it as an 8-bit PNG. Both fills go through Lay and differ only in the paint they
 * hand it; Lay and Erase sample each pixel once, at its centre, and weight their effect by
 * coverage. The order of calls makes the picture: a later fill covers earlier ones, and Erase
 * affects only what is already laid. WritePng works on a copy, so drawing can go on afterwards.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace sprites {
namespace {

/// Share of a pixel the shape covers, from its distance at the pixel centre.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

uint8_t Byte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Canvas::Canvas(int width, int height, float scale)
    : width_(width), height_(height), scale_(scale), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

Vec Canvas::At(int x, int y) const {
  return {(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_};
}

// Shapes measure in their own units, so the distance becomes pixels before the ramp: at scale
// 0.0625, 4 units outside the edge is 0.25 pixel and covers 0.25.
float Canvas::CoverageAt(const Shape& shape, Vec at) const { return Coverage(shape(at) * scale_); }

template <class Paint>
void Canvas::Lay(const Shape& shape, Paint paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Vec at = At(x, y);
      const float cover = CoverageAt(shape, at);
      if (cover <= 0.0f) continue;
      const Colour c = paint(at);
      const float a = c.a * cover;
      Pixel& p = pixels_[static_cast<std::size_t>(y * width_ + x)];
      // Source-over on premultiplied values: opaque paint at half coverage on a clear pixel gives
      // alpha 0.5, and the same again gives 0.75.
      p = {c.r * a + p.r * (1.0f - a), c.g * a + p.g * (1.0f - a), c.b * a + p.b * (1.0f - a), a + p.a * (1.0f - a)};
    }
  }
}

void Canvas::Fill(const Shape& shape, Colour colour) {
  Lay(shape, [colour](Vec) { return colour; });
}

void Canvas::Fill(const Shape& shape, Colour from, Vec a, Colour to, Vec b) {
  // The floor avoids dividing by zero when both points coincide; the whole shape then takes
  // `from`.
  const float dx = b.x - a.x, dy = b.y - a.y, lengthSquared = std::max(dx * dx + dy * dy, 1e-6f);
  Lay(shape, [=](Vec p) {
    // Projects the pixel onto the line from a to b: with y running from 10 to 246, y = 128 gives
    // 0.5. Beyond either end the colour stays flat.
    return Mix(from, to, std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0f, 1.0f));
  });
}

void Canvas::Erase(const Shape& shape) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float keep = 1.0f - CoverageAt(shape, At(x, y));
      Pixel& p = pixels_[static_cast<std::size_t>(y * width_ + x)];
      // Scaling all four channels alike lowers the opacity but keeps the colour that WritePng
      // recovers by division.
      p = {p.r * keep, p.g * keep, p.b * keep, p.a * keep};
    }
  }
}

bool Canvas::WritePng(const std::filesystem::path& path) const {
  // The HUD filters sprites linearly without premultiplying, so a clear pixel
  // next to a drawn one must carry the drawn colour, or edges get a dark fringe.
  // Clear pixels take the average colour of their drawn neighbours, spreading
  // outwards a few pixels.
  std::vector<Colour> straight(pixels_.size(), Colour{0.0f, 0.0f, 0.0f, 0.0f});
  std::vector<bool> known(pixels_.size(), false);
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Pixel& p = pixels_[i];
    if (p.a <= 0.0f) continue;
    straight[i] = {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
    known[i] = true;
  }
  for (int pass = 0; pass < 4; ++pass) {
    // Neighbours are tested in `known` and finds go into `next`, so a pass spreads one pixel; with
    // a single array, colour would run along the scan within one pass.
    std::vector<bool> next = known;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * width_ + x);
        if (known[i]) continue;
        Colour sum{0.0f, 0.0f, 0.0f, 0.0f};
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const std::size_t n = static_cast<std::size_t>(ny * width_ + nx);
            if (!known[n]) continue;
            sum = {sum.r + straight[n].r, sum.g + straight[n].g, sum.b + straight[n].b, 0.0f};
            ++count;
          }
        }
        if (count == 0) continue;
        const float share = 1.0f / static_cast<float>(count);
        // Alpha stays zero, so the borrowed colour never shows by itself.
        straight[i] = {sum.r * share, sum.g * share, sum.b * share, 0.0f};
        next[i] = true;
      }
    }
    known = std::move(next);
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(straight.size() * 4);
  for (const Colour& c : straight) {
    for (float channel : {c.r, c.g, c.b, c.a}) bytes.push_back(Byte(channel));
  }
  std::error_code error;
  // A failure here does not throw; the result depends on the write alone.
  std::filesystem::create_directories(path.parent_path(), error);
  return stbi_write_png(path.string().c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

}  // namespace sprites
