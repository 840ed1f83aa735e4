/*
 * Turns a list of primitives into an RGBA image by drawing them into a temporary framebuffer and
 * reading the pixels back. Render works out every part's model matrix and the extent of all parts
 * as the camera sees them, then fits an orthographic projection around that extent. The parts are
 * drawn at kSupersample times the asked size, and Downsample averages the result and flips it to
 * top row first. Compiled shaders and unit meshes stay in the renderer between calls, while the
 * framebuffer and its two renderbuffers live for one call.
 */
#include "engine/platform/desktop/ShapePicture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/desktop/Matrix4.h"
#include "engine/platform/desktop/ShapeMeshes.h"

namespace gw {
namespace {

// The scene's shapes' vertex inputs (GpuMesh's), lit as a menu picture is.
constexpr const char* kVertexShader = R"(
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
  float diffuse = max(dot(n, uLightDirection), 0.0);
  vec3 ambient = uAmbient * (0.75 + 0.25 * n.y);
  vColor = vec4(aColor.rgb * (ambient + uLightColor * diffuse), 1.0);
  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

// At 2, each final pixel averages 2 x 2 = 4 drawn ones, which smooths the edges without a
// multisampled framebuffer.
constexpr int kSupersample = 2;

// Maps the view-space box to clip space, looking along +z.
Matrix4 Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
  // nearZ lands on -1 and farZ on +1. With nearZ 2 and farZ 6 the scale is 0.5 and the offset -2,
  // so z 2 gives -1 and z 6 gives 1. Equal bounds on an axis would divide by zero, so the caller
  // must pass a box with extent on all three.
  Matrix4 r;
  r.at(0, 0) = 2 / (right - left);
  r.at(1, 1) = 2 / (top - bottom);
  r.at(2, 2) = 2 / (farZ - nearZ);
  r.at(0, 3) = -(right + left) / (right - left);
  r.at(1, 3) = -(top + bottom) / (top - bottom);
  r.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
  return r;
}

// Averages each square of `k` by `k` pixels, weighting colours by their alpha so that the
// transparent background does not darken the edges. Rows come out top first.
RgbaImage Downsample(const std::vector<uint8_t>& bottomUp, int width, int height, int k) {
  RgbaImage out;
  out.width = width / k;
  out.height = height / k;
  out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < k; ++dy)
        for (int dx = 0; dx < k; ++dx) {
          // OpenGL's first row is the bottom one, so the source is read from its end: with height
          // 8 and k 2, output row 0 averages rows 7 and 6.
          int sy = height - 1 - (y * k + dy);
          const uint8_t* p = &bottomUp[(static_cast<size_t>(sy) * static_cast<size_t>(width) +
                                        static_cast<size_t>(x * k + dx)) *
                                       4];
          // One pixel of red 200 at full alpha among three clear ones sums to 200 with weight 1,
          // so the red stays 200 and only the alpha drops, to 63.
          float a = p[3] / 255.0f;
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
          sum[3] += a;
        }
      uint8_t* o = &out.pixels[(static_cast<size_t>(y) * static_cast<size_t>(out.width) +
                                static_cast<size_t>(x)) *
                               4];
      // A square with no coverage has no weight to divide by and becomes transparent black.
      for (int c = 0; c < 3; ++c)
        o[c] = static_cast<uint8_t>(sum[3] > 0 ? std::clamp(sum[c] / sum[3], 0.0f, 255.0f) : 0);
      o[3] =
          static_cast<uint8_t>(std::clamp(sum[3] / static_cast<float>(k * k) * 255, 0.0f, 255.0f));
    }
  return out;
}

}  // namespace

std::unique_ptr<ShapePictureRenderer> ShapePictureRenderer::Create(bool es, std::string* error) {
  auto program = ShaderProgram::Build((std::string(kShapeVertexInputs) + kVertexShader).c_str(),
                                      ShaderProgram::kVertexColorFragment, es, error);
  if (!program) return nullptr;
  return std::unique_ptr<ShapePictureRenderer>(new ShapePictureRenderer(std::move(program)));
}

ShapePictureRenderer::ShapePictureRenderer(std::unique_ptr<ShaderProgram> program)
    : program_(std::move(program)),
      viewProjection_(program_->Uniform("uViewProjection")),
      lightDirection_(program_->Uniform("uLightDirection")),
      lightColor_(program_->Uniform("uLightColor")),
      ambient_(program_->Uniform("uAmbient")) {}

ShapePictureRenderer::~ShapePictureRenderer() = default;

// Builds a mesh the first time its key is asked for and keeps it as long as the renderer. The map
// holds pointers, so a returned reference stays valid when more meshes are added.
GpuMesh& ShapePictureRenderer::MeshFor(const MeshKey& key) {
  auto& mesh = meshes_[key];
  if (!mesh) mesh = std::make_unique<GpuMesh>(BuildUnitMesh(key));
  return *mesh;
}

RgbaImage ShapePictureRenderer::Render(const std::vector<PictureShape>& shapes, int width,
                                       int height) {
  if (shapes.empty() || width <= 0 || height <= 0) return {};
  // Mostly along -x and slightly down. The camera can sit at the origin, even inside the model,
  // because the projection's box is placed around the measured extent afterwards.
  Vector3 lookAlong = Vector3{-1, -0.35f, 0.12f}.Normalized();
  Matrix4 view = Matrix4::View(Vector3{}, Quaternion::LookRotation(lookAlong));

  // Instances, and the model's extent as the camera sees it (corners of each part's box).
  std::vector<std::pair<MeshKey, ShapeInstance>> draws;
  // The bounds start inside out, so the first corner sets both ends.
  float lo[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::max()};
  float hi[3] = {-lo[0], -lo[1], -lo[2]};
  for (const PictureShape& shape : shapes) {
    MeshKey key;
    Vector3 meshScale = UnitMeshScale(shape.kind, shape.size, &key);
    // The mesh scale applies first, to the unit mesh in its own axes; rotation and centre follow,
    // so a turned part is not sheared.
    Matrix4 model =
        Matrix4::TRS(shape.center, shape.rotation, Vector3::One()) * Matrix4::Scale(meshScale);
    ShapeInstance instance{};
    SetInstanceTransform(model, shape.rotation, meshScale, &instance);
    instance.color[0] = shape.color.r;
    instance.color[1] = shape.color.g;
    instance.color[2] = shape.color.b;
    instance.color[3] = 1;
    draws.emplace_back(key, instance);
    Vector3 half = shape.size * 0.5f;
    // Each bit of the corner number picks the sign on one axis: corner 5 (binary 101) is +x, -y,
    // +z.
    for (int corner = 0; corner < 8; ++corner) {
      Vector3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                    corner & 4 ? half.z : -half.z};
      Vector3 p = view.TransformPoint(shape.center + shape.rotation * local);
      float v[3] = {p.x, p.y, p.z};
      for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], v[i]), hi[i] = std::max(hi[i], v[i]);
    }
  }
  // Framed with a margin, keeping the picture's aspect: the narrower direction widens.
  float cx = (lo[0] + hi[0]) / 2, cy = (lo[1] + hi[1]) / 2;
  float halfW = (hi[0] - lo[0]) / 2 * 1.08f, halfH = (hi[1] - lo[1]) / 2 * 1.08f;
  float aspect = static_cast<float>(width) / static_cast<float>(height);
  // For a 200 x 100 picture the aspect is 2, so a model with both halves 1 keeps halfH 1 and gets
  // halfW 2.
  if (halfW < halfH * aspect)
    halfW = halfH * aspect;
  else
    halfH = halfW / aspect;
  // A model that is flat in one direction was widened above; this catches one without extent in
  // both. The negated tests also catch NaN.
  if (!(halfW > 0) || !(halfH > 0)) return {};
  // The extra unit at each end of the depth range keeps it from being empty when all corners lie
  // at one depth, and keeps the outermost surfaces off the clip planes.
  Matrix4 projection =
      Orthographic(cx - halfW, cx + halfW, cy - halfH, cy + halfH, lo[2] - 1, hi[2] + 1);
  Matrix4 viewProjection = projection * view;

  int w = width * kSupersample, h = height * kSupersample;
  GLint previousFramebuffer = 0;
  GLint previousViewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
  glGetIntegerv(GL_VIEWPORT, previousViewport);
  GLuint framebuffer = 0, colour = 0, depth = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);

  RgbaImage image;
  // If the driver refuses this framebuffer the image stays empty, but the cleanup below still
  // runs.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 0);
    // glClear leaves the depth buffer alone while depth writes are off, so they must be on first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    UseOpaqueShapeState();
    program_->Use();
    // Points from the model to the light: up, and back towards the camera, so the faces in view
    // receive light.
    Vector3 toLight = (Vector3{0.2f, 1, 0} - lookAlong * 0.7f).Normalized();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
    glUniform3f(lightDirection_, toLight.x, toLight.y, toLight.z);
    glUniform3f(lightColor_, 0.85f, 0.82f, 0.78f);
    glUniform3f(ambient_, 0.62f, 0.64f, 0.68f);
    std::vector<ShapeInstance> one(1);
    for (const auto& [key, instance] : draws) {
      one[0] = instance;
      MeshFor(key).Draw(one);
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    image = Downsample(pixels, w, h, kSupersample);
  }
  // The caller's framebuffer is bound again before the temporary one is deleted, as deleting a
  // bound framebuffer would leave the default one bound.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
  glDeleteRenderbuffers(1, &depth);
  glDeleteRenderbuffers(1, &colour);
  glDeleteFramebuffers(1, &framebuffer);
  glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
  return image;
}

}  // namespace gw
