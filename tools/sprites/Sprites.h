#pragma once
// Every picture the game loads by name, as a recipe: its name below assets/
// (without ".png"), its size in pixels and how to draw it.
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace sprites {

struct Recipe {
  std::string name;
  int width = 128, height = 128;
  std::function<void(Canvas&)> draw;
  /// Pixels per unit the recipe draws in (pictures drawn once for many sizes).
  float scale = 1.0f;
};

// The shared palette: light line-art that reads on the dark HUD and takes the
// game's tints, with a few warm or coloured accents where they tell items apart.
inline constexpr Colour kInk{0.96f, 0.95f, 0.92f, 1.0f};
inline constexpr Colour kShade{0.72f, 0.72f, 0.74f, 1.0f};
inline constexpr Colour kDark{0.12f, 0.12f, 0.14f, 1.0f};
inline constexpr Colour kAmber{1.0f, 0.72f, 0.25f, 1.0f};
inline constexpr Colour kFlame{1.0f, 0.55f, 0.15f, 1.0f};
inline constexpr Colour kRed{0.86f, 0.16f, 0.14f, 1.0f};
inline constexpr Colour kGreen{0.42f, 0.86f, 0.46f, 1.0f};
/// Line thickness of icons drawn at 128 pixels: about 3.5 pixels at 64.
inline constexpr float kStroke = 7.0f;

/// The item catalogue's icons ("Icons/Key" ...).
std::vector<Recipe> ItemIcons();
/// The lantern's oil gauge ("Icons/OilPercentagle/Oil_0" ... "Oil_100").
std::vector<Recipe> OilGauge();
/// The flashlight's battery gauge ("Icons/BatteryRemaining/Battery_0_red", "Battery_5" ... "Battery_100").
std::vector<Recipe> BatteryGauge();
/// The key prompts' mouse images and key cap, the inventory slots and the save icon.
std::vector<Recipe> HudPictures();
/// The on-screen stick and the round touch buttons, named after the buttons.
std::vector<Recipe> TouchPictures();
/// The game's own icon for the desktop's menu and the window, at the sizes
/// desktops look for ("Icons/App/kurune-48" ...).
std::vector<Recipe> AppIcons();
/// The chalk digits of the classroom boards ("Digits/0" ... "Digits/9").
std::vector<Recipe> BoardDigits();
/// The loading screen's backgrounds ("Backgrounds/School", "Backgrounds/Loading").
std::vector<Recipe> LoadingPictures();

}  // namespace sprites
