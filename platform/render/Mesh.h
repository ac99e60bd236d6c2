// A primitive's geometry on the GPU (vertex array, vertex and index buffers), deleted with its
// owner. Needs a current context.
#pragma once

#include "platform/render/MeshData.h"

namespace render {

class Mesh {
public:
    // One copy's place and colour, for drawing many at once: the model matrix's top three rows,
    // the normal matrix by columns, the colour. Read at locations 2-4, 5-7 and 8.
    struct Instance {
        float rows[12];
        float normals[9];
        float color[4];
    };

    explicit Mesh(const MeshData& data);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Draws `count` copies whose places start at the `first` Instance in `buffer`, with the
    // program in use: position at location 0, normal at 1.
    void DrawInstances(unsigned int buffer, int first, int count) const;
    int Triangles() const { return indexCount_ / 3; }
    int Corners() const { return cornerCount_; }

private:
    unsigned int vertexArray_ = 0;
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    int indexCount_ = 0;
    int cornerCount_ = 0;
};

} // namespace render
