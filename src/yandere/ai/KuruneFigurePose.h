#pragma once
// The few numbers that pose her figure: how far her hips sink, how she leans,
// where her head turns, and the swing, spread and bend of each limb. Poses are
// worked out from her animator's states and blended as plain numbers, so a
// transition between two states is a straight mix of their two poses.
//
// Angles are degrees, distances metres. Signs are her own: forward, outward
// and towards her right are positive.
#include <string_view>

namespace kurune_figure {

struct LimbPose {
  /// Forward from hanging straight down (arms) or standing straight (legs).
  float swing = 0.0f;
  /// Away from her body's middle line.
  float spread = 0.0f;
  /// Elbow (the hand comes forward) or knee (the foot goes back).
  float bend = 0.0f;
  /// About the limb's own length; turns the knife in her right hand.
  float twist = 0.0f;
};

struct FigurePose {
  /// How far her hips sit below standing height.
  float hipsDrop = 0.0f;
  /// Her hips slide to her right.
  float hipsShift = 0.0f;
  /// Her whole body tips forward from the hips.
  float hipsPitch = 0.0f;
  /// Her upper body bends forward, leans to her right and turns to her right.
  float spinePitch = 0.0f;
  float spineLean = 0.0f;
  float spineTurn = 0.0f;
  /// Her head nods down, turns to her right and tilts to her right.
  float headPitch = 0.0f;
  float headTurn = 0.0f;
  float headTilt = 0.0f;
  LimbPose armL, armR, legL, legR;
};

/// The straight mix of two poses; `t` is clamped to 0..1.
FigurePose Lerp(const FigurePose& a, const FigurePose& b, float t);

/// What a pose is worked out from.
struct PoseClock {
  /// Seconds into the state (loops included).
  float stateSeconds = 0.0f;
  /// Normalized time of the state (one per pass).
  float stateProgress = 0.0f;
  /// Her stride cycle, counted by the distance she has covered (one per two steps).
  float gaitCycle = 0.0f;
};

/// The pose of a state of her base layer; a state without its own pose stands
/// as in "Idle".
FigurePose BasePose(std::string_view state, const PoseClock& clock);

/// A state of her upper-body layer laid over `base`: her arms, and for some
/// strikes her upper body. The empty state, or one without its own pose, is `base`.
FigurePose UpperBodyPose(std::string_view state, const FigurePose& base, const PoseClock& clock);

/// True for the base states whose stride follows the longer running cycle.
bool IsRunningState(std::string_view state);

}  // namespace kurune_figure
