#pragma once

#include "app/script/ScriptCommand.h"

namespace app {

// The commands that stand in for the player and the device around the platform SDKs: the app
// leaving and returning to the screen, the buttons of a full-screen ad, and the analytics record.

// `app-state background|foreground`: the device reports that the app left or returned to the
// screen; the ads SDK's subscribers hear of it at the start of the next frame.
ScriptParse ParseAppState(ScriptArguments& arguments);
// `ad close|finish|fail`: closes the full-screen ad on screen (before its countdown has ended it
// earns nothing), runs its countdown to the end (a rewarded ad earns its reward; it stays up), or
// makes it fail to show. Fails when no ad is on screen.
ScriptParse ParseAd(ScriptArguments& arguments);
// `expect-event NAME`: the analytics SDK has written an event named NAME in this run's data folder.
ScriptParse ParseExpectEvent(ScriptArguments& arguments);

}  // namespace app
