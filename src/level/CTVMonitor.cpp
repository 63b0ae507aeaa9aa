/*
 * Switches one screen between darkness and the picture the camera system gives it. GetPower and
 * LoosePower follow the building's power, while UseObject asks for the next camera. The screen
 * keeps hasPower and handles its material, overlay and label; the choice of camera is left to the
 * camera system.
 */
#include "level/CTVMonitor.h"

#include "engine/core/Log.h"
#include "level/CCTVCameraSystem.h"

void CTVMonitor::Start() {
  if (!source) source = GetComponent<engine::AudioSource>();
  if (hasPower) {
    if (currentMaterial) currentMaterial->setColor(engine::Color::white());
  } else {
    BlankScreen();
    ShowOverlayAndName(false);
  }
}

void CTVMonitor::UseObject() {
  if (!hasPower) return;
  if (source && clickSound) source->PlayOneShot(clickSound);
  if (cameraSystem) cameraSystem->SwitchCameraForMonitor(*this, true);
}

void CTVMonitor::GetPower() {
  hasPower = true;
  ShowOverlayAndName(true);
  // False asks for the monitor's current camera without stepping on. hasPower is already true when
  // the camera system gets the call.
  if (cameraSystem) cameraSystem->SwitchCameraForMonitor(*this, false);
}

void CTVMonitor::LoosePower() {
  hasPower = false;
  BlankScreen();
  ShowOverlayAndName(false);
}

void CTVMonitor::BlankScreen() const {
  if (!currentMaterial) return;
  currentMaterial->setColor(engine::Color::black());
  currentMaterial->setMainTexture("");
}

void CTVMonitor::ShowOverlayAndName(bool shown) const {
  if (noPower) noPower->SetActive(shown);
  if (camNam) camNam->gameObject()->SetActive(shown);
}

engine::MessageTable CTVMonitor::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&CTVMonitor::UseObject>("UseObject"),
      engine::Message<&CTVMonitor::GetPower>("GetPower"),
      engine::Message<&CTVMonitor::LoosePower>("LoosePower"),
  };
  return table;
}
