#pragma once
// The action titles shown beside the use prompt, set per object in the scene.
#include <string>

struct Titles {
  std::string DoorOpen = "Open Door";
  std::string DoorClose = "Close Door";
  std::string DoorLock = "Lock Door";
  std::string DrawerOpen = "Open Drawer";
  std::string DrawerClose = "Close Drawer";
  std::string SwitchOn = "Switch On";
  std::string SwitchOff = "Switch Off";
};
