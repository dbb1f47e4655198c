/*
 * Keeps copies of one effect and recycles them. Spawn and Prepare both prune the list first; Spawn
 * then revives a waiting copy through Reuse or builds one through Make. When a copy's timer runs
 * out it calls Finished, which parks the whole copy or hides just one part. Parked objects are in
 * no scene and stay alive through the shared pointers held here. Timers point back to the pool, so
 * Forget must cut that link before a copy with timers is dropped.
 */
#include "platform/render_model/effect_pool.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/engine_internal.h"
#include "platform/core/objects.h"
#include "platform/core/scene.h"
#include "platform/render_model/destroy_after.h"

namespace engine {

namespace {

// Lists a parent before its children, depth first. Park and Reuse walk this list, so objects
// rejoin the scene in the same order.
void CollectHierarchy(GameObject& obj, std::vector<std::shared_ptr<GameObject>>& out) {
    out.push_back(obj.shared_from_this());
    for (Transform* child : obj.transform().children()) CollectHierarchy(child->gameObject(), out);
}

}  // namespace

EffectPool::~EffectPool() {
    // Harmless after an owner's own Clear, because the list is then already empty.
    Clear();
}

void EffectPool::Clear() {
    for (Copy& copy : _copies) Forget(copy);
    _copies.clear();
}

int EffectPool::waiting() const {
    return static_cast<int>(
        std::count_if(_copies.begin(), _copies.end(), [](const Copy& c) { return c.waiting; }));
}

void EffectPool::Prune(const Prefab& effect) {
    const uint64_t scene = Engine::ActiveScene().serial();
    // The index moves on only past a kept copy, since erasing shifts the next one into slot i.
    for (size_t i = 0; i < _copies.size();) {
        if (_copies[i].root->IsAlive() && _copies[i].sceneSerial == scene) {
            ++i;
            continue;
        }
        Forget(_copies[i]);
        _copies.erase(_copies.begin() + static_cast<long>(i));
    }
    // Templates are compared by address. Alternating two effects on one pool would therefore drop
    // its copies at every switch.
    if (&effect != _effect) {
        for (Copy& copy : _copies) Forget(copy);
        _copies.clear();
        _effect = &effect;
    }
}

EffectPool::Copy& EffectPool::Make(const Prefab& effect, Vec3 position) {
    Ref<GameObject> made = Instantiate(effect);
    made->transform().SetPosition(position);
    // The reference returned from here holds only until _copies next grows or erases, so callers
    // use it at once.
    Copy& copy = _copies.emplace_back();
    copy.root = made.Shared();
    copy.sceneSerial = Engine::ActiveScene().serial();
    CollectHierarchy(*made, copy.objects);
    for (const auto& obj : copy.objects)
        for (const auto& c : obj->components())
            if (auto timer = std::dynamic_pointer_cast<DestroyAfter>(c))
                copy.timers.push_back(std::move(timer));
    for (const auto& timer : copy.timers) timer->ReturnTo(this);
    // Room for every object in the copy, so that hiding parts during play need not allocate.
    copy.hidden.reserve(copy.objects.size());
    return copy;
}

void EffectPool::Prepare(const Prefab& effect, int count) {
    Prune(effect);
    _copies.reserve(static_cast<size_t>(count) * 2);
    // Counts up from the copies already waiting: with 2 waiting and a count of 5, three are made.
    for (int i = waiting(); i < count; ++i) Park(Make(effect, Vec3{}));
}

Ref<GameObject> EffectPool::Spawn(const Prefab& effect, Vec3 position) {
    Prune(effect);
    for (size_t i = 0; i < _copies.size(); ++i) {
        Copy& copy = _copies[i];
        if (!copy.waiting) continue;
        Reuse(copy, position);
        // Taken before the erase below, after which copy no longer refers to this record.
        Ref<GameObject> out(copy.root);
        // It never ends: from now on it belongs to the scene alone.
        if (copy.timers.empty()) _copies.erase(_copies.begin() + static_cast<long>(i));
        return out;
    }
    Copy& copy = Make(effect, position);
    Ref<GameObject> out(copy.root);
    if (copy.timers.empty()) _copies.pop_back();
    return out;
}

void EffectPool::Finished(GameObject& part) {
    for (Copy& copy : _copies) {
        if (copy.waiting) continue;
        if (&part == copy.root.get()) {
            Park(copy);
            return;
        }
        if (std::any_of(copy.objects.begin(), copy.objects.end(),
                        [&](const auto& obj) { return obj.get() == &part; })) {
            // Only parts that were still active are recorded, so Reuse does not switch on a part
            // that was already off.
            if (part.activeSelf()) {
                part.SetActive(false);
                copy.hidden.push_back(&part);
            }
            return;
        }
    }
    Destroy(part);  // not one of ours (any more)
}

void EffectPool::Park(Copy& copy) {
    copy.root->SetActive(false);
    for (const auto& obj : copy.objects) {
        if (Scene* scene = obj->scene()) scene->RemoveObject(obj.get());
        obj->SetScene(nullptr);  // in no scene while it waits
    }
    copy.waiting = true;
}

// Undoes Park. The root is activated last, once the objects are back in the scene, hidden parts
// restored, timers restarted and the position set, so the copy does not become active half
// prepared or at its old place.
void EffectPool::Reuse(Copy& copy, Vec3 position) {
    Scene& scene = Engine::ActiveScene();
    for (const auto& obj : copy.objects) {
        obj->SetScene(&scene);
        scene.AddObject(obj);
    }
    for (GameObject* part : copy.hidden) part->SetActive(true);
    copy.hidden.clear();
    for (const auto& timer : copy.timers) timer->Restart();
    copy.root->transform().SetPosition(position);
    copy.waiting = false;
    copy.root->SetActive(true);
}

void EffectPool::Forget(Copy& copy) {
    // A copy still playing ends as any effect does. A waiting one, in no scene, is destroyed at once
    // (OnDestroy, and its objects and components let go of each other, else they would keep each
    // other alive).
    for (const auto& timer : copy.timers) timer->ReturnTo(nullptr);
    if (copy.waiting) Lifecycle::DestroyHierarchy(*copy.root);
}

}  // namespace engine
