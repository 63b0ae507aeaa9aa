// Her patrol of the waypoints, the walk to where she last noticed the player,
// and looking around on the spot.
#include "yandere/YandereController.h"

// Placeholders until the patrol lands; the states run only the closing steps.
bool YandereController::SearchingState(float) { return true; }
bool YandereController::InvestigatingState(float) { return true; }
bool YandereController::LookAroundState(float) { return true; }
bool YandereController::NoisePull(float, float) { return false; }
bool YandereController::LockerHunt() { return false; }
void YandereController::WaypointSequence() {}
