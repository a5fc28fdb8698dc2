/*
 * Compiles a vertex and a fragment shader, links them and hands back the program as an owning
 * object. Build calls Compile once per stage and passes the name along for the log. A failure is
 * logged with the text from InfoLog, the GL objects made so far are deleted, and the caller gets
 * null.
 */
#include "sdl/gl/GlProgram.h"

#include <vector>

#include "engine/platform/Log.h"

namespace sdl {
namespace {

// Shaders and programs have separate query calls, so `program` must match the kind of `object`.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // GL counts the terminating null in the length. An empty log reports 0, and the one zeroed char
  // kept then still ends the string.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1));
  if (program) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  std::string line(text.data());
  // Keeps a message of several lines on one line of the log.
  for (char& c : line) {
    if (c == '\n') c = ' ';
  }
  return line;
}

// GLSL 3.30 on the desktop; GLSL ES 3.00 (WebGL2) in the browser, which has no default precision
// for floats in fragment shaders nor for shadow samplers.
#ifdef __EMSCRIPTEN__
constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  // GL joins the two strings in order, which puts the version line first, where GLSL requires it.
  // The null lengths mean that both end in a null.
  const char* const parts[] = {kShaderHeader, source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    engine::log::Error("shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                       " did not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const std::string& name, const char* vertexSource,
                                            const char* fragmentSource) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  // Zero here means that either stage failed; the fragment stage is not tried after a failed
  // vertex stage.
  const GLuint fragment = vertex ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (!fragment) {
    if (vertex) glDeleteShader(vertex);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // An attached shader is only marked here; GL frees it together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    engine::log::Error("shader " + name + " did not link: " + InfoLog(program, true));
    glDeleteProgram(program);
    return nullptr;
  }
  // The constructor is private, which std::make_unique could not call.
  return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

}  // namespace sdl
