#pragma once
// The files the game keeps beside its settings in the data folder. A settings
// name taken from outside (the "GameConfig" preference) must not land on one of
// them: it would be read as settings and then overwritten by the next change.
#include <string_view>

/// The data carried from one scene to the next.
inline constexpr std::string_view kBetweenScenesFile = "_nextSceneData.dat";

/// True when `fileName` (with its extension) is the between-scenes data, a
/// save, or the kept copy of a damaged file.
bool IsOtherGameFile(std::string_view fileName);
