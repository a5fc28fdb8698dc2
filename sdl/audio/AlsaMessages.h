#pragma once

namespace sdl {

// On a machine without a sound card ALSA writes a dozen lines of its own to stderr while SDL
// looks for a device ("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'"), beside the
// one line of ours that says the game plays silently and why. This gives ALSA a handler that
// keeps them off stderr, for the whole process; where ALSA is not installed it does nothing.
// Call it before SDL starts its audio.
void QuietAlsaMessages();

}  // namespace sdl
