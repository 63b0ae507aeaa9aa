#pragma once
// The kinds the level markup sorts places into. Their numeric values are
// compared as integers by the yandere and stored in saves, so they are fixed.

enum class RoomType { ClassRoom = 0, StaffRoom = 1, SideRoom = 2, UtilityRoom = 3, Infirmary = 4 };

/// What a floor tile is: corridor, room floor, the inside of a locker, or a hall.
enum class AIFloor { Normal = 0, Room = 1, Locker = 2, Hall = 3 };

/// A tile outside a room's window, on a drag route, or at the exit.
enum class TileFlag { None = 0, Window = 1, Drag = 2, Exit = 3 };

enum class WayPointType { Normal = 0, Room = 1 };
