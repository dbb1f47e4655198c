// Which mesh a renderer draws: an opaque number. The engine knows only its primitives; the game's
// catalogue hands out every other id and tells the MeshCatalog how to build and move that mesh.
#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

// The meshes every game gets, in the unit box centred on the object.
enum class PrimitiveMesh : int32_t {
    None = 0,
    Cube,
    Sphere,
    Cylinder,  // axis along y
    Quad,      // in the x-y plane, facing -z (towards a camera behind it)
    Count
};

struct MeshId {
    int32_t value = 0;

    constexpr MeshId() = default;
    constexpr explicit MeshId(int32_t id) : value(id) {}
    // Any enumeration of mesh ids (the primitives, a game's catalogue) converts.
    template <class E>
    requires std::is_enum_v<E>
    constexpr MeshId(E id) : value(static_cast<int32_t>(id)) {}

    friend constexpr bool operator==(MeshId a, MeshId b) { return a.value == b.value; }
};

}  // namespace engine
