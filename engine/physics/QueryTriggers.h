#pragma once

namespace engine {

// Whether a physics query sees trigger colliders. Queries see them unless told otherwise, as the
// game's rules expect (the barrel's explosion skips triggers itself).
enum class QueryTriggers { Hit, Ignore };

}  // namespace engine
