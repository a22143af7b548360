#pragma once

namespace Engine {

// Attribute slots shared by the mesh buffers and the shaders. Instanced draws add a model matrix
// (four slots) and the two colours per instance; meshes also carry a colour and a glow per vertex.
struct VertexLayout {
    static constexpr unsigned Position = 0;
    static constexpr unsigned Normal = 1;
    static constexpr unsigned Uv = 2;
    static constexpr unsigned Model = 3;  // 3..6
    static constexpr unsigned BaseColor = 7;
    static constexpr unsigned EmissionColor = 8;
    static constexpr unsigned VertexColor = 9;
    static constexpr unsigned VertexEmission = 10;
};

}  // namespace Engine
