#pragma once

namespace framework {

// Where the grenade in a character's hand is: none, taken out, or ready to throw.
enum class GrenadeState { None, TakenOut, Ready };

}  // namespace framework
