#include "render/frame_fence.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kWaitsMayBlock = false;
#else
constexpr bool kWaitsMayBlock = true;
#endif
constexpr GLuint64 kWaitSliceNs = 100'000'000;  // a wait is retried in slices, never abandoned
}  // namespace

FrameFence::FrameFence(int maxInFlight) : _max(std::clamp(maxInFlight, 1, kMostInFlight)) {}

FrameFence::~FrameFence() {
    for (int i = 0; i < _count; ++i)
        glDeleteSync(static_cast<GLsync>(_ring[static_cast<size_t>((_head + i) % _ring.size())]));
}

bool FrameFence::RetireOldest(bool block) {
    auto& slot = _ring[static_cast<size_t>(_head)];
    GLenum status = glClientWaitSync(static_cast<GLsync>(slot), GL_SYNC_FLUSH_COMMANDS_BIT, 0);
    while (block && status == GL_TIMEOUT_EXPIRED)
        status = glClientWaitSync(static_cast<GLsync>(slot), GL_SYNC_FLUSH_COMMANDS_BIT, kWaitSliceNs);
    if (status == GL_TIMEOUT_EXPIRED) return false;
    // Signalled, or the wait failed (a lost context): either way nothing more will come of it.
    glDeleteSync(static_cast<GLsync>(slot));
    slot = nullptr;
    _head = (_head + 1) % static_cast<int>(_ring.size());
    --_count;
    if (status != GL_WAIT_FAILED) ++_drawn;
    return true;
}

void FrameFence::FrameSubmitted() {
    // Frames that finished meanwhile are counted without waiting.
    while (_count > 0 && RetireOldest(false)) {
    }
    if (_count < static_cast<int>(_ring.size())) {
        GLsync sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        if (sync) {
            _ring[static_cast<size_t>((_head + _count) % static_cast<int>(_ring.size()))] = sync;
            ++_count;
        }
    }
    while (_count > _max && kWaitsMayBlock) RetireOldest(true);
}

}  // namespace engine
