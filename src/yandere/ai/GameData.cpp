/*
 * Registers the first copy in a static pointer, which later copies check before destroying
 * themselves.
 */
#include "yandere/ai/GameData.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void GameData::Awake() {
  if (instance && instance != this) {
    engine()->Destroy(gameObject());
    return;
  }
  instance = this;
  engine()->DontDestroyOnLoad(gameObject());
}

void GameData::OnDestroy() {
  // A duplicate being destroyed must leave the surviving copy registered.
  if (instance == this) instance = nullptr;
}

DifficultyChosen GameData::CurrentDifficulty() {
  return instance ? instance->difficultyChosen : DifficultyChosen::Normal;
}
