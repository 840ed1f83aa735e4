/*
 * Makes white textures that carry a picture's alpha, resampled to an exact pixel size, and keeps
 * one for each picture. TextureFor answers from the map while the size stays the same; otherwise
 * it drops the old texture and has Draw render a new one through a temporary framebuffer. Draw can
 * run in the middle of other rendering, since it puts back the draw framebuffer, the viewport and
 * the switches it turns off.
 */
#include "engine/platform/desktop/StretchedAlpha.h"

#include <epoxy/gl.h>

#include "engine/platform/desktop/GlTexture.h"

namespace gw {
namespace {

// The picture's texture coordinates as the interface maps them over a stretched rectangle: v 1 at
// its bottom edge.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// The picture's colours are dropped: white with the stretched alpha can be tinted to any colour
// when it is drawn.
constexpr const char* kFragmentShader = R"(
uniform sampler2D uPicture;
in vec2 vUv;
out vec4 fragColor;
void main() {
  fragColor = vec4(1.0, 1.0, 1.0, texture(uPicture, vUv).a);
}
)";

// Two triangles over the whole target: x, y in normalized coordinates, then u, v.
constexpr float kQuad[] = {-1, -1, 0, 1, 1, -1, 1, 1, 1,  1, 1, 0,
                           -1, -1, 0, 1, 1, 1,  1, 0, -1, 1, 0, 0};

}  // namespace

std::unique_ptr<StretchedAlpha> StretchedAlpha::Create(bool es, std::string* error) {
  auto program = ShaderProgram::Build(kVertexShader, kFragmentShader, es, error);
  if (!program) return nullptr;
  return std::unique_ptr<StretchedAlpha>(new StretchedAlpha(std::move(program)));
}

// The vertex array records the buffer and both attributes, so Draw only has to bind it. Each
// vertex is four floats: the position at byte 0 and the texture coordinates at byte 8.
StretchedAlpha::StretchedAlpha(std::unique_ptr<ShaderProgram> program)
    : program_(std::move(program)), pictureUniform_(program_->Uniform("uPicture")) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof kQuad, kQuad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glBindVertexArray(0);
}

StretchedAlpha::~StretchedAlpha() {
  for (auto& [picture, stretched] : made_) DeleteTexture(stretched.texture);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

// The texture belongs to this object, and its name is good only until the same picture is asked
// for at another size. Asking for 300 x 40 twice draws once; asking for 320 x 40 next deletes that
// texture and draws again.
unsigned StretchedAlpha::TextureFor(unsigned picture, int width, int height) {
  if (!picture || width <= 0 || height <= 0) return 0;
  Stretched& stretched = made_[picture];
  if (stretched.width != width || stretched.height != height) {
    DeleteTexture(stretched.texture);
    // The size is stored even when Draw fails and gives 0, so a failure is not tried again until
    // the size changes.
    stretched = {width, height, Draw(picture, width, height)};
  }
  return stretched.texture;
}

unsigned StretchedAlpha::Draw(unsigned picture, int width, int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Null data only reserves the storage; the draw below fills every pixel.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and without them the texture would count as
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  GLint framebufferBefore = 0, viewportBefore[4] = {0, 0, 0, 0};
  // Only the draw binding is saved and changed, so the read framebuffer stays as the caller had
  // it.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebufferBefore);
  glGetIntegerv(GL_VIEWPORT, viewportBefore);
  GLboolean blend = glIsEnabled(GL_BLEND), cull = glIsEnabled(GL_CULL_FACE),
            depth = glIsEnabled(GL_DEPTH_TEST);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  bool drawn = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (drawn) {
    glViewport(0, 0, width, height);
    // With blending on, the alpha would be mixed with the target's undefined contents instead of
    // being stored as it is.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    program_->Use();
    glActiveTexture(GL_TEXTURE0);
    // This also takes the new texture off the unit if unit 0 was active, so the shader does not
    // sample the texture it is drawing into.
    glBindTexture(GL_TEXTURE_2D, picture);
    glUniform1i(pictureUniform_, 0);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(framebufferBefore));
  glDeleteFramebuffers(1, &framebuffer);
  glViewport(viewportBefore[0], viewportBefore[1], viewportBefore[2], viewportBefore[3]);
  if (blend) glEnable(GL_BLEND);
  if (cull) glEnable(GL_CULL_FACE);
  if (depth) glEnable(GL_DEPTH_TEST);
  glBindTexture(GL_TEXTURE_2D, 0);
  // The half-made texture is deleted only after the caller's state is back, so a failure leaves
  // the same state as a success.
  if (!drawn) {
    DeleteTexture(texture);
    return 0;
  }
  return texture;
}

}  // namespace gw
