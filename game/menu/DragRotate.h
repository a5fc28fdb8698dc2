#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/rendering/Camera.h"

namespace game {

// Turns its object about the world's up axis to follow the pointer around the object's place on
// the screen, like a dial: the angle the pointer makes when the press begins becomes the
// object's present heading, so the object does not jump when it is grabbed.
class DragRotate : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  engine::Handle<engine::Camera> cam;

  void OnMouseDown();
  void OnMouseDrag();

  void Awake() override;

 private:
  // The pointer's angle in degrees around the object's place on the screen; false, with a log
  // line, when there is no camera or the object is not in front of it.
  bool PointerAngle(float& degrees) const;

  float baseAngle = 0;
};

}  // namespace game
