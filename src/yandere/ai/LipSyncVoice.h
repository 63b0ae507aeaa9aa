#pragma once
// One line she can say: the subtitle, the clip her lips follow, the sound
// director's background word under it and the line that follows it. Lines are
// designer data (assets/voice/); the dialogue fields steer her opening and
// ending scenes. Seconds throughout.
#include <string>

#include "engine/audio/AudioClip.h"

struct LipSyncVoice {
  /// The subtitle, in the base language (Chinese).
  std::string voiceline;
  engine::AudioClipPtr clip;
  /// Background word of the sound director played under the line; -1 none.
  int indexBack = -1;
  /// Index into the face's `linkedVoices` of the line that follows; -1 none.
  int linkedVoice = -1;
  /// Index of this line's text in a translation's dialogue list; -1 none.
  int translationMap = -1;

  // Dialogue cues.
  float waitingTimeAfterNext = 0.0f;
  std::string animName;
  bool triggerAnimOnce = false;
  bool isStanding = false;
  bool lookBack = false;
  std::string introCamAnim;
  bool doResist = false;
};
