#pragma once

namespace engine {

// Whether a message sent by name must be answered; an unanswered required message logs an error.
enum class SendOptions { RequireReceiver, DontRequireReceiver };

}  // namespace engine
