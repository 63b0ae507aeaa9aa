#pragma once
// A trigger volume that saves the game once when the player walks in. Its
// isPlayed flag is a marked field: with a SaveObject that saves marked fields
// beside it, a save loaded after it fired keeps it quiet.
#include <vector>

#include "engine/core/Component.h"
#include "persistence/saves/SaveableField.h"

class SaveGameHandler;

class Autosave : public engine::Component, public SaveableFields {
 public:
  static constexpr const char* kGameManagerName = "GAMEMANAGER";
  static constexpr const char* kPlayerTag = "Player";

  bool isPlayed = false;
  engine::Ref<engine::GameObject> gamemanager;
  engine::Ref<SaveGameHandler> saveGame;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  std::vector<SaveableField> SaveableFieldTable() override { return {{"isPlayed", &isPlayed}}; }

 private:
  engine::Routine saveWhenPlayed();
};
