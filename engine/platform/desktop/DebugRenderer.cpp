/*
 * Draws debug triangles and lines with one shader and one vertex buffer that is refilled on each
 * call. Create builds the program and the constructor records the vertex layout; Draw then
 * flattens the geometry into coloured vertices, uploads them and issues up to two draw calls.
 * Construction, drawing and destruction all call OpenGL, so its context must be current for each
 * of them.
 */
#include "engine/platform/desktop/DebugRenderer.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/platform/desktop/Matrix4.h"

namespace gw {
namespace {

// The offset is scaled by w because the GPU divides by w afterwards: the depth moves by 0.002 in
// normalized device coordinates at any distance.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  gl_Position.z -= 0.002 * gl_Position.w;
}
)";

// The attribute pointers in the constructor follow this layout: 28 bytes per vertex, with the
// colour at byte 12.
struct Vertex {
  float position[3];
  float color[4];
};

void Push(std::vector<Vertex>& out, Vector3 p, Color c) {
  out.push_back({{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}});
}

}  // namespace

std::unique_ptr<DebugRenderer> DebugRenderer::Create(bool es, std::string* error) {
  auto program =
      ShaderProgram::Build(kVertexShader, ShaderProgram::kVertexColorFragment, es, error);
  if (!program) return nullptr;
  return std::unique_ptr<DebugRenderer>(new DebugRenderer(std::move(program)));
}

// program_ is declared before viewProjection_ in the class, so it is already set when the uniform
// is looked up; swapping the members would break this.
DebugRenderer::DebugRenderer(std::unique_ptr<ShaderProgram> program)
    : program_(std::move(program)), viewProjection_(program_->Uniform("uViewProjection")) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  // Records the buffer bound at this moment in the vertex array, so the buffer must be bound
  // first.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(
      1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
      reinterpret_cast<const void*>(static_cast<uintptr_t>(offsetof(Vertex, color))));
  glBindVertexArray(0);
}

DebugRenderer::~DebugRenderer() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void DebugRenderer::Draw(const DebugDraw::Geometry& geometry, const Matrix4& viewProjection) {
  if (geometry.lines.empty() && geometry.triangles.empty()) return;
  std::vector<Vertex> vertices;
  vertices.reserve(geometry.triangles.size() * 3 + geometry.lines.size() * 2);
  // Triangles go in first, so the lines start at triangleVertices: two triangles and three lines
  // give 12 vertices, with the lines from index 6.
  for (const auto& t : geometry.triangles) {
    Push(vertices, t.a, t.color);
    Push(vertices, t.b, t.color);
    Push(vertices, t.c, t.color);
  }
  for (const auto& l : geometry.lines) {
    Push(vertices, l.a, l.color);
    Push(vertices, l.b, l.color);
  }
  program_->Use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
  glBindVertexArray(vao_);
  // The vertex array does not restore this binding, and glBufferData writes to whatever is bound
  // here.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Depth is tested but not written, so see-through overlays do not hide what is drawn after them.
  glDepthMask(GL_FALSE);
  GLsizei triangleVertices = static_cast<GLsizei>(geometry.triangles.size() * 3);
  if (triangleVertices > 0) glDrawArrays(GL_TRIANGLES, 0, triangleVertices);
  if (!geometry.lines.empty())
    glDrawArrays(GL_LINES, triangleVertices, static_cast<GLsizei>(geometry.lines.size() * 2));
  // Sets fixed values rather than those found on entry: depth writes on, blending off, culling on.
  // The depth function stays GL_LEQUAL.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace gw
