#pragma once
// A sprite being drawn: straight shapes laid over each other with their
// antialiased coverage, and written out as an RGBA PNG.
#include <filesystem>
#include <vector>

#include "Shapes.h"

namespace sprites {

/// Straight (not premultiplied) colour, 0..1.
struct Colour {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

/// The same colour at another opacity.
constexpr Colour WithAlpha(Colour c, float a) { return {c.r, c.g, c.b, a}; }

class Canvas {
 public:
  /// `scale` pixels per unit of the shapes: a picture drawn for one size can
  /// be laid at another with the same one-pixel edges.
  Canvas(int width, int height, float scale = 1.0f);

  int width() const { return width_; }
  int height() const { return height_; }

  /// Lays the shape over what is there.
  void Fill(const Shape& shape, Colour colour);
  /// As Fill, the colour running from `from` at `a` to `to` at `b`.
  void Fill(const Shape& shape, Colour from, Vec a, Colour to, Vec b);
  /// Clears what is under the shape (holes, gaps between parts).
  void Erase(const Shape& shape);

  /// Writes the picture; false when the file cannot be written.
  bool WritePng(const std::filesystem::path& path) const;

 private:
  struct Pixel {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;  // premultiplied
  };
  template <class Paint>
  void Lay(const Shape& shape, Paint paint);

  /// The centre of pixel (x, y) in the shapes' units.
  Vec At(int x, int y) const;
  float CoverageAt(const Shape& shape, Vec at) const;

  int width_, height_;
  float scale_;
  std::vector<Pixel> pixels_;
};

}  // namespace sprites
