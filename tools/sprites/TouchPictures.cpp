// The on-screen touch controls: a round stick base and knob, and round buttons
// each with a glyph for what it does. They are drawn at full strength; the
// touch canvas tints them faint so the school shows through.
#include "Sprites.h"

namespace sprites {
namespace {

constexpr Vec kMiddle{64.0f, 64.0f};
constexpr float kGlyphStroke = 10.0f;

/// The disc every button stands on: a clear face inside a bright rim.
void ButtonFace(Canvas& c) {
  c.Fill(Circle(kMiddle, 60.0f), WithAlpha(kInk, 0.22f));
  c.Fill(Outline(Circle(kMiddle, 58.0f), 5.0f), kInk);
}

/// Lays a glyph, drawn for the whole face, on the upper part of it: the
/// button's word goes on the lower rim.
void Glyph(Canvas& c, const Shape& shape, Colour colour) {
  c.Fill(Scaled(shape, kMiddle, 0.72f, {0.0f, -10.0f}), colour);
}

/// An arrow head of two strokes pointing along (dx, dy), its tip at `tip`.
Shape Chevron(Vec tip, float dx, float dy, float size) {
  const Vec back{tip.x - dx * size, tip.y - dy * size};
  const Vec side{-dy * size, dx * size};
  return Polyline({{back.x + side.x, back.y + side.y}, tip, {back.x - side.x, back.y - side.y}}, kGlyphStroke);
}

void Run(Canvas& c) {
  ButtonFace(c);
  // A figure in full stride, leaning into it.
  Glyph(c, Circle({72.0f, 32.0f}, 9.0f), kInk);
  Glyph(c, Polyline({{67.0f, 45.0f}, {58.0f, 70.0f}}, kGlyphStroke), kInk);
  Glyph(c, Polyline({{58.0f, 70.0f}, {74.0f, 82.0f}, {70.0f, 100.0f}}, kGlyphStroke), kInk);
  Glyph(c, Polyline({{58.0f, 70.0f}, {46.0f, 86.0f}, {32.0f, 88.0f}}, kGlyphStroke), kInk);
  Glyph(c, Polyline({{65.0f, 51.0f}, {80.0f, 60.0f}, {90.0f, 52.0f}}, kGlyphStroke), kInk);
  Glyph(c, Polyline({{65.0f, 51.0f}, {50.0f, 52.0f}, {42.0f, 64.0f}}, kGlyphStroke), kInk);
}

void Use(Canvas& c) {
  ButtonFace(c);
  // A press: a dot inside a ring.
  Glyph(c, Circle(kMiddle, 11.0f), kInk);
  Glyph(c, Outline(Circle(kMiddle, 26.0f), 6.0f), kInk);
}

void Crouch(Canvas& c) {
  ButtonFace(c);
  // A figure down on its heels, under a low line.
  Glyph(c, Line({34.0f, 34.0f}, {94.0f, 34.0f}, 5.0f), WithAlpha(kInk, 0.6f));
  Glyph(c, Circle({54.0f, 52.0f}, 9.0f), kInk);
  Glyph(c, Polyline({{60.0f, 64.0f}, {74.0f, 82.0f}}, kGlyphStroke), kInk);
  Glyph(c, Polyline({{74.0f, 82.0f}, {56.0f, 86.0f}, {64.0f, 100.0f}}, kGlyphStroke), kInk);
  Glyph(c, Polyline({{64.0f, 70.0f}, {80.0f, 72.0f}, {86.0f, 86.0f}}, kGlyphStroke), kInk);
  Glyph(c, Line({40.0f, 102.0f}, {90.0f, 102.0f}, 5.0f), WithAlpha(kInk, 0.6f));
}

void Zoom(Canvas& c) {
  ButtonFace(c);
  const Vec lens{58.0f, 58.0f};
  Glyph(c, Outline(Circle(lens, 20.0f), 7.0f), kInk);
  Glyph(c, Line({73.0f, 73.0f}, {90.0f, 90.0f}, 10.0f), kInk);
  Glyph(c, Union(Line({48.0f, 58.0f}, {68.0f, 58.0f}, 5.0f), Line({58.0f, 48.0f}, {58.0f, 68.0f}, 5.0f)), kInk);
}

void Pause(Canvas& c) {
  ButtonFace(c);
  for (float x : {52.0f, 76.0f}) Glyph(c, Box({x, 64.0f}, {6.0f, 22.0f}, 3.0f), kInk);
}

void QuickTime(Canvas& c, float towards) {
  ButtonFace(c);
  Glyph(c, Chevron({64.0f + 18.0f * towards, 64.0f}, towards, 0.0f, 24.0f), kInk);
  Glyph(c, Chevron({64.0f - 4.0f * towards, 64.0f}, towards, 0.0f, 24.0f), WithAlpha(kInk, 0.55f));
}

/// The stick's base: a ring with a mark at each of the four pushes.
void StickBase(Canvas& c) {
  const Vec centre{96.0f, 96.0f};
  c.Fill(Circle(centre, 92.0f), WithAlpha(kInk, 0.18f));
  c.Fill(Outline(Circle(centre, 89.0f), 5.0f), kInk);
  c.Fill(Outline(Circle(centre, 46.0f), 2.5f), WithAlpha(kInk, 0.4f));
  const float reach = 74.0f;
  for (const Vec& way : {Vec{0.0f, -1.0f}, Vec{0.0f, 1.0f}, Vec{-1.0f, 0.0f}, Vec{1.0f, 0.0f}}) {
    const Vec tip{centre.x + way.x * reach, centre.y + way.y * reach};
    const Vec back{tip.x - way.x * 12.0f, tip.y - way.y * 12.0f};
    const Vec side{-way.y * 10.0f, way.x * 10.0f};
    c.Fill(Polygon({tip, {back.x + side.x, back.y + side.y}, {back.x - side.x, back.y - side.y}}), kInk);
  }
}

/// The knob: a lit dome with a rim.
void StickKnob(Canvas& c) {
  const Vec centre{48.0f, 48.0f};
  c.Fill(Circle(centre, 44.0f), kInk, {0.0f, 6.0f}, Colour{0.62f, 0.62f, 0.66f, 1.0f}, {0.0f, 92.0f});
  c.Fill(Outline(Circle(centre, 42.0f), 3.0f), WithAlpha(kInk, 0.9f));
  c.Fill(Outline(Circle(centre, 28.0f), 2.0f), WithAlpha(kDark, 0.25f));
}

}  // namespace

std::vector<Recipe> TouchPictures() {
  // Named after the touch buttons they dress, so the controls look them up by the button's own name.
  return {
      {"Icons/Touch/Joystick", 192, 192, StickBase},
      {"Icons/Touch/Knob", 96, 96, StickKnob},
      {"Icons/Touch/AccBtn", 128, 128, Run},
      {"Icons/Touch/InteractBtn", 128, 128, Use},
      {"Icons/Touch/CrouchBtn", 128, 128, Crouch},
      {"Icons/Touch/ZoomBtn", 128, 128, Zoom},
      {"Icons/Touch/PauseBtn", 128, 128, Pause},
      {"Icons/Touch/QuickLeftBtn", 128, 128, [](Canvas& c) { QuickTime(c, -1.0f); }},
      {"Icons/Touch/QuickRightBtn", 128, 128, [](Canvas& c) { QuickTime(c, 1.0f); }},
  };
}

}  // namespace sprites
