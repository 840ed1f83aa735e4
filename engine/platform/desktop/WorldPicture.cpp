#include "engine/platform/desktop/WorldPicture.h"

#include <epoxy/gl.h>

namespace gw {
namespace {

// One triangle over the whole screen (no diagonal along which the rasterizer's blocks would be
// shaded twice), with the texture's coordinates: texel centres on pixel centres.
constexpr const char* kCopyVertex = R"(
out highp vec2 vPicture;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 2.0 : 0.0, gl_VertexID == 2 ? 2.0 : 0.0);
  vPicture = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Nothing but the read, unfiltered.
constexpr const char* kCopyFragment = R"(
uniform highp sampler2D uPicture;
in highp vec2 vPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vPicture); }
)";

// Whether the window's back buffer is single-sampled with channels of at most 8 bits. It is
// GL_BACK in OpenGL ES and GL_BACK_LEFT in desktop OpenGL.
bool WindowCopiesExactly() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  if (samples > 0) return false;
  GLenum back = epoxy_is_desktop_gl() ? GL_BACK_LEFT : GL_BACK;
  bool fits = true;
  for (GLenum channel :
       {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
        GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE}) {
    GLint bits = -1;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, back, channel, &bits);
    bool colour = channel != GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE;
    if (bits > 8 || bits < 0 || (colour && bits == 0)) fits = false;
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  return fits;
}

}  // namespace

std::unique_ptr<WorldPicture> WorldPicture::Create(bool es, std::string* error) {
  if (!WindowCopiesExactly()) {
    if (error) *error = "the window's pixels cannot be copied exactly";
    return nullptr;
  }
  auto program = ShaderProgram::Build(kCopyVertex, kCopyFragment, es, error);
  if (!program) return nullptr;
  return std::unique_ptr<WorldPicture>(new WorldPicture(es, std::move(program)));
}

WorldPicture::WorldPicture(bool es, std::unique_ptr<ShaderProgram> program)
    : es_(es), program_(std::move(program)), picture_(program_->Uniform("uPicture")) {
  glGenTextures(1, &texture_);
  glGenVertexArrays(1, &vao_);
}

WorldPicture::~WorldPicture() {
  glDeleteTextures(1, &texture_);
  glDeleteVertexArrays(1, &vao_);
}

void WorldPicture::Keep(int width, int height) {
  kept_ = false;
  if (width <= 0 || height <= 0) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (width != width_ || height != height_) {
    // Laid out as the window's own pixels are (blue first) where the driver lets that be asked
    // for: no reordering of channels on either copy.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, es_ ? GL_RGBA : GL_BGRA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    width_ = width;
    height_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
  glBindTexture(GL_TEXTURE_2D, 0);
  kept_ = glGetError() == GL_NO_ERROR;
}

void WorldPicture::Restore() {
  if (!kept_) return;
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  program_->Use();
  glUniform1i(picture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace gw
