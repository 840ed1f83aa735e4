/*
 * Renders casters into a depth-only texture seen from the light, set up for comparing lookups.
 * SunViewProjection builds the light's matrix; Begin takes it, clears the map and sets the state
 * for the caller's draws, and End returns to the window's framebuffer. The instance's model matrix
 * comes in through vertex attributes 2 to 5, so the caster's vertex layout has to match those
 * locations.
 */
#include "engine/platform/desktop/ShadowMap.h"

#include <epoxy/gl.h>

#include <cmath>

namespace gw {
namespace {

constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
  gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";
// Nothing is written here: the depth of each fragment is stored without help from the shader.
constexpr const char* kDepthFragment = "void main() {}\n";

// How deep the box reaches along the light, in front of and behind the centre.
constexpr float kDepthReach = 120;

}  // namespace

std::unique_ptr<ShadowMap> ShadowMap::Create(int size, bool es, std::string* error) {
  auto program = ShaderProgram::Build(kDepthVertex, kDepthFragment, es, error);
  if (!program) return nullptr;
  std::unique_ptr<ShadowMap> map(new ShadowMap(size, std::move(program)));
  // Completeness can only be asked of the bound framebuffer. On failure the returning `map`
  // deletes its texture and framebuffer.
  glBindFramebuffer(GL_FRAMEBUFFER, map->framebuffer_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    if (error) *error = "the shadow map's framebuffer is incomplete";
    return nullptr;
  }
  return map;
}

ShadowMap::ShadowMap(int size, std::unique_ptr<ShaderProgram> program)
    : size_(size),
      program_(std::move(program)),
      viewProjection_(program_->Uniform("uViewProjection")) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A lookup returns the result of comparing a reference depth with the stored one, and the linear
  // filter set above can blend neighbouring results into softer edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // There is no colour attachment, so colour drawing and reading are both switched off for this
  // framebuffer.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

Matrix4 ShadowMap::SunViewProjection(Vector3 travel, Vector3 centre, float range, int size) {
  Vector3 f = travel.Normalized();
  // A direction too short to normalise falls back to light shining straight down.
  if (f.SqrLength() < 0.5f) f = {0, -1, 0};
  // Near the vertical, a cross product with the Y axis would shrink towards zero and leave `r`
  // undefined, so Z takes its place.
  Vector3 up = std::fabs(f.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  Vector3 r = Vector3::Cross(up, f).Normalized();
  Vector3 u = Vector3::Cross(f, r);
  // The width of one texel in world units. With a range of 32 and a size of 1024 it is 0.0625, and
  // a centre coordinate of 10.1 snaps down to 10.0625.
  float texel = 2 * range / static_cast<float>(size > 0 ? size : 1);
  auto snap = [texel](float v) { return std::floor(v / texel) * texel; };
  float cx = snap(Vector3::Dot(r, centre)), cy = snap(Vector3::Dot(u, centre));
  float cz = Vector3::Dot(f, centre);
  Matrix4 m;
  const Vector3 axes[3] = {r, u, f};
  const float offsets[3] = {cx, cy, cz};
  // A point `range` to the side of the centre lands at 1, as does one kDepthReach further along
  // the light. Depth grows with the light's travel, so the smallest value is the surface nearest
  // to the light.
  const float scales[3] = {1 / range, 1 / range, 1 / kDepthReach};
  for (int row = 0; row < 3; ++row) {
    m.at(row, 0) = axes[row].x * scales[row];
    m.at(row, 1) = axes[row].y * scales[row];
    m.at(row, 2) = axes[row].z * scales[row];
    m.at(row, 3) = -offsets[row] * scales[row];
  }
  return m;
}

void ShadowMap::Begin(const Matrix4& lightViewProjection) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  // glClear obeys the depth mask, so writing must be on before the clear or the last frame's
  // depths would remain.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Both sides of a surface are drawn, so a flat one casts a shadow whichever way it faces.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // Pushes the stored depths slightly away from the light, so that a lit surface does not shade
  // itself through rounding.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  program_->Use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, lightViewProjection.m);
}

// Depth test, culling and blending stay as Begin set them; the next pass has to choose its own.
void ShadowMap::End(int width, int height) {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

}  // namespace gw
