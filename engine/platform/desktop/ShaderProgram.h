#pragma once

#include <memory>
#include <string>

namespace gw {

// A linked vertex + fragment program. Shader bodies are written once in the common subset of
// GLSL 3.30 and GLSL ES 3.00; only the version line differs, and SCREEN_SPACE, the qualifier of
// varyings that need no perspective division (empty in GLSL ES).
class ShaderProgram {
 public:
  // Null, with the compiler's log in `error`, when a stage does not compile or link.
  static std::unique_ptr<ShaderProgram> Build(const char* vertexBody, const char* fragmentBody,
                                              bool es, std::string* error);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // A fragment stage that writes the colour its vertex stage passes as `vColor`.
  static constexpr const char* kVertexColorFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

  void Use() const;
  int Uniform(const char* name) const;
  unsigned id() const { return id_; }

 private:
  explicit ShaderProgram(unsigned id) : id_(id) {}
  unsigned id_;
};

}  // namespace gw
