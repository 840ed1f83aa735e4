#include "engine/platform/desktop/WorldPicture.h"

#include <epoxy/gl.h>

namespace gw {
namespace {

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
  // The queries above may fail on a driver without them; their errors are not the caller's. A
  // lost context reports itself on every call, hence the bound.
  for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
  }
  return fits;
}

}  // namespace

std::unique_ptr<WorldPicture> WorldPicture::Create(bool es) {
  if (!WindowCopiesExactly()) return nullptr;
  return std::unique_ptr<WorldPicture>(new WorldPicture(es));
}

WorldPicture::WorldPicture(bool es) : es_(es) {
  glGenTextures(1, &texture_);
  glGenFramebuffers(1, &framebuffer_);
}

WorldPicture::~WorldPicture() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

void WorldPicture::Flip(unsigned from, unsigned to) const {
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(0, 0, width_, height_, 0, height_, width_, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WorldPicture::Keep(int width, int height) {
  kept_ = false;
  if (width <= 0 || height <= 0) return;
  if (width != width_ || height != height_) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The unsized format with blue-first pixels: the driver picks the layout that takes them as
    // they are, which is the window's own. (A sized GL_RGBA8 gets red first.)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, es_ ? GL_RGBA : GL_BGRA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width_ = complete ? width : 0;
    height_ = complete ? height : 0;
    if (!complete) return;
  }
  // The window's rows run from the top in memory and a framebuffer's from the bottom: turned
  // over on the way in and again on the way out, the copies keep the rows as they lie.
  Flip(0, framebuffer_);
  kept_ = glGetError() == GL_NO_ERROR;
}

void WorldPicture::Restore() {
  if (kept_) Flip(framebuffer_, 0);
}

}  // namespace gw
