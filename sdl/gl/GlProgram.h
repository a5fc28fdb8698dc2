#pragma once

#include "sdl/gl/Gl.h"

#include <memory>
#include <string>

namespace sdl {

// A linked GLSL program that deletes itself. Made with a current GL context.
class GlProgram {
 public:
  // Null, with the compiler's or linker's message in the log, when a stage does not build. The
  // sources start without a version line: Build puts the platform's GLSL version first.
  static std::unique_ptr<GlProgram> Build(const std::string& name, const char* vertexSource,
                                          const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint id() const { return id_; }
  // -1 (which GL ignores) for a uniform the compiler removed.
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  explicit GlProgram(GLuint id) : id_(id) {}
  GLuint id_;
};

}  // namespace sdl
