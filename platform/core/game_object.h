// A scene object: name, tag, layer, active flag, transform, components and children.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace engine {

class Component;
class Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    // Creates an object in the active scene (under `parent` when given, keeping local values zero).
    static Ref<GameObject> Create(std::string name = "GameObject", Transform* parent = nullptr);

    explicit GameObject(std::string objectName);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // False once destroyed (at the end of the frame of the Destroy call, or its delay).
    bool IsAlive() const { return !_destroyed; }
    Ref<GameObject> SelfRef() { return Ref<GameObject>(shared_from_this()); }

    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        AttachComponent(c);
        return Ref<T>(std::move(c));
    }
    template <class T>
    Ref<T> GetComponent() const;
    // GetComponent<T>().Get() without the shared-pointer copies, for engine walks run every frame.
    template <class T>
    T* GetComponentPtr() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;

    const std::vector<std::shared_ptr<Component>>& components() const { return _components; }
    // Changes whenever the component list changes, and no two lists ever had the same stamp (one
    // counter for all objects): a look-up kept with it stays valid while the stamp is the same.
    uint64_t componentsStamp() const { return _componentsStamp; }

    // Engine use.
    void AttachComponent(std::shared_ptr<Component> component);
    void OnParentChanged();
    void MarkDestroyed() { _destroyed = true; }
    void ReleaseComponents();
    void SetScene(Scene* s) { _scene = s; }
    bool destroyQueued = false;

  private:
    friend struct Lifecycle;
    void RefreshActiveInHierarchy();

    // The answers of the last few typed lookups, valid while the component list is unchanged: a
    // dynamic_cast over every component, done for each lookup, was a large part of a frame's cost
    // (the UI walk asks each object for its rectangle several times a frame).
    struct LookupSlot {
        const std::type_info* type = nullptr;
        int index = -1;         // of the first component that is a T; -1 when none is
        void* found = nullptr;  // that component as a T*
    };
    static constexpr size_t kLookupSlots = 4;
    template <class T>
    const LookupSlot& Lookup() const;
    void ComponentsChanged() {
        _lookups = {};
        _nextLookup = 0;
        _componentsStamp = NextComponentsStamp();
    }
    static uint64_t NextComponentsStamp() {
        static uint64_t last = 0;
        return ++last;
    }

    // The flags come before the transform, next to the layer: the engine tests them for every
    // component in every phase, and the component's callback then mostly reads the transform's
    // first fields, so both tend to fall in one cache line.
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    Transform _transform;
    std::vector<std::shared_ptr<Component>> _components;
    mutable std::array<LookupSlot, kLookupSlots> _lookups{};
    mutable uint8_t _nextLookup = 0;
    uint64_t _componentsStamp = NextComponentsStamp();
    Scene* _scene = nullptr;
};

template <class T>
const GameObject::LookupSlot& GameObject::Lookup() const {
    const std::type_info* type = &typeid(T);
    for (const LookupSlot& slot : _lookups)
        if (slot.type == type) return slot;
    LookupSlot& slot = _lookups[_nextLookup];
    _nextLookup = static_cast<uint8_t>((_nextLookup + 1) % kLookupSlots);
    slot = LookupSlot{type, -1, nullptr};
    for (size_t i = 0; i < _components.size(); ++i)
        if (T* t = dynamic_cast<T*>(_components[i].get())) {
            slot.index = static_cast<int>(i);
            slot.found = t;
            break;
        }
    return slot;
}

template <class T>
Ref<T> GameObject::GetComponent() const {
    const LookupSlot& slot = Lookup<T>();
    if (slot.index < 0) return {};
    return Ref<T>(
        std::shared_ptr<T>(_components[static_cast<size_t>(slot.index)], static_cast<T*>(slot.found)));
}

template <class T>
T* GameObject::GetComponentPtr() const {
    T* t = static_cast<T*>(Lookup<T>().found);
    return t && t->IsAlive() ? t : nullptr;
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
    std::vector<Ref<T>> out;
    for (const auto& c : _components)
        if (auto t = std::dynamic_pointer_cast<T>(c)) out.emplace_back(std::move(t));
    return out;
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return {};
    if (auto r = GetComponent<T>()) return r;
    for (Transform* child : _transform.children())
        if (auto r = child->gameObject().GetComponentInChildren<T>(includeInactive)) return r;
    return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Ref<T>> out;
    if (!includeInactive && !_activeInHierarchy) return out;
    for (auto& r : GetComponents<T>()) out.push_back(r);
    for (Transform* child : _transform.children())
        for (auto& r : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(r);
    return out;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->parent())
        if (auto r = t->gameObject().GetComponent<T>()) return r;
    return {};
}

}  // namespace engine
