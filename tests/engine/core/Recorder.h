#pragma once
// A component that writes down every lifecycle call it gets, so tests can read
// the order the engine called things in.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace enginetest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& what) { journal_->push_back(label_ + "." + what); }

 private:
  Journal* journal_;
  std::string label_;
};

/// Counts the engine's hooks of a kind.
inline int CountOf(const Journal& journal, const std::string& entry) {
  int n = 0;
  for (const auto& e : journal) n += e == entry ? 1 : 0;
  return n;
}

}  // namespace enginetest
