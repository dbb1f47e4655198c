#include "fish/modification_manager.h"

#include "platform/core/objects.h"

engine::Ref<ModificationManager> ModificationManager::Instance;

void ModificationManager::Awake() {
    // One manager per scene: a second one removes itself (the component only) and keeps out.
    if (Instance && !Instance.Is(Self<ModificationManager>())) {
        engine::Destroy(*this);
        return;
    }
    Instance = Self<ModificationManager>();
}
