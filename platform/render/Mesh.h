// A primitive's geometry on the GPU (vertex array, vertex and index buffers), deleted with its
// owner. Needs a current context.
#pragma once

#include "platform/render/MeshData.h"

namespace render {

class Mesh {
public:
    explicit Mesh(const MeshData& data);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Draws every triangle with the program in use: position at location 0, normal at 1.
    void Draw() const;

private:
    unsigned int vertexArray_ = 0;
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    int indexCount_ = 0;
};

} // namespace render
