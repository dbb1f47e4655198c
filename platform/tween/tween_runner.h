// Engine-private: the pool of tweens and their playback. Runs once per frame in the engine's tween
// phase, in scaled time; everything is dropped without callbacks when a scene unloads. Slots are
// recycled (a generation count keeps old handles from reaching a new tween), so a steady stream of
// tweens allocates nothing once the pool has grown to its working size.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/tween_node.h"

namespace engine {

class TweenRunner {
  public:
    static TweenRunner& Instance();

    // A fresh tween of `kind` at the top level; returns its slot index.
    uint32_t Create(TweenKind kind);
    // The node for a handle, or nullptr once the slot was recycled.
    TweenNode* Find(uint32_t index, uint32_t generation);
    TweenNode& Node(uint32_t index) { return *_nodes[index]; }
    // True while the tween and every sequence holding it are still playing.
    bool IsRunning(uint32_t index, uint32_t generation);

    // Places a tween (or callback node) on a sequence's timeline at `atUs`; `append` puts it at the end.
    void Place(uint32_t sequence, uint32_t child, int64_t atUs, bool append);
    void AppendInterval(uint32_t sequence, int64_t us);

    void Kill(uint32_t index, bool complete);
    int KillTarget(const void* target, bool complete);
    int KillAll(bool complete);
    // Drops every tween without callbacks (scene unload, engine reset).
    void Clear();
    int ActiveCount() const;

    // The per-frame step: advances every top-level tween by `deltaUs`.
    void Update(int64_t deltaUs);

  private:
    TweenRunner() = default;
    void EnsureHooked();
    // Moves a node to `t` microseconds after its creation (delay included); returns true once it has ended.
    bool Goto(TweenNode& n, int64_t t);
    void SetAt(TweenNode& n, int64_t loop, int64_t inLoopUs);
    void EndSequenceLoop(TweenNode& n);
    void Rearm(TweenNode& n);
    void Capture(TweenNode& n);
    void Apply(TweenNode& n, float linear);
    void Complete(TweenNode& n);
    bool TargetsAlive(const TweenNode& n) const;
    void Release(uint32_t index);
    void Compact();
    // Keeps a stock of idle slots and room in the lists for them.
    void Stock();
    static std::unique_ptr<TweenNode> MakeNode();
    // Runs a user callback; an error is logged and ends the tween it belongs to.
    template <class F>
    bool Call(TweenNode& n, const char* what, F&& f);

    std::vector<std::unique_ptr<TweenNode>> _nodes;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _active;  // top-level tweens in creation order
    int _depth = 0;                 // > 0 while tweens are being advanced: recycling waits
    bool _hooked = false;
};

}  // namespace engine
