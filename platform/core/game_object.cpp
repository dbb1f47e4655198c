#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine_internal.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), _transform(*this) {}

GameObject::~GameObject() {
    _transform.DetachForDestroy();
}

Ref<GameObject> GameObject::Create(std::string name, Transform* parent) {
    auto obj = std::make_shared<GameObject>(std::move(name));
    Scene& scene = Engine::ActiveScene();
    obj->_scene = &scene;
    scene.AddObject(obj);
    if (parent) obj->_transform.SetParent(parent, false);
    return Ref<GameObject>(obj);
}

void GameObject::AttachComponent(std::shared_ptr<Component> component) {
    component->_owner = shared_from_this();
    _components.push_back(component);
    ComponentsChanged();
    Lifecycle::Attached(*component);
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = _transform.parent();
    bool now = _activeSelf && (!parent || parent->gameObject().activeInHierarchy());
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    _transform.NotifyListener();
    if (_destroyed) return;
    // Hold this object while callbacks run: they may re-parent or destroy it.
    auto self = shared_from_this();
    Lifecycle::ActivationChanged(*this, now);
    // Over a copy, kept per nesting level so that this allocates nothing once grown: callbacks may
    // re-parent children.
    static std::vector<std::unique_ptr<std::vector<Transform*>>> levels;
    static size_t depth = 0;
    while (levels.size() <= depth) levels.push_back(std::make_unique<std::vector<Transform*>>());
    std::vector<Transform*>& children = *levels[depth++];
    children.assign(_transform.children().begin(), _transform.children().end());
    for (size_t i = 0; i < children.size(); ++i) children[i]->gameObject().RefreshActiveInHierarchy();
    children.clear();
    --depth;
}

void GameObject::ReleaseComponents() {
    // A destroyed component keeps its (destroyed) object, so references held elsewhere stay valid;
    // the object no longer owns its components, which breaks ownership cycles.
    _components.clear();
    ComponentsChanged();
}

}  // namespace engine
