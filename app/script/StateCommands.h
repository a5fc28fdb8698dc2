#pragma once

#include "app/script/ScriptCommand.h"

namespace app {

// `expect-scene NAME`: the active scene is NAME.
ScriptParse ParseExpectScene(ScriptArguments& arguments);
// `expect-pref KEY VALUE`: an integer literal VALUE (digits with an optional minus) expects KEY
// to hold that integer; any other VALUE, or one in double quotes, expects that text. The type
// counts, since the game reading an integer from a key that holds a text gets 0. An absent key
// passes for 0 and for "", which is what the game reads from it.
ScriptParse ParseExpectPref(ScriptArguments& arguments);
// `set-pref KEY VALUE`: stores an integer literal VALUE as an integer, any other VALUE, or one in
// double quotes, as a text.
ScriptParse ParseSetPref(ScriptArguments& arguments);
// `set-clock YYYY-MM-DD HH:MM:SS`: the wall clock shows that local time from now on.
ScriptParse ParseSetClock(ScriptArguments& arguments);
// `expect-log TEXT`: a line containing TEXT has been logged since the run began.
ScriptParse ParseExpectLog(ScriptArguments& arguments);

}  // namespace app
