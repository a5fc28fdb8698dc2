#pragma once

namespace agents {

// Who dealt a hit to an agent, as the damage entry point is told.
enum class AttackerType { Player, Agent, Other };

}  // namespace agents
