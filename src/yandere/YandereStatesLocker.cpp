// Searching the lockers the player hides in, looking through a room's
// windows, and staring into the camera the player watches.
#include "yandere/YandereController.h"

// Placeholders until the locker hunt lands; the states run only the closing steps.
bool YandereController::LockerCheckUpState(float) { return true; }
bool YandereController::AroundLockerState(float) { return true; }
bool YandereController::LookInsideLockerState(float) { return true; }
bool YandereController::LookThroughWindowsState(float) { return true; }
bool YandereController::LookAtCameraState(float) { return true; }
bool YandereController::IsLockerCanBeInteracted(const AIInteractibleObject*) const { return false; }
void YandereController::RunLockUpCheckUp(AIInteractibleObject&) {}
void YandereController::CheckIfPlayerInLocker() {}
void YandereController::LookThroughWindow(const AIRoom&) {}
void YandereController::LookAtCamera(int) {}
