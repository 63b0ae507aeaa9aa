#pragma once
// The kinds, lock settings and movement of dynamic objects, stored as 32-bit integers.
#include <cstdint>

enum class Type_Dynamic : int32_t { Door = 0, Drawer = 1, Lever = 2, Valve = 3, MovableInteract = 4 };
enum class Type_Use : int32_t { Normal = 0, Locked = 1, Jammed = 2 };
/// Mouse: dragged by the player through physics; Animation: plays clips.
enum class Type_Interact : int32_t { Mouse = 0, Animation = 1 };
/// Script: a scene key or other code sets hasKey; Inventory: an item with id keyID.
enum class Type_Key : int32_t { Script = 0, Inventory = 1 };

/// Scene names that the level contract gives behaviour to.
namespace DynamicName {
inline constexpr const char* Door = "door";                // substring
inline constexpr const char* Locker = "locker";            // exact
inline constexpr const char* Switch = "switch";            // exact for the use flag, substring for the closing clip
inline constexpr const char* PowerSwitch = "powerswitch";  // exact
inline constexpr const char* Draws = "draws";              // substring
}  // namespace DynamicName
