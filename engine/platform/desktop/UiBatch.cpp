#include "engine/platform/desktop/UiBatch.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

#include "engine/platform/desktop/GlTexture.h"

namespace gw {
namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMask;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vMask;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMask = aMask;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in float vMask;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = mix(t, vec4(1.0, 1.0, 1.0, t.r), vMask) * vColor;
}
)";

const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes));
}

}  // namespace

std::unique_ptr<UiBatch> UiBatch::Create(bool es, std::string* error) {
  auto program = ShaderProgram::Build(kVertexShader, kFragmentShader, es, error);
  if (!program) return nullptr;
  return std::unique_ptr<UiBatch>(new UiBatch(std::move(program)));
}

UiBatch::UiBatch(std::unique_ptr<ShaderProgram> program) : program_(std::move(program)) {
  screen_ = program_->Uniform("uScreen");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        Offset(offsetof(UiVertex, mask)));
  glBindVertexArray(0);
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = CreateTexture(1, 1, 4, white);
}

UiBatch::~UiBatch() {
  DeleteTexture(white_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void UiBatch::Begin(int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_->Use();
  glUniform2f(screen_, static_cast<float>(width > 0 ? width : 1),
              static_cast<float>(height > 0 ? height : 1));
  glUniform1i(program_->Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  texture_ = white_;
  vertices_.clear();
  drawCalls_ = 0;
}

void UiBatch::Use(unsigned texture) {
  if (texture == 0) texture = white_;
  if (texture != texture_) {
    Flush();
    texture_ = texture;
  }
}

void UiBatch::Quad(const Rect& r, unsigned texture, bool mask, Color color, float u0, float v0,
                   float u1, float v1) {
  if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
  Use(texture);
  float m = mask ? 1.0f : 0.0f;
  UiVertex a{r.x, r.y, u0, v0, color.r, color.g, color.b, color.a, m};
  UiVertex b{r.xMax(), r.y, u1, v0, color.r, color.g, color.b, color.a, m};
  UiVertex c{r.xMax(), r.yMax(), u1, v1, color.r, color.g, color.b, color.a, m};
  UiVertex d{r.x, r.yMax(), u0, v1, color.r, color.g, color.b, color.a, m};
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UiBatch::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, unsigned texture) {
  Use(texture);
  vertices_.insert(vertices_.end(), {a, b, c});
}

void UiBatch::Flush() {
  if (vertices_.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  glBindVertexArray(0);
  vertices_.clear();
}

void UiBatch::End() {
  Flush();
  glDisable(GL_BLEND);
}

}  // namespace gw
