// The inventory's item icons: 128 x 128, drawn inside a 12-pixel margin so an
// icon stretched over its slot stays clear of the slot's frame.
#include <cmath>

#include "Sprites.h"

namespace sprites {
namespace {

/// A light silhouette: a soft fill under a bold outline.
void Silhouette(Canvas& c, const Shape& shape, Colour fill) {
  // The stroke lies 3.5 pixels to each side of the edge, so it goes on second to cover the fill's
  // rim, and the picture ends 3.5 pixels beyond the shape.
  c.Fill(shape, fill);
  c.Fill(Outline(shape, kStroke), kInk);
}

void Key(Canvas& c) {
  const Vec bow{38.0f, 40.0f};
  // The shaft runs from the bow to the lower right; the teeth hang off it.
  const Vec from{52.0f, 54.0f}, to{106.0f, 108.0f};
  // A unit vector at right angles to the 45-degree shaft, so a tooth's 16 pixels are its true
  // length. If the shaft's slope changes, this must change with it.
  const Vec side{0.7071f, -0.7071f};
  // The ring spans radii 14 to 24 and the shaft starts 19.8 pixels from its centre, so the shaft's
  // round end sinks into the ring without entering the hole.
  Shape key = Union(Outline(Circle(bow, 19.0f), 10.0f), Line(from, to, 10.0f));
  for (float along : {0.62f, 0.84f}) {
    const Vec root{from.x + (to.x - from.x) * along, from.y + (to.y - from.y) * along};
    key = Union(key, Line(root, {root.x + side.x * 16.0f, root.y + side.y * 16.0f}, 9.0f));
  }
  c.Fill(key, kInk);
  c.Fill(Circle(bow, 7.0f), WithAlpha(kAmber, 0.55f));
}

void Oil(Canvas& c) {
  const Shape body = Box({60.0f, 78.0f}, {36.0f, 32.0f}, 9.0f);
  // The spout starts at y 48, just under the can's top edge at y 46, so the can's outline covers
  // the joint.
  c.Fill(Line({84.0f, 48.0f}, {110.0f, 26.0f}, 8.0f), kInk);
  c.Fill(Outline(Box({50.0f, 38.0f}, {16.0f, 9.0f}, 5.0f), 6.0f), kInk);
  Silhouette(c, body, WithAlpha(kShade, 0.35f));
  // A drop on the can says what is inside.
  const Shape drop = SmoothUnion(Circle({60.0f, 86.0f}, 12.0f),
                                 Polygon({{60.0f, 60.0f}, {50.0f, 80.0f}, {70.0f, 80.0f}}), 3.0f);
  c.Fill(drop, kAmber);
}

void Candle(Canvas& c) {
  c.Fill(Box({64.0f, 110.0f}, {36.0f, 6.0f}, 6.0f), kShade);
  const Shape wax = Union(Box({64.0f, 80.0f}, {17.0f, 30.0f}, 4.0f), Circle({52.0f, 56.0f}, 6.0f));
  // Both gradient points have y 0, so the shade runs across the wax, from its left edge at x 47 to
  // its right edge at x 81.
  c.Fill(wax, Colour{0.97f, 0.94f, 0.84f, 1.0f}, {47.0f, 0.0f}, Colour{0.78f, 0.74f, 0.64f, 1.0f}, {81.0f, 0.0f});
  c.Fill(Line({64.0f, 50.0f}, {64.0f, 41.0f}, 3.0f), kShade);
  const Shape flame = SmoothUnion(Circle({64.0f, 30.0f}, 9.0f), Polygon({{64.0f, 8.0f}, {56.0f, 28.0f}, {72.0f, 28.0f}}), 4.0f);
  c.Fill(Grown(flame, 4.0f), WithAlpha(kFlame, 0.3f));
  c.Fill(flame, kFlame);
  c.Fill(Circle({64.0f, 32.0f}, 4.5f), Colour{1.0f, 0.92f, 0.55f, 1.0f});
}

void Flashlight(Canvas& c) {
  // Lying along the diagonal, the head up and to the right.
  const Vec pivot{64.0f, 64.0f};
  // The parts are laid out level around y 64, then turned by one angle about one pivot, which
  // keeps them lined up.
  const float turn = 35.0f;
  const Shape body = Box({50.0f, 64.0f}, {34.0f, 12.0f}, 5.0f);
  const Shape head = Polygon({{82.0f, 52.0f}, {104.0f, 42.0f}, {104.0f, 86.0f}, {82.0f, 76.0f}});
  c.Fill(Rotated(Polygon({{106.0f, 44.0f}, {124.0f, 34.0f}, {124.0f, 94.0f}, {106.0f, 84.0f}}), pivot, turn),
         Colour{1.0f, 0.96f, 0.75f, 0.3f}, {0.0f, 30.0f}, Colour{1.0f, 0.96f, 0.75f, 0.0f}, {0.0f, 100.0f});
  Silhouette(c, Rotated(Union(body, head), pivot, turn), WithAlpha(kShade, 0.45f));
  c.Fill(Rotated(Line({106.0f, 46.0f}, {106.0f, 82.0f}, 5.0f), pivot, turn), Colour{1.0f, 0.93f, 0.6f, 1.0f});
  c.Fill(Rotated(Box({46.0f, 64.0f}, {7.0f, 4.0f}, 2.0f), pivot, turn), kInk);
}

void Lantern(Canvas& c) {
  c.Fill(Outline(Circle({64.0f, 20.0f}, 9.0f), 5.0f), kInk);
  c.Fill(Polygon({{44.0f, 40.0f}, {84.0f, 40.0f}, {76.0f, 29.0f}, {52.0f, 29.0f}}), kInk);
  const Shape glass = Box({64.0f, 70.0f}, {19.0f, 27.0f}, 7.0f);
  // Silhouette's two steps are done apart here, because the flame goes over the tint and under the
  // frame.
  c.Fill(glass, WithAlpha(kAmber, 0.4f));
  const Shape flame = SmoothUnion(Circle({64.0f, 78.0f}, 7.0f), Polygon({{64.0f, 58.0f}, {58.0f, 76.0f}, {70.0f, 76.0f}}), 3.0f);
  c.Fill(flame, kFlame);
  c.Fill(Outline(glass, 5.0f), kInk);
  for (float x : {42.0f, 86.0f}) c.Fill(Line({x, 42.0f}, {x, 100.0f}, 5.0f), kInk);
  c.Fill(Box({64.0f, 106.0f}, {27.0f, 7.0f}, 3.0f), kInk);
}

void Pistol(Canvas& c) {
  const Shape slide = Box({66.0f, 44.0f}, {46.0f, 12.0f}, 3.0f);
  const Shape grip = Grown(Polygon({{36.0f, 52.0f}, {62.0f, 52.0f}, {54.0f, 104.0f}, {26.0f, 104.0f}}), 3.0f);
  // The box starts at y 56, the slide's bottom edge, so it keeps just the part of the ring that
  // hangs below the slide.
  const Shape guard = Intersect(Outline(Circle({68.0f, 58.0f}, 13.0f), 5.0f), Box({70.0f, 66.0f}, {16.0f, 10.0f}));
  const Shape gun = Union(Union(slide, grip), guard);
  c.Fill(gun, Colour{0.9f, 0.9f, 0.93f, 1.0f}, {0.0f, 30.0f}, Colour{0.62f, 0.63f, 0.68f, 1.0f}, {0.0f, 104.0f});
  c.Fill(Line({66.0f, 58.0f}, {62.0f, 68.0f}, 4.0f), kInk);
  // Grooves on the slide and the grip, so the shape reads as a gun and not a blob.
  for (float x : {30.0f, 37.0f, 44.0f}) c.Erase(Line({x, 38.0f}, {x, 50.0f}, 2.5f));
  for (float y : {66.0f, 78.0f, 90.0f}) c.Erase(Line({36.0f, y}, {50.0f, y}, 2.5f));
  c.Fill(Box({109.0f, 44.0f}, {3.0f, 5.0f}), kDark);
}

void Bullets(Canvas& c) {
  const Colour brass{0.95f, 0.8f, 0.45f, 1.0f}, brassDark{0.7f, 0.55f, 0.25f, 1.0f};
  const Colour copper{0.92f, 0.6f, 0.4f, 1.0f}, copperDark{0.68f, 0.38f, 0.24f, 1.0f};
  for (float x : {36.0f, 64.0f, 92.0f}) {
    // The circle gives the round nose and the lower box the straight sides, down to y 68. The case
    // starts at y 66 and is drawn later, so it covers the tip's foot.
    const Shape tip = Union(Intersect(Circle({x, 52.0f}, 10.5f), Box({x, 48.0f}, {11.0f, 14.0f})),
                            Box({x, 60.0f}, {10.5f, 8.0f}));
    c.Fill(tip, copper, {x - 10.0f, 0.0f}, copperDark, {x + 10.0f, 0.0f});
    c.Fill(Box({x, 86.0f}, {11.0f, 20.0f}, 1.5f), brass, {x - 11.0f, 0.0f}, brassDark, {x + 11.0f, 0.0f});
    c.Fill(Box({x, 107.0f}, {12.5f, 3.0f}, 1.5f), brassDark);
    c.Fill(Line({x - 5.0f, 72.0f}, {x - 5.0f, 100.0f}, 3.0f), WithAlpha(kInk, 0.6f));
  }
}

void Battery(Canvas& c) {
  const Shape body = Box({64.0f, 72.0f}, {22.0f, 40.0f}, 7.0f);
  c.Fill(Box({64.0f, 28.0f}, {9.0f, 6.0f}, 2.0f), kInk);
  c.Fill(body, WithAlpha(kShade, 0.25f));
  // Three bars of charge, the top one empty.
  for (float y : {96.0f, 78.0f}) c.Fill(Box({64.0f, y}, {13.0f, 7.0f}, 2.0f), kGreen);
  // The empty bar keeps the 18-pixel step of the full ones: y 96, 78, 60.
  c.Fill(Outline(Box({64.0f, 60.0f}, {13.0f, 7.0f}, 2.0f), 3.0f), WithAlpha(kGreen, 0.6f));
  c.Fill(Outline(body, kStroke), kInk);
}

void Medkit(Canvas& c) {
  // Drawn before the box, whose opaque fill starts at y 38 and hides the handle's lower bar at y
  // 40.5 to 47.5, leaving an open arch.
  c.Fill(Outline(Box({64.0f, 34.0f}, {17.0f, 10.0f}, 5.0f), 7.0f), kInk);
  const Shape box = Box({64.0f, 74.0f}, {48.0f, 36.0f}, 10.0f);
  c.Fill(box, kInk, {0.0f, 38.0f}, Colour{0.78f, 0.78f, 0.8f, 1.0f}, {0.0f, 110.0f});
  c.Fill(Union(Box({64.0f, 74.0f}, {20.0f, 7.5f}, 2.0f), Box({64.0f, 74.0f}, {7.5f, 20.0f}, 2.0f)), kRed);
}

void Bandage(Canvas& c) {
  const Colour cloth{0.97f, 0.95f, 0.89f, 1.0f}, fold{0.74f, 0.71f, 0.64f, 1.0f};
  // The loose end runs off the roll to the right.
  const Shape tail = Polygon({{48.0f, 74.0f}, {112.0f, 80.0f}, {106.0f, 89.0f}, {114.0f, 98.0f}, {48.0f, 98.0f}});
  c.Fill(tail, cloth, {0.0f, 74.0f}, fold, {0.0f, 98.0f});
  for (float x : {72.0f, 90.0f}) c.Fill(Line({x, 82.0f}, {x, 96.0f}, 2.0f), WithAlpha(fold, 0.8f));
  const Vec centre{48.0f, 62.0f};
  // The roll covers the tail's square start at x 48. Both end at y 98 (62 + 36), so the tail
  // leaves the roll along its lowest point.
  c.Fill(Circle(centre, 36.0f), cloth);
  c.Fill(Outline(Circle(centre, 25.0f), 2.5f), fold);
  c.Fill(Outline(Circle(centre, 36.0f), 3.0f), fold);
  c.Fill(Circle(centre, 13.0f), Colour{0.55f, 0.52f, 0.47f, 1.0f});
  // Comes last, since the hole has to go through both the cloth and the core; a ring of core 6
  // pixels wide remains.
  c.Erase(Circle(centre, 7.0f));
}

void Antidote(Canvas& c) {
  const Shape vial = Box({64.0f, 80.0f}, {20.0f, 32.0f}, 13.0f);
  c.Fill(Box({64.0f, 22.0f}, {13.0f, 7.0f}, 3.0f), Colour{0.78f, 0.6f, 0.42f, 1.0f});
  c.Fill(vial, WithAlpha(kInk, 0.18f));
  // Shrinking by 3 pixels matches the inner half of the 6-pixel outline, so the liquid meets the
  // glass line. Below cuts it level at y 68.
  c.Fill(Below(Grown(vial, -3.0f), 68.0f), kGreen, {0.0f, 68.0f}, Colour{0.2f, 0.62f, 0.3f, 1.0f}, {0.0f, 110.0f});
  c.Fill(Outline(Union(vial, Box({64.0f, 40.0f}, {9.0f, 12.0f}, 2.0f)), 6.0f), kInk);
  // Vial and neck overlap from y 48 to 52, and there Union's distance stays near zero: at y 50
  // both give -2, so the outline also inks a bar across the mouth. This clears it between the
  // neck's inner walls, x 58 to 70.
  c.Erase(Box({64.0f, 47.0f}, {6.0f, 5.0f}));
  c.Fill(Line({52.0f, 74.0f}, {52.0f, 96.0f}, 4.0f), WithAlpha(kInk, 0.7f));
  // A cross on the glass: a medicine, not a drink.
  c.Fill(Union(Box({68.0f, 88.0f}, {9.0f, 3.0f}), Box({68.0f, 88.0f}, {3.0f, 9.0f})), kInk);
}

}  // namespace

// Nothing is drawn here; each recipe holds a function that main calls with a canvas of the given
// size. The drawings use fixed coordinates, so changing 128 would crop or pad an icon, not resize
// it.
std::vector<Recipe> ItemIcons() {
  return {
      {"Icons/Key", 128, 128, Key},          {"Icons/Oil", 128, 128, Oil},
      {"Icons/Candle", 128, 128, Candle},    {"Icons/Flashlight", 128, 128, Flashlight},
      {"Icons/Lantern", 128, 128, Lantern},  {"Icons/Pistol", 128, 128, Pistol},
      {"Icons/Bullets", 128, 128, Bullets},  {"Icons/Battery", 128, 128, Battery},
      {"Icons/Medkit", 128, 128, Medkit},    {"Icons/Bandage", 128, 128, Bandage},
      {"Icons/Antidote", 128, 128, Antidote},
  };
}

}  // namespace sprites
