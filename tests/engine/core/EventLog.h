#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace engine::testing {

// The shared list of what happened, in order, for tests that check call order.
using EventLog = std::shared_ptr<std::vector<std::string>>;

inline EventLog MakeEventLog() { return std::make_shared<std::vector<std::string>>(); }

// Writes "<label>.<Event>" to the log for each lifecycle call, and answers the message "Ping".
class Recorder : public Behaviour {
 public:
  Recorder(EventLog log, std::string label) : log_(std::move(log)), label_(std::move(label)) {}

  static void Describe(ComponentType::Builder& type) {
    type.Operation<&Recorder::Ping>("Ping").Operation<&Recorder::Count>("Count");
  }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnInterfacePass() override { Note("Interface"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Ping() { Note("Ping"); }
  void Count(int value) { Note("Count " + std::to_string(value)); }

  const std::string& label() const { return label_; }

 private:
  void Note(const std::string& event) { log_->push_back(label_ + "." + event); }

  EventLog log_;
  std::string label_;
};

}  // namespace engine::testing
