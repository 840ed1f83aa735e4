#include "engine/platform/desktop/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/platform/desktop/GlTexture.h"
#include "engine/platform/desktop/SurfaceTextures.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/RenderSettings.h"

namespace gw {
namespace {

constexpr int kSurfaceTexels = 128;
constexpr int kSurfaceUnit = 0, kShadowUnit = 1;

// Lighting per vertex keeps the software rasterizer's per-pixel work small: the fragment stage
// only reads the surface texture, compares the shadow map where there is one and adds fog. Each
// varying costs an interpolation per pixel there, so they are packed: the lit colour with its
// alpha, and the surface coordinates with the fog's amount. The ambient term is a little brighter
// on upward faces so that unlit sides keep their shape. With shadows the sun's part is passed
// apart so that the shadow can take it away. Surface coordinates are the world position seen
// along the face's main axis (2 m a tile, 4 m for ground), so that bricks keep their size on walls
// of any length; blob shadows use their own square. Fog grows with the depth along the view,
// which interpolates exactly across a face; it is clamped per pixel.
constexpr const char* kShapeVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uViewForward;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uFog;  // start, 1 / (end - start); 0 for no fog
out vec4 vLit;
#ifdef PLAIN
uniform vec4 uFade;
#else
out vec4 vSurface;
#endif
#ifdef SHADOWS
uniform mat4 uLightMatrix;
out vec3 vSun;
out vec3 vShadow;
#endif
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
  float diffuse = max(dot(n, uLightDirection), 0.0);
  vec3 ambient = aColor.rgb * uAmbient * (0.8 + 0.2 * n.y);
  vec3 sun = aColor.rgb * uLightColor * diffuse;
  float fog = uFog.y > 0.0 ? (dot(world.xyz - uEye, uViewForward) - uFog.x) * uFog.y : -1.0;
  gl_Position = uViewProjection * world;
#ifdef PLAIN
  // The backdrop mixes linearly: mixed into the colour here and into the fog's colour once a
  // frame, it costs nothing per pixel. The fog's amount rides in the alpha.
  vLit = vec4(mix(ambient + sun, uFade.rgb, uFade.a), fog);
#else
#ifdef SHADOWS
  vLit = vec4(ambient, aColor.a);
  vSun = sun;
  // Pushed off the surface along its normal, so that a face does not shadow itself.
  vShadow = (uLightMatrix * (world + vec4(n * 0.06, 0.0))).xyz;
#else
  vLit = vec4(ambient + sun, aColor.a);
#endif
  vec3 a = abs(n);
  vec2 uv = a.x >= a.y && a.x >= a.z ? world.zy : (a.y >= a.z ? world.xz : world.xy);
  // Ground spreads wide: a larger tile hides its repeats.
  float tile = abs(aLayer - GROUND_LAYER) < 0.5 ? 0.25 : 0.5;
  uv = aLayer > BLOB_LAYER - 0.5 ? aPosition.xz + 0.5 : uv * tile;
  vSurface = vec4(uv, aLayer, fog);
#endif
}
)";

// The low level's opaque shapes: a lit colour and the fog, nothing else per pixel (the software
// rasterizer's time goes mostly into the fragment stage, and opaque shapes cover the screen).
constexpr const char* kPlainFragment = R"(
uniform vec3 uFogColor;  // with the backdrop mixed in
in vec4 vLit;            // the colour, and the fog's amount
out vec4 fragColor;
void main() {
  fragColor = vec4(mix(vLit.rgb, uFogColor, clamp(vLit.a, 0.0, 1.0)), 1.0);
}
)";

constexpr const char* kShapeFragment = R"(
precision mediump sampler2DArray;
uniform sampler2DArray uSurfaces;
uniform vec3 uFogColor;
uniform vec4 uFade;  // the interface's backdrop: colour, and how much of it
in vec4 vLit;
in highp vec4 vSurface;
#ifdef SHADOWS
precision mediump sampler2DShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
in vec3 vSun;
in highp vec3 vShadow;
#endif
out vec4 fragColor;
void main() {
#ifdef FLAT
  // No texture at the low level; blob shadows still fade out from their centre.
  vec4 t = vec4(vec3(1.0 / NEUTRAL_SCALE), 1.0);
  if (vSurface.z > BLOB_LAYER - 0.5) t.a = max(1.0 - 2.0 * length(vSurface.xy - 0.5), 0.0);
#else
  vec4 t = texture(uSurfaces, vSurface.xyz);
#endif
  vec3 light = vLit.rgb;
#ifdef SHADOWS
  float lit = 1.0;
  if (all(greaterThan(vShadow, vec3(0.0))) && all(lessThan(vShadow, vec3(1.0)))) {
#ifdef SOFT_SHADOWS
    float o = uShadowTexel;
    lit = 0.25 * (texture(uShadowMap, vShadow + vec3(-o, -o, 0.0)) +
                  texture(uShadowMap, vShadow + vec3(o, -o, 0.0)) +
                  texture(uShadowMap, vShadow + vec3(-o, o, 0.0)) +
                  texture(uShadowMap, vShadow + vec3(o, o, 0.0)));
#else
    lit = texture(uShadowMap, vShadow);
#endif
  }
  light += vSun * lit;
#endif
  vec3 c = mix(light * t.rgb * NEUTRAL_SCALE, uFogColor, clamp(vSurface.w, 0.0, 1.0));
  fragColor = vec4(mix(c, uFade.rgb, uFade.a), vLit.a * t.a);
}
)";

// The variants of the shape program, cheapest first. Plain draws the low level's opaque shapes,
// Flat its see-through ones and the blob shadows.
constexpr int kPlain = 0, kFlat = 1, kTextured = 2, kShadowed = 3, kSoftShadowed = 4, kVariants = 5;

struct CameraView;

// `c` with `amount` of the backdrop's colour mixed in.
Color Faded(Color c, Color backdrop, float amount) {
  return Color(c.r + (backdrop.r - c.r) * amount, c.g + (backdrop.g - c.g) * amount,
               c.b + (backdrop.b - c.b) * amount);
}

// The shape program of one variant, with its uniforms.
struct ShapeProgram {
  std::unique_ptr<ShaderProgram> program;
  int viewProjection, eye, viewForward, lightDirection, lightColor, ambient, surfaces, fogColor,
      fog, fade;
  int lightMatrix, shadowMap, shadowTexel;
  bool plain = false;  // the backdrop is mixed into the fog's colour

  // Makes the program current with the frame's and the camera's uniforms.
  void Use(const FrameLook& look, const CameraView& view, Color fadeColor, float fadeAmount) const;

  static std::unique_ptr<ShapeProgram> Build(int variant, bool es, std::string* error) {
    std::string defines = "#define BLOB_LAYER " + std::to_string(kBlobLayer) + ".0\n" +
                          "#define GROUND_LAYER " +
                          std::to_string(static_cast<int>(SurfaceMaterial::Ground)) + ".0\n" +
                          "#define NEUTRAL_SCALE " + std::to_string(255.0 / kNeutralTexel) + "\n";
    if (variant == kPlain) defines += "#define PLAIN 1\n";
    if (variant == kFlat) defines += "#define FLAT 1\n";
    if (variant >= kShadowed) defines += "#define SHADOWS 1\n";
    if (variant >= kSoftShadowed) defines += "#define SOFT_SHADOWS 1\n";
    auto program = ShaderProgram::Build(
        (defines + kShapeVertexInputs + kShapeVertex).c_str(),
        variant == kPlain ? kPlainFragment : (defines + kShapeFragment).c_str(), es, error);
    if (!program) return nullptr;
    auto p = std::make_unique<ShapeProgram>();
    p->viewProjection = program->Uniform("uViewProjection");
    p->eye = program->Uniform("uEye");
    p->viewForward = program->Uniform("uViewForward");
    p->lightDirection = program->Uniform("uLightDirection");
    p->lightColor = program->Uniform("uLightColor");
    p->ambient = program->Uniform("uAmbient");
    p->surfaces = program->Uniform("uSurfaces");
    p->fogColor = program->Uniform("uFogColor");
    p->fog = program->Uniform("uFog");
    p->fade = program->Uniform("uFade");
    p->lightMatrix = program->Uniform("uLightMatrix");
    p->shadowMap = program->Uniform("uShadowMap");
    p->shadowTexel = program->Uniform("uShadowTexel");
    p->plain = variant == kPlain;
    p->program = std::move(program);
    return p;
  }
};

FrameLook LookOf(Engine& engine) {
  FrameLook look;
  std::vector<Light*> lights = Light::allLights(engine);
  if (!lights.empty()) {
    const Light& sun = *lights.front();
    look.toLight = -(sun.transform().forward().Normalized());
    float k = std::max(0.0f, sun.intensity);
    look.lightColor = Color(sun.color.r * k, sun.color.g * k, sun.color.b * k);
    look.hasSun = k > 0;
  }
  look.ambient = RenderSettings::ambient(engine);
  if (const RenderSettings* settings = RenderSettings::active(engine)) {
    look.sky = settings->sky;
    look.skyTop = settings->skyTopColor;
    look.horizon = settings->skyHorizonColor;
    float start = std::max(0.0f, settings->fogStart), end = settings->fogEnd;
    if (std::isfinite(start) && std::isfinite(end) && end > start) {
      look.fogStart = start;
      look.fogScale = 1 / (end - start);
    }
  }
  return look;
}

// What one camera sees with.
struct CameraView {
  const Matrix4& viewProjection;
  Vector3 eye, forward;
  const Matrix4& lightMatrix;  // with shadows
};

void ShapeProgram::Use(const FrameLook& look, const CameraView& view, Color fadeColor,
                       float fadeAmount) const {
  program->Use();
  glUniformMatrix4fv(viewProjection, 1, GL_FALSE, view.viewProjection.m);
  glUniform3f(eye, view.eye.x, view.eye.y, view.eye.z);
  glUniform3f(viewForward, view.forward.x, view.forward.y, view.forward.z);
  glUniform3f(lightDirection, look.toLight.x, look.toLight.y, look.toLight.z);
  glUniform3f(lightColor, look.lightColor.r, look.lightColor.g, look.lightColor.b);
  glUniform3f(ambient, look.ambient.r, look.ambient.g, look.ambient.b);
  Color fogTo = look.horizon;
  if (plain) fogTo = Faded(fogTo, fadeColor, fadeAmount);
  glUniform3f(fogColor, fogTo.r, fogTo.g, fogTo.b);
  glUniform2f(fog, look.fogStart, look.fogScale);
  glUniform4f(fade, fadeColor.r, fadeColor.g, fadeColor.b, fadeAmount);
  glUniform1i(surfaces, kSurfaceUnit);
  glUniformMatrix4fv(lightMatrix, 1, GL_FALSE, view.lightMatrix.m);
  glUniform1i(shadowMap, kShadowUnit);
}

}  // namespace

struct SceneRenderer::Programs {
  bool es = false;
  std::array<std::unique_ptr<ShapeProgram>, kVariants> variants;
  ShapeProgram* Get(int variant) {
    if (!variants[variant]) {
      std::string error;
      variants[variant] = ShapeProgram::Build(variant, es, &error);
    }
    return variants[variant].get();
  }
};

std::unique_ptr<SceneRenderer> SceneRenderer::Create(bool es, std::string* error) {
  auto programs = std::make_unique<Programs>();
  programs->es = es;
  // The low level's two, which every other falls back to.
  programs->variants[kPlain] = ShapeProgram::Build(kPlain, es, error);
  if (!programs->variants[kPlain]) return nullptr;
  programs->variants[kFlat] = ShapeProgram::Build(kFlat, es, error);
  if (!programs->variants[kFlat]) return nullptr;
  auto overlays = DebugRenderer::Create(es, error);
  if (!overlays) return nullptr;
  auto sky = SkyRenderer::Create(es, error);
  if (!sky) return nullptr;
  return std::unique_ptr<SceneRenderer>(
      new SceneRenderer(es, std::move(programs), std::move(overlays), std::move(sky)));
}

SceneRenderer::SceneRenderer(bool es, std::unique_ptr<Programs> programs,
                             std::unique_ptr<DebugRenderer> overlays,
                             std::unique_ptr<SkyRenderer> sky)
    : es_(es),
      programs_(std::move(programs)),
      overlays_(std::move(overlays)),
      sky_(std::move(sky)),
      picture_(WorldPicture::Create(es)) {
  std::vector<uint8_t> texels;
  for (int layer = 0; layer < kSurfaceLayerCount; ++layer) {
    std::vector<uint8_t> one = SurfaceTexture(layer, kSurfaceTexels);
    texels.insert(texels.end(), one.begin(), one.end());
  }
  surfaces_ = CreateRepeatingTextureArray(kSurfaceTexels, kSurfaceLayerCount, texels.data());
  SetQuality(quality_);
}

SceneRenderer::~SceneRenderer() {
  DeleteTexture(surfaces_);
}

void SceneRenderer::SetQuality(RenderQuality quality) {
  if (quality == quality_ && filterSet_) return;
  quality_ = quality;
  shadowMap_.reset();
  shadowsFailed_ = false;
  // Mip-mapped reads cost the software rasterizer a level of detail per pixel; the low level
  // reads the full-size texture and lets the fog soften the far shimmer.
  glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces_);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER,
                  OptionsFor(quality).mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
  filterSet_ = true;
}

GpuMesh& SceneRenderer::MeshFor(const MeshKey& key) {
  auto& mesh = meshes_[key];
  if (!mesh) mesh = std::make_unique<GpuMesh>(BuildUnitMesh(key));
  return *mesh;
}

void SceneRenderer::Render(Engine& engine, int width, int height, const Backdrop& over,
                           bool depthReadAfter) {
  WorldFrame frame = Collect(engine, width, height, over);
  // A picture is kept on the second frame in a row that draws the same, so that a world that
  // changes every frame never pays for the copy; it is put back from the third on. What reads the
  // world's depth afterwards needs it drawn.
  bool same = picture_ && !frame.hidden && SameWorldFrame(frame, previous_);
  if (!same && picture_) picture_->Forget();
  bool reusable = same && !depthReadAfter;
  if (reusable && picture_->kept()) {
    picture_->Restore();
    lastSource_ = WorldSource::Restored;
    lastDrawCalls_ = 0;
  } else {
    Draw(frame);
    lastSource_ = WorldSource::Drawn;
    if (reusable) {
      picture_->Keep(width, height);
      if (picture_->kept()) lastSource_ = WorldSource::Kept;
    }
  }
  previous_ = std::move(frame);
}

WorldFrame SceneRenderer::Collect(Engine& engine, int width, int height, const Backdrop& over) {
  WorldFrame frame;
  frame.width = width;
  frame.height = height;
  frame.quality = quality_;
  frame.fieldOfViewSetting = fieldOfView_;
  frame.colorBlindSafe = colorBlindSafe_;
  frame.fade = over.color;
  frame.fadeAmount = std::clamp(over.amount, 0.0f, 1.0f);
  lastShapeCount_ = 0;
  std::vector<Camera*> cameras = Camera::allCameras(engine);
  // An opaque backdrop hides the whole world: drawing it would be wasted.
  frame.hidden = cameras.empty() || over.amount >= 1;
  if (frame.hidden) return frame;

  frame.look = LookOf(engine);
  const FrameLook& look = frame.look;
  QualityOptions options = OptionsFor(quality_);
  bool shadows = options.shadows && look.hasSun && !shadowsFailed_;
  if (shadows && !shadowMap_) {
    std::string error;
    shadowMap_ = ShadowMap::Create(options.shadowMapSize, es_, &error);
    if (!shadowMap_ || !programs_->Get(options.softShadows ? kSoftShadowed : kShadowed)) {
      shadowMap_.reset();
      shadowsFailed_ = true;
      shadows = false;
    }
  }
  frame.shadows = shadows;
  frame.variant = shadows            ? (options.softShadows ? kSoftShadowed : kShadowed)
                  : options.textures ? kTextured
                                     : kPlain;

  std::vector<const Scene*> scenes{&engine.activeScene(), &engine.persistentScene()};
  frame.overlay = DebugDraw::Of(engine).Collect(engine);
  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  // Every camera clears the screen to its own background (or draws the sky), so the topmost one,
  // the last in drawing order, hides every camera under it: only it is drawn.
  const Camera& camera = *cameras.back();
  CameraFrame& seen = frame.camera;
  const Transform& t = camera.transform();
  float nearClip = std::max(0.01f, camera.nearClip);
  float farClip = std::max(nearClip * 2, camera.farClip);
  float fov = camera.fieldOfView;
  if (fieldOfView_ > 0 && camera.gameObject().tag == "MainCamera") fov = fieldOfView_;
  seen.fieldOfView = std::clamp(fov, 1.0f, 179.0f);
  seen.eye = t.position();
  seen.forward = t.forward();
  seen.rotation = t.rotation();
  Matrix4 view = Matrix4::View(seen.eye, seen.rotation);
  seen.viewProjection = Matrix4::Perspective(seen.fieldOfView, aspect, nearClip, farClip) * view;
  // Without the gradient the sky is the horizon's haze, the colour the fog fades to.
  seen.background =
      Faded(look.sky ? look.horizon : camera.backgroundColor, frame.fade, frame.fadeAmount);
  seen.draws = CollectShapes(scenes, view, colorBlindSafe_);
  seen.blobs = CollectBlobShadows(scenes, view);
  lastShapeCount_ = seen.draws.size();
  if (shadows) {
    Vector3 centre = seen.eye + seen.forward * (options.shadowRange * 0.6f);
    seen.sun = ShadowMap::SunViewProjection(-look.toLight, centre, options.shadowRange,
                                            shadowMap_->size());
  }
  return frame;
}

void SceneRenderer::Draw(const WorldFrame& frame) {
  int width = frame.width, height = frame.height;
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  lastDrawCalls_ = 0;
  if (frame.hidden) {
    Color bg = Faded(Color::Black(), frame.fade, frame.fadeAmount);
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }

  const FrameLook& look = frame.look;
  QualityOptions options = OptionsFor(frame.quality);
  bool shadows = frame.shadows;
  ShapeProgram* program = programs_->Get(frame.variant);
  if (!program) program = programs_->Get(kFlat);  // built at creation
  ShapeProgram& opaque = *program;
  ShapeProgram& seeThrough = frame.variant == kPlain ? *programs_->Get(kFlat) : opaque;

  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const CameraFrame& camera = frame.camera;
  Matrix4 lightMatrix;
  if (shadows) {
    shadowMap_->Begin(camera.sun);
    DrawBatches(camera.draws, false);
    shadowMap_->End(width, height);
    Matrix4 toTexture =
        Matrix4::Translation({0.5f, 0.5f, 0.5f}) * Matrix4::Scale({0.5f, 0.5f, 0.5f});
    lightMatrix = toTexture * camera.sun;
  }

  bool gradient = look.sky && options.skyGradient;
  glClearColor(camera.background.r, camera.background.g, camera.background.b, 1);
  glClear(gradient ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  CameraView seen{camera.viewProjection, camera.eye, camera.forward, lightMatrix};
  opaque.Use(look, seen, frame.fade, frame.fadeAmount);
  glActiveTexture(GL_TEXTURE0 + kSurfaceUnit);
  glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces_);
  if (shadows) {
    glUniform1f(opaque.shadowTexel, 0.75f / static_cast<float>(shadowMap_->size()));
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());
    glActiveTexture(GL_TEXTURE0);
  }
  DrawBatches(camera.draws, true);

  if (gradient) {
    SkyLook sky{look.skyTop,     look.horizon, look.toLight,
                look.lightColor, frame.fade,   frame.fadeAmount};
    sky_->Draw(sky, camera.rotation, camera.fieldOfView, aspect);
  }
  seeThrough.Use(look, seen, frame.fade, frame.fadeAmount);

  // Blob shadows lie on the floor: pulled towards the eye so that they win over it.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -2.0f);
  DrawSeeThrough(camera.blobs);
  glDisable(GL_POLYGON_OFFSET_FILL);
  DrawSeeThrough(camera.draws);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  overlays_->Draw(frame.overlay, camera.viewProjection);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// Opaque shapes in one instanced call per mesh. In the shadow pass (`lit` false) the
// state is the shadow map's own.
void SceneRenderer::DrawBatches(const std::vector<ShapeDraw>& draws, bool lit) {
  if (lit) UseOpaqueShapeState();
  for (auto& [key, batch] : batches_) batch.clear();
  for (const ShapeDraw& d : draws) {
    if (d.seeThrough) break;
    batches_[d.mesh].push_back(&d);
  }
  for (auto& [key, batch] : batches_) {
    if (batch.empty()) continue;
    // Near to far: what a nearer shape hides fails the depth test before it is shaded.
    std::stable_sort(batch.begin(), batch.end(), [](const ShapeDraw* a, const ShapeDraw* b) {
      return a->viewDepth < b->viewDepth;
    });
    instances_.clear();
    for (const ShapeDraw* d : batch) instances_.push_back(d->instance);
    MeshFor(key).Draw(instances_);
    ++lastDrawCalls_;
  }
}

// See-through shapes one by one, far to near, so that each blends over what lies behind it; the
// caller has blending on and depth writes off.
void SceneRenderer::DrawSeeThrough(const std::vector<ShapeDraw>& draws) {
  std::vector<ShapeInstance> one(1);
  for (const ShapeDraw& d : draws) {
    if (!d.seeThrough) continue;
    one[0] = d.instance;
    MeshFor(d.mesh).Draw(one);
    ++lastDrawCalls_;
  }
}

}  // namespace gw
