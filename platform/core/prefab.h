// Templates copied into the scene. A template is a recipe that builds a fresh object hierarchy,
// wired as the designer set it up; Instantiate runs it and places the copy.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/game_object.h"

namespace engine {

class Prefab {
  public:
    using Builder = std::function<Ref<GameObject>()>;
    Prefab(std::string name, Builder build) : _name(std::move(name)), _build(std::move(build)) {}

    const std::string& name() const { return _name; }
    // Engine use: builds an unplaced copy in the active scene.
    Ref<GameObject> Build() const { return _build(); }

  private:
    std::string _name;
    Builder _build;
};

using PrefabRef = std::shared_ptr<const Prefab>;

inline PrefabRef MakePrefab(std::string name, Prefab::Builder build) {
    return std::make_shared<const Prefab>(std::move(name), std::move(build));
}

}  // namespace engine
