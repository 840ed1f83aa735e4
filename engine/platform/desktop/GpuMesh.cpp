/*
 * Keeps a mesh in GPU buffers and draws many copies of it with one call. The constructor records
 * in a vertex array how position and normal are read per vertex and the ShapeInstance fields per
 * copy; Draw then only refills the instance buffer and issues the call. Draw leaves depth, culling
 * and blending alone, so UseOpaqueShapeState or other state has to be set before it. Construction,
 * drawing and destruction need the GL context current.
 */
#include "engine/platform/desktop/GpuMesh.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

namespace gw {
namespace {

// Vertex attribute locations shared with the shape shader.
constexpr GLuint kPosition = 0, kNormal = 1, kModel = 2, kNormalMatrix = 6, kColor = 9, kLayer = 10;

// glVertexAttribPointer takes a byte offset into the bound buffer, but typed as a pointer.
const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes));
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data) : indexCount_(static_cast<int>(data.indices.size())) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(kPosition);
  // The call stores whichever buffer is bound to GL_ARRAY_BUFFER at this moment, so the instance
  // attributes must wait until instanceBuffer_ is bound.
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        Offset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        Offset(offsetof(MeshVertex, normal)));
  glGenBuffers(1, &indexBuffer_);
  // This binding is part of the vertex array's state, so vao_ must still be bound here.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);

  // Gets no storage yet: instanceCapacity_ is 0, so the first Draw with instances allocates it.
  glGenBuffers(1, &instanceBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A matrix takes one location per column, here 2 to 5. Column 2 starts 2 * 4 * 4 = 32 bytes into
  // `model`.
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(kModel + i);
    glVertexAttribPointer(kModel + i, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                          Offset(offsetof(ShapeInstance, model) + i * 4 * sizeof(float)));
    // A divisor of 1 moves the attribute on once per copy instead of once per vertex.
    glVertexAttribDivisor(kModel + i, 1);
  }
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(kNormalMatrix + i);
    glVertexAttribPointer(kNormalMatrix + i, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                          Offset(offsetof(ShapeInstance, normal) + i * 3 * sizeof(float)));
    glVertexAttribDivisor(kNormalMatrix + i, 1);
  }
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                        Offset(offsetof(ShapeInstance, color)));
  glVertexAttribDivisor(kColor, 1);
  glEnableVertexAttribArray(kLayer);
  glVertexAttribPointer(kLayer, 1, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                        Offset(offsetof(ShapeInstance, layer)));
  glVertexAttribDivisor(kLayer, 1);
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Draw(const std::vector<ShapeInstance>& instances) {
  if (instances.empty()) return;
  glBindVertexArray(vao_);
  // Unlike the index buffer, this binding is not kept by the vertex array and has to be made again
  // before the upload.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  size_t bytes = instances.size() * sizeof(ShapeInstance);
  // The capacity counts instances and only grows: after a draw of 100, one of 40 reuses the
  // storage and one of 150 reallocates it.
  if (instances.size() > instanceCapacity_) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), instances.data(), GL_STREAM_DRAW);
    instanceCapacity_ = instances.size();
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
  }
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(instances.size()));
  glBindVertexArray(0);
}

void UseOpaqueShapeState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  // Turns depth writes back on in case an earlier pass switched them off.
  glDepthMask(GL_TRUE);
}

}  // namespace gw
