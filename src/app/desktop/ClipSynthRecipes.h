#pragma once
// One recipe per family of made sounds (see ClipSynth.h). Each adds its sound
// to a buffer already sized to the clip's length; the caller levels it after.
#include "app/desktop/ClipSynth.h"
#include "app/desktop/ClipSynthBlocks.h"

namespace app::recipes {

using synth::Buffer;
using synth::Noise;

// Things touched, hit and moved (ClipSynthFoley.cpp).
void Footstep(Buffer& out, Noise& noise, Surface surface);
void DoorOpen(Buffer& out, Noise& noise);
void DoorClose(Buffer& out, Noise& noise);
void DoorSlam(Buffer& out, Noise& noise);
void DoorKnock(Buffer& out, Noise& noise);
void Creak(Buffer& out, Noise& noise);
void LockRattle(Buffer& out, Noise& noise);
void Unlock(Buffer& out, Noise& noise);
void Switch(Buffer& out, Noise& noise);
void Clunk(Buffer& out, Noise& noise);
void GlassBreak(Buffer& out, Noise& noise);
void Cloth(Buffer& out, Noise& noise);
void Slice(Buffer& out, Noise& noise);
void Stab(Buffer& out, Noise& noise);
void Impact(Buffer& out, Noise& noise);
void Scrape(Buffer& out, Noise& noise);
void Drink(Buffer& out, Noise& noise);
void Gunshot(Buffer& out, Noise& noise);
void Reload(Buffer& out, Noise& noise);
void Fallback(Buffer& out, Noise& noise);

// Voices (ClipSynthVoice.cpp).
void Voice(Buffer& out, Noise& noise);
void Whisper(Buffer& out, Noise& noise);
void Hum(Buffer& out, Noise& noise);
void Laugh(Buffer& out, Noise& noise);
void Gasp(Buffer& out, Noise& noise);
void Scream(Buffer& out, Noise& noise);

// Music and the beds under it (ClipSynthScore.cpp).
void Heartbeat(Buffer& out, Noise& noise);
void Drone(Buffer& out, Noise& noise);
void Music(Buffer& out, Noise& noise);
void Lullaby(Buffer& out, Noise& noise);
void Sting(Buffer& out, Noise& noise);
void Dread(Buffer& out, Noise& noise);

}  // namespace app::recipes
