// The loading screen's backgrounds: the school at night, seen from beyond its
// fence, dark enough that the level's name and the tips read over it, and the
// plain backdrop a level without a picture of its own keeps.
#include <string>

#include "Sprites.h"

namespace sprites {
namespace {

constexpr int kWidth = 960, kHeight = 540;
constexpr float kGround = 440.0f;
constexpr Colour kNightTop{0.035f, 0.035f, 0.08f, 1.0f}, kHaze{0.15f, 0.11f, 0.19f, 1.0f};
constexpr Colour kWall{0.075f, 0.07f, 0.1f, 1.0f}, kPane{0.11f, 0.12f, 0.16f, 1.0f}, kBlack{0.01f, 0.01f, 0.015f, 1.0f};

Shape Whole() { return Box({kWidth / 2.0f, kHeight / 2.0f}, {kWidth / 2.0f + 2.0f, kHeight / 2.0f + 2.0f}); }

void Sky(Canvas& c) {
  c.Fill(Whole(), kNightTop, {0.0f, 0.0f}, kHaze, {0.0f, kGround - 40.0f});
  const Vec moon{790.0f, 92.0f};
  c.Fill(Circle(moon, 90.0f), WithAlpha(kHaze, 0.25f));
  c.Fill(Circle(moon, 34.0f), Colour{0.86f, 0.85f, 0.8f, 1.0f});
  // The dark of the moon is the sky behind it, halo and all.
  c.Fill(Circle({moon.x + 12.0f, moon.y - 6.0f}, 30.0f), Colour{0.083f, 0.067f, 0.126f, 1.0f});
  for (const Vec star : {Vec{90, 60}, Vec{210, 120}, Vec{330, 40}, Vec{560, 80}, Vec{650, 30}, Vec{900, 170}, Vec{40, 190}})
    c.Fill(Circle(star, 1.6f), WithAlpha(kInk, 0.7f));
}

/// The three floors of classrooms either side of the clock tower; one pane
/// still lit a dim red, as if someone were up there.
void Building(Canvas& c) {
  c.Fill(Box({480.0f, 345.0f}, {340.0f, 97.0f}), kWall);
  c.Fill(Box({480.0f, 246.0f}, {346.0f, 4.0f}), kBlack);
  c.Fill(Box({480.0f, 230.0f}, {56.0f, 86.0f}), kWall);
  c.Fill(Polygon({{414.0f, 146.0f}, {546.0f, 146.0f}, {480.0f, 96.0f}}), kBlack);
  const Vec clock{480.0f, 196.0f};
  c.Fill(Circle(clock, 22.0f), Colour{0.42f, 0.4f, 0.36f, 1.0f});
  c.Fill(Line(clock, {clock.x, clock.y - 15.0f}, 3.0f), kBlack);
  c.Fill(Line(clock, {clock.x + 11.0f, clock.y + 4.0f}, 3.0f), kBlack);
  for (int floor = 0; floor < 3; ++floor) {
    const float y = 282.0f + 52.0f * static_cast<float>(floor);
    for (float x = 170.0f; x <= 800.0f; x += 48.0f) {
      if (x > 410.0f && x < 550.0f) continue;
      const bool lit = floor == 1 && x > 640.0f && x < 680.0f;
      c.Fill(Box({x, y}, {14.0f, 17.0f}, 1.5f), lit ? Colour{0.42f, 0.08f, 0.08f, 1.0f} : kPane);
      c.Fill(Line({x, y - 17.0f}, {x, y + 17.0f}, 2.0f), kWall);
    }
  }
  c.Fill(Box({480.0f, 412.0f}, {34.0f, 30.0f}), kBlack);
}

/// The ground and the school's railings in front, darkening towards the bottom
/// where the prompt and the tips sit.
void Foreground(Canvas& c) {
  c.Fill(Box({480.0f, (kGround + kHeight) / 2.0f}, {484.0f, (kHeight - kGround) / 2.0f + 2.0f}), kBlack);
  for (float x = 8.0f; x < static_cast<float>(kWidth); x += 22.0f)
    c.Fill(Polyline({{x, 512.0f}, {x, 452.0f}, {x + 4.0f, 444.0f}}, 3.0f), Colour{0.07f, 0.07f, 0.09f, 1.0f});
  c.Fill(Line({0.0f, 466.0f}, {static_cast<float>(kWidth), 466.0f}, 4.0f), Colour{0.07f, 0.07f, 0.09f, 1.0f});
  c.Fill(Whole(), WithAlpha(kBlack, 0.0f), {0.0f, 300.0f}, WithAlpha(kBlack, 0.7f), {0.0f, static_cast<float>(kHeight)});
}

void School(Canvas& c) {
  Sky(c);
  Building(c);
  Foreground(c);
}

}  // namespace

std::vector<Recipe> LoadingPictures() {
  return {{"Backgrounds/School", kWidth, kHeight, School},
          {"Backgrounds/Loading", 16, 16, [](Canvas& c) { c.Fill(Whole(), Colour{0.03f, 0.03f, 0.05f, 1.0f}); }}};
}

}  // namespace sprites
