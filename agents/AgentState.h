#pragma once

namespace agents {

// What an agent's fight behaviour is doing this frame.
enum class AgentState { Idle, Approaching, Shooting, Fleeing, Dead };

}  // namespace agents
