// Upload and drawing of primitive geometry.
#include "platform/render/Mesh.h"

#include <GLES3/gl3.h>

#include <cstddef>

namespace render {

// glBufferData copies the arrays, so data is not needed once the constructor returns.
Mesh::Mesh(const MeshData& data)
    : indexCount_(static_cast<int>(data.Indices().size())),
      cornerCount_(static_cast<int>(data.Vertices().size())) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.Vertices().size() * sizeof(MeshData::Vertex)),
                 data.Vertices().data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be made while that array is bound; drawing
    // then has to bind the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.Indices().size() * sizeof(std::uint16_t)),
                 data.Indices().data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshData::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshData::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshData::Vertex, normal)));
    glBindVertexArray(0);
}

Mesh::~Mesh() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void Mesh::DrawInstances(unsigned int buffer, int first, int count) const {
    constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
    // With a buffer bound, the pointer argument is a byte offset. The instanced draw call has no
    // first-instance argument, so `first` goes into the offsets: an Instance is 25 floats or 100
    // bytes, and first 3 starts at byte 300.
    const auto at = [&](std::size_t offset) {
        return reinterpret_cast<const void*>(static_cast<std::size_t>(first) * sizeof(Instance) +
                                             offset);
    };
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // An attribute holds at most four floats, so the rows and the normals are each split over
    // three locations.
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, rows) + i * 4 * sizeof(float)));
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttribPointer(5 + i, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, normals) + i * 3 * sizeof(float)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    for (GLuint i = 2; i <= 8; ++i) {
        // Divisor 1 advances these once per copy, while position and normal advance per corner.
        glVertexAttribDivisor(i, 1);
        glEnableVertexAttribArray(i);
    }
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr, count);
    // The vertex array would otherwise keep these enabled and tied to the caller's buffer, which
    // may not live as long as the mesh.
    for (GLuint i = 2; i <= 8; ++i)
        glDisableVertexAttribArray(i);
    glBindVertexArray(0);
}

} // namespace render
