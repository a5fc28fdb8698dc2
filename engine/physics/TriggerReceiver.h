#pragma once

namespace engine {

class Collider;

// What a component inherits, besides Component, to hear about its object's colliders and
// triggers. After each fixed step, when a pair of colliders of which at least one is a trigger
// starts or stops overlapping, the components of both objects hear of it, each given the other
// collider. The call reaches the receivers of an active object whether or not the receiving
// component itself is enabled, so that one can switch itself on in response. A collider that
// leaves the physics world (disabled, deactivated, destroyed) ends its pairs without an exit.
class TriggerReceiver {
 public:
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 protected:
  TriggerReceiver() = default;
  TriggerReceiver(const TriggerReceiver&) = default;
  TriggerReceiver& operator=(const TriggerReceiver&) = default;
  virtual ~TriggerReceiver() = default;
};

}  // namespace engine
