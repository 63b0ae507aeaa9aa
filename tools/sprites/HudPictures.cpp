// The HUD's own pictures: the lantern's oil gauge, the flashlight's battery gauge, the key prompts' mouse
// images and key cap, the inventory's slot frames and the save icon.
#include <string>

#include "Sprites.h"

namespace sprites {
namespace {

// --- oil gauge --------------------------------------------------------------

Shape Drop() {
  return SmoothUnion(Circle({64.0f, 80.0f}, 32.0f), Polygon({{64.0f, 10.0f}, {34.0f, 66.0f}, {94.0f, 66.0f}}), 8.0f);
}

/// A drop filled from the bottom to `percent`; nearly empty it turns red.
void OilLevel(Canvas& c, int percent) {
  const float top = 14.0f, bottom = 112.0f;
  const Shape drop = Drop();
  c.Fill(drop, WithAlpha(kDark, 0.35f));
  const float level = bottom - (bottom - top) * static_cast<float>(percent) / 100.0f;
  const Colour oil = percent <= 10 ? kRed : kAmber;
  if (percent > 0) c.Fill(Below(Grown(drop, -4.0f), level), oil, {0.0f, level}, WithAlpha(oil, 0.75f), {0.0f, bottom});
  c.Fill(Outline(drop, 6.0f), kInk);
}

// --- battery gauge ----------------------------------------------------------

/// A battery lying on its side, charged from the left up to `percent`; the flat
/// one is drawn empty and red, low charge amber.
void BatteryLevel(Canvas& c, int percent) {
  const Shape body = Box({60.0f, 64.0f}, {46.0f, 26.0f}, 8.0f);
  const Shape cap = Box({112.0f, 64.0f}, {6.0f, 11.0f}, 3.0f);
  const bool flat = percent == 0;
  const Colour rim = flat ? kRed : kInk;
  c.Fill(body, WithAlpha(kDark, 0.35f));
  const float left = 20.0f, right = 100.0f;
  const float level = left + (right - left) * static_cast<float>(percent) / 100.0f;
  const Colour charge = percent <= 15 ? kAmber : kGreen;
  if (!flat) c.Fill(Intersect(Grown(body, -6.0f), Box({0.0f, 64.0f}, {level, 40.0f})), charge);
  c.Fill(Outline(body, 6.0f), rim);
  c.Fill(cap, rim);
}

// --- mouse ------------------------------------------------------------------

enum class MouseButton { Left, Right, Middle };

/// A mouse seen from above, the button the prompt asks for lit.
void Mouse(Canvas& c, MouseButton lit) {
  const Colour light{0.95f, 0.95f, 0.95f, 1.0f}, line{0.16f, 0.16f, 0.18f, 1.0f}, glow{1.0f, 0.6f, 0.18f, 1.0f};
  const Vec centre{52.0f, 66.0f};
  const float splitY = 58.0f;
  const Shape body = Box(centre, {42.0f, 58.0f}, 40.0f);
  c.Fill(body, light, {0.0f, 8.0f}, Colour{0.74f, 0.74f, 0.76f, 1.0f}, {0.0f, 124.0f});
  const Shape top = Intersect(Grown(body, -3.0f), Box({centre.x, 0.0f}, {60.0f, splitY}));
  if (lit == MouseButton::Left) c.Fill(Intersect(top, Box({0.0f, 0.0f}, {centre.x, 200.0f})), glow);
  if (lit == MouseButton::Right) c.Fill(Intersect(top, Box({104.0f, 0.0f}, {centre.x, 200.0f})), glow);
  c.Fill(Line({10.0f, splitY}, {94.0f, splitY}, 4.0f), line);
  c.Fill(Line({centre.x, 8.0f}, {centre.x, splitY}, 4.0f), line);
  const Shape wheel = Box({centre.x, 34.0f}, {7.0f, 13.0f}, 7.0f);
  c.Fill(wheel, lit == MouseButton::Middle ? glow : light);
  c.Fill(Outline(wheel, 4.0f), line);
  c.Fill(Outline(body, 5.0f), line);
}

// --- key cap ----------------------------------------------------------------

/// The box a key prompt writes the key's name on: a light cap over a darker lip.
void KeyCap(Canvas& c) {
  c.Fill(Box({56.0f, 40.0f}, {54.0f, 35.0f}, 12.0f), Colour{0.55f, 0.55f, 0.58f, 1.0f});
  c.Fill(Box({56.0f, 35.0f}, {50.0f, 30.0f}, 10.0f), kInk, {0.0f, 5.0f}, Colour{0.84f, 0.84f, 0.86f, 1.0f}, {0.0f, 65.0f});
}

// --- inventory slots --------------------------------------------------------

/// An empty slot: a dark see-through tile with a faint rim.
void EmptySlot(Canvas& c) {
  const Shape tile = Box({48.0f, 48.0f}, {44.0f, 44.0f}, 10.0f);
  c.Fill(tile, Colour{0.05f, 0.05f, 0.07f, 0.55f});
  c.Fill(Outline(tile, 3.0f), WithAlpha(kInk, 0.45f));
}

/// A slot holding an item: a bright rim that takes the inventory's tints
/// (normal, selected, disabled) over a darker tile.
void ItemSlot(Canvas& c) {
  const Shape tile = Box({48.0f, 48.0f}, {44.0f, 44.0f}, 10.0f);
  c.Fill(tile, Colour{0.1f, 0.1f, 0.12f, 0.72f}, {0.0f, 4.0f}, Colour{0.03f, 0.03f, 0.04f, 0.8f}, {0.0f, 92.0f});
  c.Fill(Outline(Grown(tile, -5.0f), 2.0f), WithAlpha(kInk, 0.25f));
  c.Fill(Outline(tile, 4.5f), kInk);
}

// --- save icon --------------------------------------------------------------

/// A floppy disk: shutter at the top, label below.
void SaveIcon(Canvas& c) {
  const Shape disk = Polygon({{18.0f, 14.0f}, {96.0f, 14.0f}, {114.0f, 32.0f}, {114.0f, 114.0f}, {18.0f, 114.0f}});
  c.Fill(Grown(disk, -3.0f), WithAlpha(kShade, 0.35f));
  c.Fill(Box({60.0f, 30.0f}, {26.0f, 13.0f}, 2.0f), kInk);
  c.Erase(Box({72.0f, 30.0f}, {5.0f, 8.0f}));
  c.Fill(Box({66.0f, 86.0f}, {34.0f, 20.0f}, 3.0f), kInk);
  for (float y : {80.0f, 92.0f}) c.Erase(Line({42.0f, y}, {90.0f, y}, 3.0f));
  c.Fill(Outline(Grown(disk, -3.0f), kStroke), kInk);
}

// --- heart -------------------------------------------------------------------

/// The heart beside the health number; its clip beats it by scale.
void HeartIcon(Canvas& c) {
  const Colour blood{0.80f, 0.06f, 0.12f, 1.0f}, deepBlood{0.42f, 0.01f, 0.05f, 1.0f};
  const Shape heart = Heart({64.0f, 60.0f}, 42.0f);
  c.Fill(heart, blood, {0.0f, 20.0f}, deepBlood, {0.0f, 110.0f});
  c.Fill(Outline(heart, kStroke), kInk);
}

}  // namespace

std::vector<Recipe> OilGauge() {
  std::vector<Recipe> levels;
  // The lantern names its gauge in steps of five: "Oil_100", "Oil_95" ... "Oil_0".
  for (int percent = 0; percent <= 100; percent += 5) {
    levels.push_back({"Icons/OilPercentagle/Oil_" + std::to_string(percent), 128, 128,
                      [percent](Canvas& c) { OilLevel(c, percent); }});
  }
  return levels;
}

std::vector<Recipe> BatteryGauge() {
  std::vector<Recipe> levels;
  // The flashlight's bands: "Battery_0_red", "Battery_5" ... "Battery_100".
  for (int percent = 0; percent <= 100; percent += 5) {
    const std::string name = percent == 0 ? "Battery_0_red" : "Battery_" + std::to_string(percent);
    levels.push_back({"Icons/BatteryRemaining/" + name, 128, 128, [percent](Canvas& c) { BatteryLevel(c, percent); }});
  }
  return levels;
}

std::vector<Recipe> HudPictures() {
  return {
      {"Mouse0", 104, 128, [](Canvas& c) { Mouse(c, MouseButton::Left); }},
      {"Mouse1", 104, 128, [](Canvas& c) { Mouse(c, MouseButton::Right); }},
      {"Mouse2", 104, 128, [](Canvas& c) { Mouse(c, MouseButton::Middle); }},
      {"Icons/UI/KeyCap", 112, 76, KeyCap},
      {"Icons/UI/SlotEmpty", 96, 96, EmptySlot},
      {"Icons/UI/SlotItem", 96, 96, ItemSlot},
      {"Icons/UI/Save", 128, 128, SaveIcon},
      {"Icons/UI/Heart", 128, 128, HeartIcon},
  };
}

}  // namespace sprites
