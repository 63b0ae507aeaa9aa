#pragma once
// The flashlight's 21 gauge pictures, one per 5 % band of charge:
// "Battery_0_red", "Battery_5", "Battery_10" ... "Battery_95", "Battery_100",
// loaded by name from kFolder. Bands are closed at the top: 95 shows
// "Battery_95", 95.01 "Battery_100"; at or below 1 % the gauge is the red one.
#include <array>
#include <memory>
#include <string>

namespace engine {
struct Sprite;
class Resources;
}  // namespace engine

/// The band of a charge (0..100 %): 100, 95 ... 5, or 0 for the red gauge at or below 1 %.
int BatteryBand(float charge);

class BatterySpritesClass {
 public:
  static constexpr int kCount = 21;
  static constexpr const char* kFolder = "Icons/BatteryRemaining/";

  /// "Battery_0_red" for band 0, else "Battery_" + band.
  static std::string SpriteName(int band);
  /// Loads all 21 from the assets' kFolder; a missing one is logged by the resources and stays empty.
  void Load(engine::Resources& resources);
  /// The picture of a band (0, 5 ... 100); null when not loaded.
  std::shared_ptr<const engine::Sprite> ForBand(int band) const;

 private:
  std::array<std::shared_ptr<const engine::Sprite>, kCount> sprites_{};
};
