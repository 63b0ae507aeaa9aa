#pragma once

/// Which angles a mouse look drives; the values are stored in scenes.
enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };
