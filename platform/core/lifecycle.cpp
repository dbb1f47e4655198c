#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/engine_internal.h"
#include "platform/core/objects.h"
#include "platform/log/log.h"

namespace engine {

void LogCallbackError(const Component& c, const char* callback, const char* what) {
    Log::Error(c.TypeName() + "." + callback + ": " + what);
}

void Lifecycle::Attached(Component& c) {
    if (State().constructionDepth > 0) {
        State().pendingAwake.push_back(c.shared_from_this());
        return;
    }
    Wake(c);
}

void Lifecycle::Wake(Component& c) {
    if (c._awoken || c._destroyed || !c.gameObject().activeInHierarchy()) return;
    c._awoken = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
    if (c._enabled && !c._destroyed && c.gameObject().activeInHierarchy()) Enable(c);
}

void Lifecycle::Enable(Component& c) {
    if (c._enabledCalled || c._destroyed) return;
    c._enabledCalled = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    if (!c._started && !c._startQueued && c.gameObject().scene()) {
        c._startQueued = true;
        c.gameObject().scene()->pendingStart.push_back(c.shared_from_this());
    }
}

void Lifecycle::Disable(Component& c) {
    if (!c._enabledCalled) return;
    c._enabledCalled = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

namespace {

// Copies of an object's component list that activation callbacks iterate, kept between calls so
// that showing and hiding objects during play allocates nothing once they have grown. One per
// nesting level: a callback may change the activation of other objects at once.
std::vector<std::shared_ptr<Component>>& ActivationScratch(size_t depth) {
    static std::vector<std::unique_ptr<std::vector<std::shared_ptr<Component>>>> levels;
    while (levels.size() <= depth) {
        levels.push_back(std::make_unique<std::vector<std::shared_ptr<Component>>>());
        levels.back()->reserve(16);
    }
    return *levels[depth];
}

size_t gActivationDepth = 0;

}  // namespace

void Lifecycle::ActivationChanged(GameObject& obj, bool nowActive) {
    // Iterate over a copy: callbacks may add components to this object.
    auto& components = ActivationScratch(gActivationDepth++);
    struct Leave {
        std::vector<std::shared_ptr<Component>>& list;
        ~Leave() {
            list.clear();
            --gActivationDepth;
        }
    } leave{components};
    components.assign(obj._components.begin(), obj._components.end());
    for (auto& c : components) {
        if (c->_destroyed) continue;
        if (nowActive) {
            if (!c->_awoken) {
                if (State().constructionDepth == 0) Wake(*c);
            } else if (c->_enabled) {
                Enable(*c);
            }
        } else {
            Disable(*c);
            Scheduler::StopAll(*c);
        }
    }
}

namespace {

// Room kept in a per-phase list beyond what it holds, so that components starting during play (an
// effect's first use) rarely grow it: it grows, when it must, in the frames where a level starts.
void KeepRoom(std::vector<std::shared_ptr<Component>>& list) {
    constexpr size_t kRoom = 32;
    if (list.capacity() < list.size() + kRoom) list.reserve(list.size() * 2 + 2 * kRoom);
}

}  // namespace

void Lifecycle::RunPendingStarts(Scene& scene) {
    // Swapped with the scene's list, so that both keep their storage from frame to frame.
    static std::vector<std::shared_ptr<Component>> batch;
    while (!scene.pendingStart.empty()) {
        batch.swap(scene.pendingStart);
        KeepRoom(scene.pendingStart);
        KeepRoom(scene.updateList);
        KeepRoom(scene.fixedList);
        KeepRoom(scene.lateList);
        for (auto& c : batch) {
            c->_startQueued = false;
            if (!c->IsAlive() || c->_started) continue;
            if (!c->isActiveAndEnabled()) continue;  // queued again when enabled
            c->_started = true;
            Guarded(*c, "Start", [&] { c->Start(); });
            if (!c->IsAlive()) continue;
            scene.updateList.push_back(c);
            scene.fixedList.push_back(c);
            scene.lateList.push_back(c);
        }
        batch.clear();
    }
}

void Lifecycle::RunPhase(std::vector<std::shared_ptr<Component>>& list, unsigned bit, const char* name,
                         void (Component::*callback)()) {
    bool stale = false;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i].get();
        if (!c->IsAlive() || !(c->_phases & bit)) {
            stale = true;
            continue;
        }
        if (!c->isActiveAndEnabled()) continue;
        // One that lost its callback or its life here is found stale on the next walk.
        Guarded(*c, name, [&] { (c->*callback)(); });
    }
    if (stale)
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [bit](const std::shared_ptr<Component>& c) {
                                      return !c->IsAlive() || !(c->_phases & bit);
                                  }),
                   list.end());
}

namespace {

void CollectHierarchy(GameObject& obj, std::vector<std::shared_ptr<GameObject>>& out) {
    out.push_back(obj.shared_from_this());
    for (Transform* child : obj.transform().children()) CollectHierarchy(child->gameObject(), out);
}

}  // namespace

namespace {

// Lists that a destruction works through, kept between destructions so that destroying objects
// during play allocates nothing once they have grown. One pair per nesting level: OnDestroy may
// destroy other objects at once.
struct DestroyScratch {
    std::vector<std::shared_ptr<GameObject>> objects;
    std::vector<std::shared_ptr<Component>> components;
};

DestroyScratch& ScratchAtDepth(size_t depth) {
    static std::vector<std::unique_ptr<DestroyScratch>> levels;
    while (levels.size() <= depth) {
        levels.push_back(std::make_unique<DestroyScratch>());
        levels.back()->objects.reserve(64);
        levels.back()->components.reserve(64);
    }
    return *levels[depth];
}

size_t gDestroyDepth = 0;

}  // namespace

void Lifecycle::DestroyHierarchy(GameObject& root) {
    if (!root.IsAlive()) return;
    DestroyScratch& scratch = ScratchAtDepth(gDestroyDepth++);
    struct Leave {
        DestroyScratch& scratch;
        ~Leave() {
            scratch.objects.clear();
            scratch.components.clear();
            --gDestroyDepth;
        }
    } leave{scratch};
    std::vector<std::shared_ptr<GameObject>>& objects = scratch.objects;
    std::vector<std::shared_ptr<Component>>& components = scratch.components;
    CollectHierarchy(root, objects);
    for (auto& obj : objects) {
        components.assign(obj->_components.begin(), obj->_components.end());
        for (auto& c : components) Disable(*c);
    }
    for (auto& obj : objects) {
        components.assign(obj->_components.begin(), obj->_components.end());
        for (auto& c : components) {
            if (c->_destroyed) continue;
            c->_destroyed = true;
            Scheduler::StopAll(*c);
            Scheduler::CancelInvokes(*c, {}, true);
            if (c->_awoken) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    for (auto& obj : objects) obj->MarkDestroyed();
    Scene* swept = nullptr;
    for (auto& obj : objects) {
        if (!obj->scene() || obj->scene() == swept) continue;
        swept = obj->scene();
        swept->RemoveDestroyedObjects();
    }
    root.transform().DetachForDestroy();
    for (auto& obj : objects) {
        obj->transform().DetachForDestroy();
        obj->ReleaseComponents();
    }
}

void Lifecycle::DestroyComponent(Component& c) {
    if (c._destroyed) return;
    Disable(c);
    c._destroyed = true;
    Scheduler::StopAll(c);
    Scheduler::CancelInvokes(c, {}, true);
    if (c._awoken) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    if (c._owner) {
        auto& list = c._owner->_components;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }),
                   list.end());
        c._owner->ComponentsChanged();
    }
}

void Lifecycle::ProcessDestroyQueues() {
    auto& s = State();
    // Delayed destroys that have come due join this frame's destruction.
    for (size_t i = 0; i < s.delayedDestroys.size();) {
        if (s.delayedDestroys[i].dueUs <= s.time.timeUs) {
            if (s.delayedDestroys[i].object) s.destroyObjects.push_back(s.delayedDestroys[i].object);
            if (s.delayedDestroys[i].component) s.destroyComponents.push_back(s.delayedDestroys[i].component);
            s.delayedDestroys.erase(s.delayedDestroys.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; keep going until nothing is queued.
    // The queues swap with lists kept for this, so their storage is reused frame after frame.
    static std::vector<std::shared_ptr<Component>> components;
    static std::vector<std::shared_ptr<GameObject>> objects;
    if (objects.capacity() < 64) {
        objects.reserve(64);
        components.reserve(64);
    }
    while (!s.destroyObjects.empty() || !s.destroyComponents.empty()) {
        components.swap(s.destroyComponents);
        for (auto& c : components) DestroyComponent(*c);
        components.clear();
        objects.swap(s.destroyObjects);
        for (auto& o : objects) DestroyHierarchy(*o);
        objects.clear();
    }
}

void Lifecycle::DestroyWholeScene(Scene& scene) {
    auto roots = scene.rootObjects();
    std::vector<std::shared_ptr<GameObject>> keep;
    for (GameObject* r : roots) keep.push_back(r->shared_from_this());
    for (auto& r : keep) DestroyHierarchy(*r);
    // Anything queued for the old scene is gone with it.
    auto& s = State();
    s.destroyObjects.clear();
    s.destroyComponents.clear();
    s.delayedDestroys.clear();
    // Room for what a level destroys within a frame, so that play never grows these lists, and
    // lists for destructions nested a few deep.
    ScratchAtDepth(3);
    s.destroyObjects.reserve(64);
    s.destroyComponents.reserve(64);
    s.delayedDestroys.reserve(64);
    scene.pendingStart.clear();
    scene.updateList.clear();
    scene.fixedList.clear();
    scene.lateList.clear();
}

void Lifecycle::FinishConstruction() {
    auto& s = State();
    while (!s.pendingAwake.empty()) {
        std::vector<std::shared_ptr<Component>> batch;
        batch.swap(s.pendingAwake);
        for (auto& c : batch) Wake(*c);
    }
}

ConstructionScope::ConstructionScope() {
    ++State().constructionDepth;
}
ConstructionScope::~ConstructionScope() {
    if (--State().constructionDepth == 0) Lifecycle::FinishConstruction();
}

}  // namespace engine
