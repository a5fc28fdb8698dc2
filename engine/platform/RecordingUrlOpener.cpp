/*
 * Launch records addresses in call order, duplicates included, and always reports success.
 */
#include "engine/platform/RecordingUrlOpener.h"

namespace engine {

bool RecordingUrlOpener::Launch(const std::string& url) {
  opened_.push_back(url);
  return true;
}

}  // namespace engine
