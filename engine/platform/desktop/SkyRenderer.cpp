/*
 * Paints the sky in two passes of one shader program, without a vertex buffer: a grid covering the
 * screen, then a blended quad for the sun. Draw turns the camera's rotation and field of view into
 * three vectors from which the vertex shader rebuilds the view direction at each grid point. Both
 * passes lie on the far plane and test depth without writing it, so opaque shapes should already
 * be in the depth buffer. The z of uSunQuad tells the shaders which pass is running.
 */
#include "engine/platform/desktop/SkyRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace gw {
namespace {

// The software rasterizer pays per pixel and per triangle, so the sky's colour is worked out per
// vertex of a coarse grid over the screen (the gradient runs mostly upwards: many rows, few
// columns) and only interpolated. The sun is a small quad of its own on top: a disc and its
// glow, the only per-pixel work, on a few thousand pixels.
constexpr int kColumns = 4, kRows = 12;

// Positions come from gl_VertexID alone, six vertices to a cell. Vertex 32 is corner 2 of cell 5,
// which is column 1, row 1; its offset (1, 1) makes grid point (2, 2), and so p = (0, -0.67).
// Setting z and w both to 1 gives the farthest depth.
constexpr const char* kSkyVertex = R"(
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by the half-width of the view at distance 1
uniform vec3 uUp;     // scaled by the half-height
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uToSun;
uniform vec3 uSun;
uniform vec4 uSunQuad;  // the sun's centre on screen and half size (clip units); z 0 for the grid
out vec4 vColor;
out vec2 vDisc;
void main() {
  int corner = gl_VertexID % 6;
  int cell = gl_VertexID / 6;
  vec2 offset = vec2(corner == 1 || corner == 2 || corner == 4 ? 1.0 : 0.0,
                     corner == 2 || corner == 4 || corner == 5 ? 1.0 : 0.0);
  if (uSunQuad.z > 0.0) {
    vDisc = offset * 2.0 - 1.0;
    vColor = vec4(uSun, 1.0);
    gl_Position = vec4(uSunQuad.xy + vDisc * uSunQuad.zw, 1.0, 1.0);
    return;
  }
  vec2 grid = vec2(float(cell % COLUMNS), float(cell / COLUMNS)) + offset;
  vec2 p = grid / vec2(COLUMNS, ROWS) * 2.0 - 1.0;
  vec3 d = normalize(uForward + p.x * uRight + p.y * uUp);
  float h = d.y;
  vec3 c = h >= 0.0 ? mix(uHorizon, uTop, sqrt(h)) : uHorizon * (1.0 - 0.35 * min(-h * 4.0, 1.0));
  vColor = vec4(c, 1.0);
  vDisc = vec2(0.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The disc ends at about a tenth of the quad's radius and the glow fades to nothing at its full
// radius: at r 0.5 the alpha is 0.25 * 0.45, about 0.11. The fade applies in both passes, so at
// full fade the sun blends into a sky of its own colour and vanishes.
constexpr const char* kSkyFragment = R"(
uniform vec4 uFade;
uniform vec4 uSunQuad;
in vec4 vColor;
in vec2 vDisc;
out vec4 fragColor;
void main() {
  float alpha = 1.0;
  vec3 c = vColor.rgb;
  if (uSunQuad.z > 0.0) {
    float r = length(vDisc);  // 1 at the quad's inscribed circle
    float disc = 1.0 - smoothstep(0.1, 0.12, r);
    float glow = max(1.0 - r, 0.0);
    alpha = clamp(disc + glow * glow * 0.45, 0.0, 1.0);
    c = c * (1.2 + disc * 0.6);
  }
  fragColor = vec4(mix(c, uFade.rgb, uFade.a), alpha);
}
)";

}  // namespace

// The grid's size reaches the shader as defines made from the same constants that set the vertex
// count in Draw, so the two cannot disagree.
std::unique_ptr<SkyRenderer> SkyRenderer::Create(bool es, std::string* error) {
  std::string defines = "#define COLUMNS " + std::to_string(kColumns) + "\n#define ROWS " +
                        std::to_string(kRows) + "\n";
  auto program = ShaderProgram::Build((defines + kSkyVertex).c_str(), kSkyFragment, es, error);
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
      fade_(program_->Uniform("uFade")),
      sunQuad_(program_->Uniform("uSunQuad")) {
  glGenVertexArrays(1, &vao_);  // core profiles draw nothing without one bound
}

SkyRenderer::~SkyRenderer() {
  glDeleteVertexArrays(1, &vao_);
}

void SkyRenderer::Draw(const SkyLook& look, const Quaternion& rotation, float fovDegrees,
                       float aspect) {
  // Dividing by 360 rather than 180 halves the angle: 90 degrees gives tan(45 degrees) = 1.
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
  glUniform4f(fade_, look.fade.r, look.fade.g, look.fade.b,
              std::clamp(look.fadeAmount, 0.0f, 1.0f));
  glEnable(GL_DEPTH_TEST);
  // The sky's depth equals the cleared value of 1, which GL_LESS would reject; nearer shapes still
  // hide it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  glUniform4f(sunQuad_, 0, 0, 0, 0);
  glDrawArrays(GL_TRIANGLES, 0, kColumns * kRows * 6);
  // The sun, where it is in front of the camera: its disc is about 1.2 degrees wide, its glow
  // ten times that.
  float ahead = Vector3::Dot(look.toSun, forward);
  Color sun = look.sun;
  // Near or behind the camera's side plane the division by `ahead` would blow up or mirror the sun
  // to the opposite side.
  if (ahead > 0.05f && sun.r + sun.g + sun.b > 0) {
    float halfWidth = halfHeight * aspect;
    // `right` is as long as halfWidth, so one division undoes that length and the other turns the
    // slope into clip units. With halfWidth 2 and the sun 45 degrees to the right, x is 1.414 /
    // (0.707 * 4) = 0.5.
    float x = Vector3::Dot(look.toSun, right) / (ahead * halfWidth * halfWidth);
    float y = Vector3::Dot(look.toSun, up) / (ahead * halfHeight * halfHeight);
    float size = std::tan(6 * std::numbers::pi_v<float> / 180) / halfHeight;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Clip units are wider than tall by the aspect, so the horizontal half size is divided by it
    // to keep the disc round.
    glUniform4f(sunQuad_, x, y, size / aspect, size);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  // Depth writes go back on, or the next clear of the depth buffer would have no effect.
  glDepthMask(GL_TRUE);
}

}  // namespace gw
