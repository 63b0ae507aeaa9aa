// The game's icon: her eye, a heart for a pupil, watching from the dark with a
// tear of blood. Drawn once on a 256-unit tile and laid at every size the
// desktops look for, each with its own one-pixel edges.
#include <string>

#include "Sprites.h"

namespace sprites {
namespace {

constexpr float kDesign = 256.0f;
constexpr Vec kCentre{128.0f, 120.0f};

/// An almond of `halfWidth` and `halfHeight`: where two equal circles overlap.
Shape Almond(Vec centre, float halfWidth, float halfHeight) {
  const float offset = (halfWidth * halfWidth - halfHeight * halfHeight) / (2.0f * halfHeight);
  const float radius = offset + halfHeight;
  return Intersect(Circle({centre.x, centre.y + offset}, radius), Circle({centre.x, centre.y - offset}, radius));
}

void Icon(Canvas& c) {
  const Colour night{0.11f, 0.08f, 0.17f, 1.0f}, black{0.02f, 0.015f, 0.035f, 1.0f};
  const Colour blood{0.80f, 0.06f, 0.12f, 1.0f}, deepBlood{0.42f, 0.01f, 0.05f, 1.0f};
  const Shape tile = Box({128.0f, 128.0f}, {118.0f, 118.0f}, 44.0f);
  c.Fill(tile, night, {0.0f, 10.0f}, black, {0.0f, 246.0f});
  c.Fill(Outline(Grown(tile, -3.0f), 6.0f), WithAlpha(blood, 0.55f));

  const Shape eye = Almond(kCentre, 88.0f, 44.0f);
  c.Fill(Grown(eye, 10.0f), WithAlpha(black, 0.8f));
  c.Fill(eye, Colour{0.95f, 0.92f, 0.9f, 1.0f}, {0.0f, kCentre.y - 44.0f}, Colour{0.70f, 0.66f, 0.68f, 1.0f}, {0.0f, kCentre.y + 44.0f});
  c.Fill(Intersect(Circle(kCentre, 36.0f), eye), blood, {0.0f, kCentre.y - 36.0f}, deepBlood, {0.0f, kCentre.y + 36.0f});
  c.Fill(Heart({kCentre.x, kCentre.y + 2.0f}, 15.0f), black);
  c.Fill(Circle({kCentre.x + 15.0f, kCentre.y - 14.0f}, 6.0f), WithAlpha(kInk, 0.85f));
  // The upper lid's shadow falls over the eye.
  c.Fill(Intersect(eye, Outline(Almond({kCentre.x, kCentre.y - 6.0f}, 92.0f, 44.0f), 10.0f)), WithAlpha(black, 0.6f));

  // A tear of blood from the eye's lower edge.
  const Vec tear{kCentre.x + 22.0f, kCentre.y + 40.0f};
  const Shape drop = SmoothUnion(Circle({tear.x, tear.y + 62.0f}, 13.0f),
                                 Polygon({{tear.x - 5.0f, tear.y}, {tear.x + 5.0f, tear.y}, {tear.x + 11.0f, tear.y + 58.0f},
                                          {tear.x - 11.0f, tear.y + 58.0f}}),
                                 6.0f);
  c.Fill(drop, blood, {0.0f, tear.y}, deepBlood, {0.0f, tear.y + 75.0f});
}

}  // namespace

std::vector<Recipe> AppIcons() {
  std::vector<Recipe> sizes;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    sizes.push_back({"Icons/App/kurune-" + std::to_string(size), size, size, Icon, static_cast<float>(size) / kDesign});
  }
  return sizes;
}

}  // namespace sprites
