#pragma once

namespace engine {

// How Rigidbody::AddForce reads its vector: a force (newtons) or an acceleration applied over the
// next fixed step, or an impulse (newton seconds) or a velocity change applied at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
