#pragma once
// What a run carries across scene changes: the chosen difficulty (held in
// memory only). The first copy stays for the whole run; a copy that a later
// scene brings along finds one already there and removes itself.
#include "engine/core/Component.h"
#include "interaction/InteractionRoles.h"
#include "yandere/ai/DifficultyChosen.h"

class GameData : public RunDataRole {
 public:
  /// The run's copy; null before the first one wakes.
  inline static GameData* instance = nullptr;

  /// Kept for the menu's data; nothing reads it.
  bool gameOpenFirstTime = true;
  DifficultyChosen difficultyChosen = DifficultyChosen::Normal;

  void Awake() override;
  void OnDestroy() override;

  /// The run's difficulty; `Normal` when no game data exists (a level started on its own).
  static DifficultyChosen CurrentDifficulty();
  bool EasyDifficulty() const override { return difficultyChosen == DifficultyChosen::Easy; }
  bool HardDifficulty() const override { return difficultyChosen == DifficultyChosen::Hard; }
};
