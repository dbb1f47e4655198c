/*
 * Keeps one process-wide table of meshes, indexed directly by id value. The first access fills the
 * primitives' slots, Add replaces a slot or grows the table, and Build runs the function of the
 * entry that Find returns.
 */
#include "platform/render_model/mesh_catalog.h"

#include <vector>

#include "platform/render_model/mesh_builder.h"

namespace engine {

namespace {

MeshData BuildPrimitive(PrimitiveMesh kind) {
    MeshBuilder b;
    switch (kind) {
        case PrimitiveMesh::Cube:
            b.Box({}, Vec3::One());
            break;
        case PrimitiveMesh::Sphere:
            b.Ellipsoid({}, {0.5f, 0.5f, 0.5f}, 12, 18);
            break;
        case PrimitiveMesh::Cylinder:
            b.Cylinder({}, 0.5f, 0.5f, 1.0f, 18);
            break;
        case PrimitiveMesh::Quad:
            b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
            break;
        case PrimitiveMesh::None:
        case PrimitiveMesh::Count:
            return {};
    }
    return b.Build();
}

std::vector<MeshEntry> MakePrimitives() {
    std::vector<MeshEntry> entries(static_cast<size_t>(PrimitiveMesh::Count));
    // Must follow the order of PrimitiveMesh, with one name for each value before Count, because
    // the loop below indexes it by that value.
    const char* names[] = {"None", "Cube", "Sphere", "Cylinder", "Quad"};
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].name = names[i];
        const auto kind = static_cast<PrimitiveMesh>(i);
        // None keeps an empty build function, which Find treats as not registered.
        if (kind != PrimitiveMesh::None) entries[i].build = [kind] { return BuildPrimitive(kind); };
    }
    return entries;
}

std::vector<MeshEntry>& Entries() {
    static std::vector<MeshEntry> entries = MakePrimitives();
    return entries;
}

}  // namespace

void MeshCatalog::Add(MeshId id, MeshEntry entry) {
    if (id.value <= 0) return;
    auto& entries = Entries();
    // Growing can leave blank slots: with 5 entries, adding id 8 makes 9, and Find returns null
    // for 5 to 7 until they are registered.
    if (static_cast<size_t>(id.value) >= entries.size()) entries.resize(static_cast<size_t>(id.value) + 1);
    entries[static_cast<size_t>(id.value)] = std::move(entry);
}

// The pointer leads into the table itself, so it holds only until an Add makes the table grow.
const MeshEntry* MeshCatalog::Find(MeshId id) {
    const auto& entries = Entries();
    if (id.value <= 0 || static_cast<size_t>(id.value) >= entries.size()) return nullptr;
    const MeshEntry& e = entries[static_cast<size_t>(id.value)];
    return e.build ? &e : nullptr;
}

MeshData MeshCatalog::Build(MeshId id) {
    const MeshEntry* e = Find(id);
    return e ? e->build() : MeshData{};
}

int32_t MeshCatalog::End() {
    return static_cast<int32_t>(Entries().size());
}

}  // namespace engine
