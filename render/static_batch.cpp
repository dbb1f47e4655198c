/*
 * Merges many still meshes into one vertex and one index buffer and draws the members claimed in a
 * frame as index ranges. Build lays the members out in order of `along`, each one's indices
 * directly after those of the one before. BeginFrame resets the marks, Seen and Claim fill them
 * in, EndFrame drops what neither reached, and Draw turns the marks into ranges. A drop edits the
 * CPU copy of the indices, which Draw uploads when it next has something to draw.
 */
#include "render/static_batch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace engine {

StaticBatch::~StaticBatch() {
    // The names stay 0 until the first Build, so a batch that was never built makes no GL call
    // here. Otherwise the context must still be current.
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

namespace {
bool SameRecord(const MeshInstance& a, const MeshInstance& b) {
    // A bytewise test, stricter than comparing values: a float going from 0.0 to -0.0 counts as a
    // change.
    return std::memcmp(&a, &b, sizeof(MeshInstance)) == 0;
}
}  // namespace

void StaticBatch::Build(std::vector<Source>& sources) {
    // Stable, so sources with equal `along` keep the caller's order and the same input gives the
    // same layout.
    std::stable_sort(sources.begin(), sources.end(),
                     [](const Source& a, const Source& b) { return a.along < b.along; });
    ++_content;
    _members.clear();
    _byKey.clear();
    _changed.clear();
    size_t vertexCount = 0, indexCount = 0;
    for (const Source& s : sources) {
        // The upload loop below skips by this same test. The two must agree, or the offsets stored
        // here would not match the buffers.
        if (!s.data || s.data->indices.empty()) continue;
        // With members of 4 vertices and 6 indices, then 3 and 3, the second gets firstVertex 4
        // and firstIndex 6.
        _members.push_back({s.key, s.mesh, s.instance, s.centre, s.radius, static_cast<uint32_t>(vertexCount),
                            static_cast<uint32_t>(indexCount), static_cast<uint32_t>(s.data->indices.size()),
                            false});
        vertexCount += s.data->vertices.size();
        indexCount += s.data->indices.size();
    }
    // If a key occurs twice, the pairs sort by position next, so Find returns the earlier member;
    // the later one goes unseen and EndFrame drops it.
    for (size_t i = 0; i < _members.size(); ++i) _byKey.emplace_back(_members[i].key, static_cast<int>(i));
    std::sort(_byKey.begin(), _byKey.end());
    _marks.assign(_members.size(), kUnseen);
    _seen.assign(_members.size(), 0);
    _claimedCount = 0;

    std::vector<uint32_t>& indices = _indices;
    indices.clear();
    indices.reserve(indexCount);
    _indicesChanged = false;
    if (!_vao) {
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vbo);
        glGenBuffers(1, &_ibo);
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        MergedVertex::SetAttributes();
    }
    glBindVertexArray(_vao);
    // The array buffer binding is not part of the vertex array's state, so it is made again; the
    // element buffer's is, and came back with _vao.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Null data reserves the full size; the loop below fills it piece by piece.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(MergedVertex)), nullptr,
                 GL_STATIC_DRAW);
    // One member's vertices at a time: the whole merge at once (some 200 bytes a vertex) would be
    // a passing peak of tens of MB, and the browser's memory never shrinks back after one.
    std::vector<MergedVertex> vertices;
    size_t firstVertex = 0;
    for (const Source& s : sources) {
        if (!s.data || s.data->indices.empty()) continue;
        const auto base = static_cast<uint32_t>(firstVertex);
        vertices.clear();
        for (const MeshVertex& v : s.data->vertices) vertices.push_back({v, s.instance});
        // Mesh indices count from the mesh's own first vertex: with base 4, local index 2 becomes
        // 6.
        for (uint32_t i : s.data->indices) indices.push_back(base + i);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(firstVertex * sizeof(MergedVertex)),
                        static_cast<GLsizeiptr>(vertices.size() * sizeof(MergedVertex)), vertices.data());
        firstVertex += vertices.size();
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void StaticBatch::Clear() {
    ++_content;
    _members.clear();
    _byKey.clear();
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<uint32_t>().swap(_indices);
    _indicesChanged = false;
    _marks.clear();
    _seen.clear();
    _changed.clear();
    _claimedCount = 0;
    if (_vao) {
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        // Only the storage goes; the GL names and the attribute setup stay for the next Build.
        glBufferData(GL_ARRAY_BUFFER, 0, nullptr, GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, 0, nullptr, GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
}

void StaticBatch::TakeChanged(std::vector<const void*>& out) {
    out.insert(out.end(), _changed.begin(), _changed.end());
    _changed.clear();
}

void StaticBatch::BeginFrame(const Mat4& view) {
    _claimedCount = 0;
    std::fill(_seen.begin(), _seen.end(), 0);
    for (size_t i = 0; i < _members.size(); ++i) {
        const Member& m = _members[i];
        // All of it behind the camera: clipped whole, whatever its object does now.
        const bool behind = view.MultiplyPoint(m.centre).z + m.radius < 0.0f;
        _marks[i] = m.dropped || behind ? kEmpty : kUnseen;
    }
}

int StaticBatch::Find(const void* key) const {
    auto it =
        std::lower_bound(_byKey.begin(), _byKey.end(), key,
                         [](const std::pair<const void*, int>& e, const void* k) { return e.first < k; });
    return it != _byKey.end() && it->first == key ? it->second : -1;
}

bool StaticBatch::Holds(const void* key) const {
    const int i = Find(key);
    return i >= 0 && !_members[static_cast<size_t>(i)].dropped;
}

void StaticBatch::Seen(const void* key) {
    const int i = Find(key);
    if (i < 0) return;
    _seen[static_cast<size_t>(i)] = 1;
    // A claimed member keeps kDrawn and one that draws nothing keeps kEmpty, so Seen may come
    // before or after Claim.
    if (_marks[static_cast<size_t>(i)] == kUnseen) _marks[static_cast<size_t>(i)] = kLeftOut;
}

bool StaticBatch::Claim(const void* key, MeshId mesh, const MeshInstance& instance) {
    const int found = Find(key);
    if (found < 0) return false;
    const auto i = static_cast<size_t>(found);
    _seen[i] = 1;
    Member& m = _members[i];
    if (m.dropped) return false;
    // Only a drop made here is reported through TakeChanged; the drops of EndFrame are not.
    if (!(m.mesh == mesh) || !SameRecord(m.instance, instance)) {
        Drop(i);
        _changed.push_back(key);
        return false;
    }
    // A second claim in the same frame must not count twice.
    if (_marks[i] != kDrawn) {
        _marks[i] = kDrawn;
        ++_claimedCount;
    }
    return true;
}

void StaticBatch::EndFrame() {
    // Being behind the camera does not excuse a member: it too must be met in the frame to stay.
    for (size_t i = 0; i < _members.size(); ++i)
        if (!_seen[i] && !_members[i].dropped) Drop(i);
}

void StaticBatch::Drop(size_t i) {
    ++_content;
    Member& m = _members[i];
    m.dropped = true;
    // Keeps the count equal to the number of kDrawn marks when a member claimed earlier in the
    // frame is dropped.
    if (_marks[i] == kDrawn) --_claimedCount;
    _marks[i] = kEmpty;
    // Every index of the member made its first one: its triangles cover nothing, and a stretch
    // runs through them. The indices go to the GL afresh before the next draw (new storage, so
    // that frames still being drawn keep theirs and nothing waits for them).
    std::fill(_indices.begin() + m.firstIndex, _indices.begin() + m.firstIndex + m.indexCount, m.firstVertex);
    _indicesChanged = true;
}

template <class F>
void StaticBatch::ForEachStretch(F&& draw) const {
    for (size_t begin = 0; begin < _members.size();) {
        if (_marks[begin] != kDrawn) {
            ++begin;
            continue;
        }
        // Through members drawn and members that draw nothing, ending at the last one drawn.
        size_t end = begin + 1, last = begin;
        for (; end < _members.size() && (_marks[end] == kDrawn || _marks[end] == kEmpty); ++end)
            if (_marks[end] == kDrawn) last = end;
        const Member& tail = _members[last];
        const uint32_t first = _members[begin].firstIndex;
        // Index ranges lie end to end, so one range covers all from `begin` to `last`. Marks
        // drawn, empty, drawn, left out, drawn give two stretches: members 0 to 2, and member 4.
        draw(first, tail.firstIndex + tail.indexCount - first);
        begin = last + 1;
    }
}

void StaticBatch::AddTo(FrameDigest& digest) const {
    // The marks alone would miss a rebuild or a drop that leaves them alike; the content number
    // tells those apart.
    digest.Add(_content);
    digest.Add(_claimedCount);
    digest.Add(_marks.data(), _marks.size() * sizeof(Mark));
}

int StaticBatch::Draw() {
    if (_claimedCount == 0) return 0;
    glBindVertexArray(_vao);
    if (_indicesChanged) {
        // Fills _ibo through the binding held by _vao, so _vao has to be bound first.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(uint32_t)),
                     _indices.data(), GL_STATIC_DRAW);
        _indicesChanged = false;
    }
    int draws = 0;
    ForEachStretch([&](uint32_t first, uint32_t count) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(uint32_t)));
        ++draws;
    });
    return draws;
}

}  // namespace engine
