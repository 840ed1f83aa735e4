#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/platform/desktop/EdgeGlow.h"
#include "engine/platform/desktop/ShaderProgram.h"
#include "engine/ui/Rect.h"

namespace gw {

struct UiVertex {
  float x, y;  // screen pixels, origin bottom left
  float u, v;
  float r, g, b, a;
  float mask;  // 1: the texture's red channel is coverage (text); 0: RGBA picture
};

// A translucent colour laid over everything drawn before it: the frame's last plain rectangle that
// covers the whole screen (the dimmed backdrop of a panel). Blending is linear, so instead of
// blending a full screen of pixels once more, what lies beneath mixes its own colours with it as
// it is drawn: the world and the earlier widgets. With `amount` 1 nothing beneath is seen at all.
struct Backdrop {
  Color color = Color(0, 0, 0, 0);
  float amount = 0;  // 0: none
};

// Collects interface triangles of a frame in drawing order and draws them from one vertex buffer,
// one call per run of the same texture (and one more around a backdrop). Colours are multiplied
// with the texture; blending is straight alpha. Collecting needs no GL; Draw does.
class UiBatch {
 public:
  static std::unique_ptr<UiBatch> Create(bool es, std::string* error);
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  // With `foldBackdrop` false no rectangle becomes a backdrop (the world is drawn already).
  void Begin(int width, int height, bool foldBackdrop = true);
  // What is collected while `behind` is on lies behind the world's shapes (a canvas drawn by a
  // camera: a model in front of the menu stays in view); it never becomes the backdrop. It must
  // come before everything else of the frame.
  void SetBehindWorld(bool behind);
  // A rectangle with texture coordinates (u0, v0) at its lower left and (u1, v1) at its upper
  // right; texture 0 is plain white.
  void Quad(const Rect& r, unsigned texture, bool mask, Color color, float u0 = 0, float v0 = 1,
            float u1 = 1, float v1 = 0);
  void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, unsigned texture);
  // A rectangle of `glow` in `color`, computed per pixel: (u0, v0) at its lower left and (u1, v1)
  // at its upper right are where it lies on the glow's own rectangle, from 0 to 1.
  void GlowQuad(const Rect& r, const EdgeGlow& glow, Color color, float u0, float v0, float u1,
                float v1);
  // The backdrop of what was collected since Begin, if there is one.
  const Backdrop& backdrop() const { return backdrop_; }
  // Draws what was collected since Begin over the world, which was drawn with `backdrop()`.
  void Draw();

  unsigned whiteTexture() const { return white_; }
  // Draw calls of the last Draw.
  int drawCalls() const { return drawCalls_; }
  // Some of the frame lies behind the world: it is depth-tested against what the world drew.
  bool drawsBehindWorld() const { return behindEnd_ > 0; }

 private:
  struct Run {
    unsigned texture;
    size_t first, count;
    bool glow = false;  // drawn by `glow_` with `shape`, no texture
    EdgeGlow shape;
  };

  // A program with its uniforms.
  struct Program {
    explicit Program(std::unique_ptr<ShaderProgram> built);
    std::unique_ptr<ShaderProgram> program;
    int screen, fade, depth, texture, glow;
  };

  UiBatch(std::unique_ptr<ShaderProgram> textured, std::unique_ptr<ShaderProgram> plain,
          std::unique_ptr<ShaderProgram> glow);
  // With `glow`, the vertices are of that glow (drawn by `glow_`).
  void Add(std::initializer_list<UiVertex> vertices, unsigned texture,
           const EdgeGlow* glow = nullptr);
  // A rectangle's two triangles from its corners' fields.
  void AddQuad(const Rect& r, unsigned texture, float mask, Color color, float u0, float v0,
               float u1, float v1, const EdgeGlow* glow);
  // The depth and backdrop of what is drawn next, for both programs.
  void Select(float depth, const Backdrop& fade);
  void Use(const Program& program);
  void DrawRange(size_t first, size_t end);
  // DrawRange under `fade`, with the part behind the world tested against the world's depth.
  void DrawSpan(size_t first, size_t end, const Backdrop& fade);

  // Runs of the white texture are drawn by `plain_`, which reads no texture; glows by `glow_`.
  Program textured_, plain_, glow_;
  const Program* current_ = nullptr;
  float depthNow_ = 0;
  Backdrop fadeNow_;
  unsigned vao_ = 0, buffer_ = 0, white_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<UiVertex> vertices_;
  std::vector<Run> runs_;
  Backdrop backdrop_;
  bool foldBackdrop_ = true;
  size_t backdropFirst_ = 0;  // the backdrop's six vertices start here
  bool behindWorld_ = false;
  size_t behindEnd_ = 0;  // the vertices before this lie behind the world
  int drawCalls_ = 0;
};

}  // namespace gw
