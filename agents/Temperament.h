#pragma once

namespace agents {

// How an agent fights: an aggressive agent goes for its target, a cautious one keeps away.
enum class Aggression { Aggressive, Cautious };

// Whether low health makes an agent run: a brave agent may still decide to flee, a cowardly one
// already has.
enum class Courage { Brave, Cowardly };

}  // namespace agents
