/*
 * Turns a vertex and a fragment source into one linked GL program and hands out its uniform
 * locations. Build stores the id only once the link has succeeded, so a failed first build leaves
 * valid() false. The Set functions write to whichever program is current, so Use has to come
 * before them.
 */
#include "app/desktop/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace app {

namespace {
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one byte is kept, so an empty log still gives a terminated string.
  std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log.data();
}

GLuint Compile(GLenum stage, const char* source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  // The log has to be read before the shader is deleted, since it goes with it.
  error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}
}  // namespace

GlProgram::~GlProgram() {
  if (id_ != 0) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
  GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (vertex == 0) return false;
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (fragment == 0) {
    glDeleteShader(vertex);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only marked here; the driver frees them when the program goes.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  id_ = program;
  // Locations belong to one linked program, so those of an earlier build cannot be reused.
  uniforms_.clear();
  return true;
}

GLint GlProgram::Uniform(const std::string& name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint location = glGetUniformLocation(id_, name.c_str());
  // A name the shader does not have is kept too, as -1, which glUniform calls silently ignore.
  uniforms_.emplace(name, location);
  return location;
}

void GlProgram::Set(const std::string& name, const glm::mat4& m) { Set(Uniform(name), m); }

// No transpose is asked for, because glm stores matrices by column as GL expects.
void GlProgram::Set(GLint location, const glm::mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace app
