#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/platform/desktop/ShaderProgram.h"
#include "engine/ui/Rect.h"

namespace gw {

struct UiVertex {
  float x, y;  // screen pixels, origin bottom left
  float u, v;
  float r, g, b, a;
  float mask;  // 1: the texture's red channel is coverage (text); 0: RGBA picture
};

// Collects interface triangles in drawing order and draws them, one call per run of the same
// texture. Colours are multiplied with the texture; blending is straight alpha.
class UiBatch {
 public:
  static std::unique_ptr<UiBatch> Create(bool es, std::string* error);
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  void Begin(int width, int height);
  // A rectangle with texture coordinates (u0, v0) at its lower left and (u1, v1) at its upper
  // right; texture 0 is plain white.
  void Quad(const Rect& r, unsigned texture, bool mask, Color color, float u0 = 0, float v0 = 1,
            float u1 = 1, float v1 = 0);
  void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, unsigned texture);
  void End();

  unsigned whiteTexture() const { return white_; }
  // Draw calls between the last Begin and End.
  int drawCalls() const { return drawCalls_; }

 private:
  explicit UiBatch(std::unique_ptr<ShaderProgram> program);
  void Flush();
  void Use(unsigned texture);

  std::unique_ptr<ShaderProgram> program_;
  int screen_ = -1;
  unsigned vao_ = 0, buffer_ = 0, white_ = 0;
  unsigned texture_ = 0;
  std::vector<UiVertex> vertices_;
  int drawCalls_ = 0;
};

}  // namespace gw
