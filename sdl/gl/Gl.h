#pragma once

// The OpenGL API: OpenGL 3.3 core through libepoxy on the desktop, OpenGL ES 3.0 (WebGL2) in the
// browser through emscripten's headers. GlProgram gives the shaders the matching GLSL version.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
