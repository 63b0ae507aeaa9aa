#pragma once
// A linked GLSL program and its uniforms by name. A shader that does not
// compile is reported with the driver's log and leaves the program invalid.
#include <GL/glew.h>

#include <glm/mat4x4.hpp>
#include <map>
#include <string>

namespace app {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  /// Compiles and links; false (with the log in `error`) when either stage fails.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  bool valid() const { return id_ != 0; }
  void Use() const { glUseProgram(id_); }

  GLint Uniform(const std::string& name);
  void Set(const std::string& name, int value) { glUniform1i(Uniform(name), value); }
  void Set(const std::string& name, float value) { glUniform1f(Uniform(name), value); }
  void Set(const std::string& name, const glm::vec2& v) { glUniform2f(Uniform(name), v.x, v.y); }
  void Set(const std::string& name, const glm::vec3& v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
  void Set(const std::string& name, const glm::vec4& v) { glUniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
  void Set(const std::string& name, const glm::mat4& m);

  // By a location looked up once, for uniforms set at every draw.
  static void Set(GLint location, int value) { glUniform1i(location, value); }
  static void Set(GLint location, float value) { glUniform1f(location, value); }
  static void Set(GLint location, const glm::vec3& v) { glUniform3f(location, v.x, v.y, v.z); }
  static void Set(GLint location, const glm::vec4& v) { glUniform4f(location, v.x, v.y, v.z, v.w); }
  static void Set(GLint location, const glm::mat4& m);

 private:
  GLuint id_ = 0;
  std::map<std::string, GLint> uniforms_;
};

}  // namespace app
