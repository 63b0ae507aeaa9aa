// Peeking from a stalk point, and using doors, light switches and glass panes
// on her way.
#include "yandere/YandereController.h"

// Placeholders until the interactions land; the states run only the closing steps.
bool YandereController::StalkingState(float) { return true; }
bool YandereController::InteractingWithDoorState(float) { return true; }
bool YandereController::InteractingWithSwitchState(float) { return true; }
bool YandereController::BreakGlassState(float) { return true; }
bool YandereController::InteractionWaitOver(const char*, float) { return true; }
void YandereController::ResumeAfterInteraction() {}
bool YandereController::IsSwitchCanBeInteracted(const AIRoom&) const { return false; }
void YandereController::RunSwitchOffLights(AIInteractibleObject&) {}
void YandereController::RunBreakGlass(AIInteractibleObject&) {}
bool YandereController::TryBreakGlass() { return false; }
void YandereController::FakeAttack() {}
