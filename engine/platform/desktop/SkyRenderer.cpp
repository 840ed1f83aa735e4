#include "engine/platform/desktop/SkyRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gw {
namespace {

// One triangle that covers the screen, at the far plane; the view ray per corner is
// interpolated, which is exact for points on a plane.
constexpr const char* kSkyVertex = R"(
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by the half-width of the view at distance 1
uniform vec3 uUp;     // scaled by the half-height
out vec3 vRay;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vRay = uForward + p.x * uRight + p.y * uUp;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in highp vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uToSun;
uniform vec3 uSun;
uniform vec4 uFade;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vRay);
  float h = d.y;
  vec3 c = h >= 0.0 ? mix(uHorizon, uTop, sqrt(h)) : uHorizon * (1.0 - 0.35 * min(-h * 4.0, 1.0));
  float s = max(dot(d, uToSun), 0.0);
  float s2 = s * s, s8 = s2 * s2 * s2 * s2;
  float s64 = s8 * s8 * s8 * s8 * s8 * s8 * s8 * s8;
  float disc = smoothstep(0.9985, 0.9992, s);
  c += uSun * (disc * 1.5 + s64 * 0.35 + s8 * 0.08);
  fragColor = vec4(mix(c, uFade.rgb, uFade.a), 1.0);
}
)";

}  // namespace

std::unique_ptr<SkyRenderer> SkyRenderer::Create(bool es, std::string* error) {
  auto program = ShaderProgram::Build(kSkyVertex, kSkyFragment, es, error);
  if (!program) return nullptr;
  return std::unique_ptr<SkyRenderer>(new SkyRenderer(std::move(program)));
}

SkyRenderer::SkyRenderer(std::unique_ptr<ShaderProgram> program)
    : program_(std::move(program)),
      forward_(program_->Uniform("uForward")),
      right_(program_->Uniform("uRight")),
      up_(program_->Uniform("uUp")),
      top_(program_->Uniform("uTop")),
      horizon_(program_->Uniform("uHorizon")),
      toSun_(program_->Uniform("uToSun")),
      sun_(program_->Uniform("uSun")),
      fade_(program_->Uniform("uFade")) {
  glGenVertexArrays(1, &vao_);  // core profiles draw nothing without one bound
}

SkyRenderer::~SkyRenderer() {
  glDeleteVertexArrays(1, &vao_);
}

void SkyRenderer::Draw(const SkyLook& look, const Quaternion& rotation, float fovDegrees,
                       float aspect) {
  float halfHeight = std::tan(fovDegrees * std::numbers::pi_v<float> / 360);
  Vector3 forward = rotation * Vector3::Forward();
  Vector3 right = rotation * Vector3::Right() * (halfHeight * aspect);
  Vector3 up = rotation * Vector3::Up() * halfHeight;
  program_->Use();
  glUniform3f(forward_, forward.x, forward.y, forward.z);
  glUniform3f(right_, right.x, right.y, right.z);
  glUniform3f(up_, up.x, up.y, up.z);
  glUniform3f(top_, look.top.r, look.top.g, look.top.b);
  glUniform3f(horizon_, look.horizon.r, look.horizon.g, look.horizon.b);
  glUniform3f(toSun_, look.toSun.x, look.toSun.y, look.toSun.z);
  glUniform3f(sun_, look.sun.r, look.sun.g, look.sun.b);
  glUniform4f(fade_, look.fade.r, look.fade.g, look.fade.b, std::clamp(look.fadeAmount, 0.0f, 1.0f));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace gw
