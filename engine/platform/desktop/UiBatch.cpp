/*
 * Collects the interface's triangles in memory and draws them in order from one buffer. Begin
 * resets the frame, then Quad, GlowQuad and Triangle feed Add, which groups neighbouring vertices
 * into runs. Quad also notes a backdrop, which the caller can read once collecting is done and
 * must apply to the world before Draw. Draw uploads the vertices and passes spans through DrawSpan
 * to DrawRange, which picks a program for each run.
 */
#include "engine/platform/desktop/UiBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/desktop/GlTexture.h"

namespace gw {
namespace {

// With PLAIN, for plain colours (runs of the white texture): a texture read is most of what a
// pixel of the interface costs the software rasterizer, and the backdrop mixes in as well per
// corner as per pixel when no texture multiplies the colour.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMask;
uniform vec2 uScreen;
uniform float uDepth;
SCREEN_SPACE out vec4 vColor;
#ifdef PLAIN
uniform vec4 uFade;
#else
SCREEN_SPACE out vec2 vUv;
SCREEN_SPACE out float vMask;
#endif
void main() {
#ifdef PLAIN
  vColor = vec4(mix(aColor.rgb, uFade.rgb, uFade.a), aColor.a);
#else
  vUv = aUv;
  vColor = aColor;
  vMask = aMask;
#endif
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, uDepth, 1.0);
}
)";

// A mask of 1 swaps the texel for white with the red channel as alpha. The fade changes the colour
// but not the alpha, which equals blending the backdrop on top: white at alpha 0.5 over a world of
// 0.2, under black at 0.6, gives 0.24 either way, as white becomes 0.4 and the world 0.08.
constexpr const char* kFragmentShader = R"(
uniform sampler2D uTexture;
uniform vec4 uFade;  // the backdrop laid over this part: colour, and how much of it
SCREEN_SPACE in vec2 vUv;
SCREEN_SPACE in vec4 vColor;
SCREEN_SPACE in float vMask;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  vec4 c = mix(t, vec4(1.0, 1.0, 1.0, t.r), vMask) * vColor;
  fragColor = vec4(mix(c.rgb, uFade.rgb, uFade.a), c.a);
}
)";

// An edge glow (EdgeGlow.h) computed where it is drawn, in the colour of its vertices.
constexpr const char* kGlowFragmentShader = R"(
uniform vec4 uFade;
uniform vec2 uGlow;  // where it starts, and 1 / its width
SCREEN_SPACE in vec2 vUv;
SCREEN_SPACE in vec4 vColor;
out vec4 fragColor;
void main() {
  vec2 q = vUv * 2.0 - 1.0;
  q *= q;
  float t = clamp((sqrt(sqrt(dot(q, q))) - uGlow.x) * uGlow.y, 0.0, 1.0);
  fragColor = vec4(mix(vColor.rgb, uFade.rgb, uFade.a), vColor.a * t * t * (3.0 - 2.0 * t));
}
)";

// The interface draws at w = 1: its colours interpolate without perspective.
constexpr const char* kPlainFragmentShader = R"(
SCREEN_SPACE in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Must match what AddQuad emits, because Draw skips this many vertices to leave out the backdrop.
constexpr size_t kQuadVertices = 6;
// Just short of the far plane in normalized depth: behind anything the world drew, in front of
// the cleared depth.
constexpr float kFarPlane = 0.99999f;

// With a buffer bound, GL reads the attribute pointer as a byte offset into it.
const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes));
}

}  // namespace

// `program` is declared before the locations and so is set before they are looked up. No program
// uses all of these names: the plain one has neither a texture nor a glow.
UiBatch::Program::Program(std::unique_ptr<ShaderProgram> built)
    : program(std::move(built)),
      screen(program->Uniform("uScreen")),
      fade(program->Uniform("uFade")),
      depth(program->Uniform("uDepth")),
      texture(program->Uniform("uTexture")),
      glow(program->Uniform("uGlow")) {}

// Needs a current GL context. The first program that fails to build ends it with null, and those
// already built are freed.
std::unique_ptr<UiBatch> UiBatch::Create(bool es, std::string* error) {
  auto textured = ShaderProgram::Build(kVertexShader, kFragmentShader, es, error);
  if (!textured) return nullptr;
  auto plain = ShaderProgram::Build((std::string("#define PLAIN 1\n") + kVertexShader).c_str(),
                                    kPlainFragmentShader, es, error);
  if (!plain) return nullptr;
  auto glow = ShaderProgram::Build(kVertexShader, kGlowFragmentShader, es, error);
  if (!glow) return nullptr;
  return std::unique_ptr<UiBatch>(
      new UiBatch(std::move(textured), std::move(plain), std::move(glow)));
}

UiBatch::UiBatch(std::unique_ptr<ShaderProgram> textured, std::unique_ptr<ShaderProgram> plain,
                 std::unique_ptr<ShaderProgram> glow)
    : textured_(std::move(textured)), plain_(std::move(plain)), glow_(std::move(glow)) {
  // The vertex array remembers the attribute layout and its buffer, so Draw only has to bind it.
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

void UiBatch::Begin(int width, int height, bool foldBackdrop) {
  width_ = width;
  foldBackdrop_ = foldBackdrop;
  height_ = height;
  vertices_.clear();
  runs_.clear();
  backdrop_ = Backdrop{};
  backdropFirst_ = 0;
  behindWorld_ = false;
  behindEnd_ = 0;
}

// The boundary is taken when the flag goes off. A frame that leaves it on is drawn wholly in
// front, and turning it off again later would move everything added in between behind the world.
void UiBatch::SetBehindWorld(bool behind) {
  behindWorld_ = behind;
  if (!behind) behindEnd_ = vertices_.size();
}

void UiBatch::Add(std::initializer_list<UiVertex> vertices, unsigned texture,
                  const EdgeGlow* glow) {
  if (texture == 0) texture = white_;
  bool glowing = glow != nullptr;
  // Only neighbours are joined, which keeps the drawing order: quads with textures A, A, B, A make
  // three runs, starting at vertices 0, 12 and 18. The run is opened before the vertices go in, so
  // `first` is their index.
  if (runs_.empty() || runs_.back().texture != texture || runs_.back().glow != glowing ||
      (glowing && !(runs_.back().shape == *glow)))
    runs_.push_back(Run{texture, vertices_.size(), 0, glowing, glowing ? *glow : EdgeGlow{}});
  vertices_.insert(vertices_.end(), vertices);
  runs_.back().count += vertices.size();
}

void UiBatch::Quad(const Rect& r, unsigned texture, bool mask, Color color, float u0, float v0,
                   float u1, float v1) {
  if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
  bool plain = texture == 0 || texture == white_;
  // The last one wins; an earlier one stays in place as a widget.
  if (foldBackdrop_ && !behindWorld_ && plain && r.x <= 0 && r.y <= 0 &&
      r.xMax() >= static_cast<float>(width_) && r.yMax() >= static_cast<float>(height_)) {
    // The opacity moves into `amount`, capped at 1 so that the mix cannot overshoot the colour.
    backdrop_ = Backdrop{Color(color.r, color.g, color.b, 1), std::min(color.a, 1.0f)};
    backdropFirst_ = vertices_.size();
  }
  AddQuad(r, texture, mask ? 1.0f : 0.0f, color, u0, v0, u1, v1, nullptr);
}

void UiBatch::AddQuad(const Rect& r, unsigned texture, float mask, Color color, float u0, float v0,
                      float u1, float v1, const EdgeGlow* glow) {
  UiVertex a{r.x, r.y, u0, v0, color.r, color.g, color.b, color.a, mask};
  UiVertex b{r.xMax(), r.y, u1, v0, color.r, color.g, color.b, color.a, mask};
  UiVertex c{r.xMax(), r.yMax(), u1, v1, color.r, color.g, color.b, color.a, mask};
  UiVertex d{r.x, r.yMax(), u0, v1, color.r, color.g, color.b, color.a, mask};
  // Both triangles share the diagonal from lower left to upper right and wind the same way.
  Add({a, b, c, a, c, d}, texture, glow);
}

void UiBatch::GlowQuad(const Rect& r, const EdgeGlow& glow, Color color, float u0, float v0,
                       float u1, float v1) {
  if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
  // The white texture only fills the run's field: DrawRange checks for a glow before it looks at
  // the texture. Bypassing Quad also means that a glow never becomes the backdrop.
  AddQuad(r, white_, 0, color, u0, v0, u1, v1, &glow);
}

void UiBatch::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, unsigned texture) {
  Add({a, b, c}, texture);
}

void UiBatch::Use(const Program& program) {
  // Uniforms belong to a program, so they are sent again at each switch and skipped while the same
  // one stays in use.
  if (current_ == &program) return;
  current_ = &program;
  program.program->Use();
  // The vertex shader divides by the screen size, so it is kept at 1 or more.
  glUniform2f(program.screen, static_cast<float>(width_ > 0 ? width_ : 1),
              static_cast<float>(height_ > 0 ? height_ : 1));
  glUniform1i(program.texture, 0);
  glUniform1f(program.depth, depthNow_);
  glUniform4f(program.fade, fadeNow_.color.r, fadeNow_.color.g, fadeNow_.color.b, fadeNow_.amount);
}

void UiBatch::Select(float depth, const Backdrop& fade) {
  depthNow_ = depth;
  fadeNow_ = fade;
  current_ = nullptr;  // the next Use sets them
}

void UiBatch::DrawRange(size_t first, size_t end) {
  for (const Run& run : runs_) {
    // A run may straddle the limits of the range and is then cut: a run of vertices 0 to 18 around
    // a backdrop at 6 to 12 is drawn as 0 to 6 and 12 to 18, in two calls.
    size_t from = std::max(first, run.first), to = std::min(end, run.first + run.count);
    if (from >= to) continue;
    if (run.glow) {
      Use(glow_);
      float width = run.shape.outer - run.shape.inner;
      // Set after Use, since it goes to the active program, and for each run, since shapes differ.
      // From 0.5 to 1 the factor is 2, so a distance of 0.75 gives half the alpha. A width of zero
      // gets a huge factor, a hard edge, instead of a division by zero.
      glUniform2f(glow_.glow, run.shape.inner, width > 0 ? 1 / width : 1e9f);
    } else if (run.texture == white_) {
      Use(plain_);
    } else {
      Use(textured_);
      glBindTexture(GL_TEXTURE_2D, run.texture);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(from), static_cast<GLsizei>(to - from));
    ++drawCalls_;
  }
}

void UiBatch::DrawSpan(size_t first, size_t end, const Backdrop& fade) {
  // What lies behind the world sits at the far plane: where the world drew, the world stays.
  size_t split = std::clamp(behindEnd_, first, end);
  // With the boundary at 12, a span from 0 to 30 splits at 12, while one starting at 18 has no
  // part behind the world.
  if (split > first) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // These widgets share one depth, so if they wrote it, GL_LESS would reject each one that
    // overlaps an earlier one.
    glDepthMask(GL_FALSE);
    Select(kFarPlane, fade);
    DrawRange(first, split);
    glDisable(GL_DEPTH_TEST);
    // Clearing the depth buffer obeys this mask, so it must be on again for the next frame.
    glDepthMask(GL_TRUE);
  }
  Select(0, fade);
  DrawRange(split, end);
}

// Sets the GL state it needs, then draws. The collected vertices stay until the next Begin.
void UiBatch::Draw() {
  drawCalls_ = 0;
  if (vertices_.empty()) return;
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has factors of its own so that the target accumulates coverage, where the colour's
  // factors would multiply the source alpha by itself.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // The vertex array does not hold this binding, and the upload below goes to whatever is bound
  // here.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
               vertices_.data(), GL_STREAM_DRAW);
  // Beneath the backdrop, widgets take its colour as the world did; the backdrop wholly opaque
  // hides them.
  if (backdrop_.amount > 0 && backdrop_.amount < 1) DrawSpan(0, backdropFirst_, backdrop_);
  // A backdrop at vertex 30 makes this span start at 36, since its colour is already mixed in
  // below. What comes after it is drawn without a fade.
  DrawSpan(backdrop_.amount > 0 ? backdropFirst_ + kQuadVertices : 0, vertices_.size(), Backdrop{});
  // Other code may switch programs before the next Draw, so the remembered one cannot be relied
  // on.
  current_ = nullptr;
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace gw
