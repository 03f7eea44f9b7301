/*
 * Turns each lifecycle hook into a "label.hook" line in one list that recorders share, so a test
 * can compare the order of events across components.
 */
#pragma once
// A component that writes every hook it receives into a shared journal, for lifecycle tests.
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace testing_support {

// The list lives for the whole process and nothing here empties it, so a test must clear what
// earlier ones left.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Component {
 public:
  explicit Recorder(std::string l = "r") : label(std::move(l)) {}
  std::string label;
  int updates = 0;

 protected:
  void note(const char* hook) { journal().push_back(label + "." + hook); }
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onUpdate() override {
    ++updates;
    note("update");
  }
  void onLateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onQuit() override { note("quit"); }
};

}  // namespace testing_support
