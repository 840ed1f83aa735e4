/*
 * Turns a pair of shader bodies into a linked GL program. Build puts the same header before both
 * bodies, compiles vertex then fragment, links them, and gives the program id to a ShaderProgram,
 * which deletes it when destroyed. A failure at any step deletes the GL objects made so far,
 * passes the log on through InfoLog and returns null.
 */
#include "engine/platform/desktop/ShaderProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace gw {
namespace {

// SCREEN_SPACE marks varyings of shapes drawn at w = 1, which need no perspective division;
// GLSL ES 3.00 has no qualifier for that and interpolates them the usual way.
std::string Header(bool es) {
  // The header has to come before the body because GLSL wants #version ahead of any other code.
  return es ? "#version 300 es\nprecision mediump float;\n#define SCREEN_SPACE\n"
            : "#version 330 core\n#define SCREEN_SPACE noperspective\n";
}

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zero byte is kept, so an object without a log yields an empty string instead of a
  // read past the buffer.
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  return std::string(log.data());
}

GLuint CompileStage(GLenum stage, const std::string& source, std::string* error) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    if (error) *error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const char* vertexBody,
                                                    const char* fragmentBody, bool es,
                                                    std::string* error) {
  GLuint vs = CompileStage(GL_VERTEX_SHADER, Header(es) + vertexBody, error);
  if (!vs) return nullptr;
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, Header(es) + fragmentBody, error);
  if (!fs) {
    glDeleteShader(vs);
    return nullptr;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them once the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    if (error) *error = InfoLog(program, true);
    glDeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() {
  glDeleteProgram(id_);
}

void ShaderProgram::Use() const {
  glUseProgram(id_);
}

int ShaderProgram::Uniform(const char* name) const {
  // GL answers -1 for a name the linked program does not use, and glUniform calls ignore that
  // location.
  return glGetUniformLocation(id_, name);
}

}  // namespace gw
