#include "engine/platform/desktop/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/RenderSettings.h"

namespace gw {
namespace {

// Lighting per vertex keeps the software rasterizer's per-pixel work to one interpolation. The
// ambient term is a little brighter on upward faces so that unlit sides keep their shape.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFade;  // the interface's backdrop: colour, and how much of it
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
  float diffuse = max(dot(n, uLightDirection), 0.0);
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
  vColor = vec4(mix(aColor.rgb * (ambient + uLightColor * diffuse), uFade.rgb, uFade.a), aColor.a);
  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

MeshData BuildMesh(const MeshKey& key) {
  switch (key.kind) {
    case ShapeKind::Box:
      return UnitBox();
    case ShapeKind::Sphere:
      return UnitSphere();
    case ShapeKind::Plane:
      return UnitPlane();
    case ShapeKind::Capsule:
      return UnitCapsule(static_cast<float>(key.capsuleTenths) / 10.0f);
  }
  return UnitBox();
}

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::Create(bool es, std::string* error) {
  auto program = ShaderProgram::Build(kVertexShader, ShaderProgram::kVertexColorFragment, es, error);
  if (!program) return nullptr;
  auto overlays = DebugRenderer::Create(es, error);
  if (!overlays) return nullptr;
  return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(program), std::move(overlays)));
}

SceneRenderer::SceneRenderer(std::unique_ptr<ShaderProgram> program,
                             std::unique_ptr<DebugRenderer> overlays)
    : program_(std::move(program)),
      overlays_(std::move(overlays)),
      viewProjection_(program_->Uniform("uViewProjection")),
      lightDirection_(program_->Uniform("uLightDirection")),
      lightColor_(program_->Uniform("uLightColor")),
      ambient_(program_->Uniform("uAmbient")),
      fade_(program_->Uniform("uFade")) {}

GpuMesh& SceneRenderer::MeshFor(const MeshKey& key) {
  auto& mesh = meshes_[key];
  if (!mesh) mesh = std::make_unique<GpuMesh>(BuildMesh(key));
  return *mesh;
}

void SceneRenderer::Render(Engine& engine, int width, int height, const Backdrop& over) {
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  lastShapeCount_ = 0;
  auto mixed = [&](Color c) {
    float k = std::clamp(over.amount, 0.0f, 1.0f);
    return Color(c.r + (over.color.r - c.r) * k, c.g + (over.color.g - c.g) * k,
                 c.b + (over.color.b - c.b) * k);
  };
  std::vector<Camera*> cameras = Camera::allCameras(engine);
  if (cameras.empty() || over.amount >= 1) {
    // An opaque backdrop hides the whole world: drawing it would be wasted.
    Color bg = mixed(Color::Black());
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }

  program_->Use();
  Vector3 toLight{0, 1, 0};
  Color lightColor = Color::Black();
  std::vector<Light*> lights = Light::allLights(engine);
  if (!lights.empty()) {
    const Light& sun = *lights.front();
    toLight = -(sun.transform().forward().Normalized());
    float k = std::max(0.0f, sun.intensity);
    lightColor = Color(sun.color.r * k, sun.color.g * k, sun.color.b * k);
  }
  Color ambient = RenderSettings::ambient(engine);
  glUniform3f(lightDirection_, toLight.x, toLight.y, toLight.z);
  glUniform3f(lightColor_, lightColor.r, lightColor.g, lightColor.b);
  glUniform3f(ambient_, ambient.r, ambient.g, ambient.b);
  glUniform4f(fade_, over.color.r, over.color.g, over.color.b, std::clamp(over.amount, 0.0f, 1.0f));

  std::vector<const Scene*> scenes{&engine.activeScene(), &engine.persistentScene()};
  DebugDraw::Geometry overlay = DebugDraw::Of(engine).Collect(engine);
  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  bool first = true;
  for (Camera* camera : cameras) {
    if (first) {
      Color bg = mixed(camera->backgroundColor);
      glClearColor(bg.r, bg.g, bg.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      first = false;
    } else {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    const Transform& t = camera->transform();
    float nearClip = std::max(0.01f, camera->nearClip);
    float farClip = std::max(nearClip * 2, camera->farClip);
    float fov = std::clamp(camera->fieldOfView, 1.0f, 179.0f);
    Matrix4 view = Matrix4::View(t.position(), t.rotation());
    Matrix4 viewProjection = Matrix4::Perspective(fov, aspect, nearClip, farClip) * view;
    std::vector<ShapeDraw> draws = CollectShapes(scenes, view);
    lastShapeCount_ += draws.size();
    program_->Use();
    DrawView(draws, viewProjection);
    overlays_->Draw(overlay, viewProjection);
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawView(const std::vector<ShapeDraw>& draws, const Matrix4& viewProjection) {
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  // Opaque shapes in one instanced call per mesh; see-through ones one by one, far to near, so
  // that each blends over what lies behind it.
  for (auto& [key, batch] : batches_) batch.clear();
  auto firstSeeThrough =
      std::find_if(draws.begin(), draws.end(), [](const ShapeDraw& d) { return d.seeThrough; });
  for (auto it = draws.begin(); it != firstSeeThrough; ++it)
    batches_[it->mesh].push_back(it->instance);
  for (auto& [key, batch] : batches_) MeshFor(key).Draw(batch);

  if (firstSeeThrough == draws.end()) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  std::vector<ShapeInstance> one(1);
  for (auto it = firstSeeThrough; it != draws.end(); ++it) {
    one[0] = it->instance;
    MeshFor(it->mesh).Draw(one);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace gw
