// A loaded scene: its objects and the per-phase lists of the components that have each callback.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;

class Scene {
  public:
    Scene(int buildIndex, std::string name)
        : _buildIndex(buildIndex), _name(std::move(name)), _serial(NextSerial()) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return _buildIndex; }
    const std::string& name() const { return _name; }
    // Tells scenes apart over the whole run, even one loaded at the address of an unloaded one.
    uint64_t serial() const { return _serial; }
    // Every live object of the scene in creation order, children included.
    const std::vector<std::shared_ptr<GameObject>>& objects() const {
        if (_destroyedToSweep) SweepDestroyed();
        return _objects;
    }
    std::vector<GameObject*> rootObjects() const;

    // Engine use.
    void AddObject(std::shared_ptr<GameObject> object) { _objects.push_back(std::move(object)); }
    void RemoveObject(GameObject* object);
    // Removes every destroyed object. They leave in one pass when the list is next read, so that
    // destroying many hierarchies one after another (a scene's roots, a frame's queue) costs one
    // pass over the scene, not one per hierarchy.
    void RemoveDestroyedObjects() { _destroyedToSweep = true; }
    std::vector<std::shared_ptr<Component>> pendingStart;
    std::vector<std::shared_ptr<Component>> updateList;
    std::vector<std::shared_ptr<Component>> fixedList;
    std::vector<std::shared_ptr<Component>> lateList;

  private:
    static uint64_t NextSerial() {
        static uint64_t last = 0;
        return ++last;
    }

    void SweepDestroyed() const;

    int _buildIndex;
    std::string _name;
    uint64_t _serial;
    // Swept on reading, which a const read may do.
    mutable std::vector<std::shared_ptr<GameObject>> _objects;
    mutable bool _destroyedToSweep = false;
};

}  // namespace engine
