#pragma once
// The school's pistol: hand object 3 of the item switcher with its model, its
// muzzle flash and its sounds (named in assets/audio/Weapon.json), the marks
// its shots leave, its pickup and a box of cartridges in the Security room,
// the ammo panel on the HUD, and Kurune's colliders as flesh that takes the
// shots' damage message and shrugs it off.

namespace content::school {

struct Build;

inline constexpr const char* kPistolTemplate = "PistolDrop";
inline constexpr const char* kCartridgesTemplate = "BulletsDrop";
/// Item ids of the shipped catalogue.
inline constexpr int kPistolItem = 29, kCartridgeItem = 30;
/// What the pistol lying in the school has loaded, and what its box holds.
inline constexpr int kPistolLoaded = 8, kCartridgesInBox = 12;
/// The surface tag her colliders carry.
inline constexpr const char* kFleshTag = "Flesh";

/// After the player, the hand lights and Kurune exist.
void BuildWeapon(Build& b);

}  // namespace content::school
