/*
 * Ties a spare copy to the root it belongs to: kept from construction, dropped while root_ still
 * lives.
 */
#include "engine/data/Prefab.h"

#include "engine/core/Instantiate.h"

namespace engine {

Prefab::Prefab(std::unique_ptr<GameObject> root, std::unique_ptr<GameObject> spare) : root_(std::move(root)) {
    if (root_ && spare) {
        KeepSpareCopy(*root_, std::move(spare));
    }
}

Prefab::~Prefab() {
    if (root_) {
        DropSpareCopy(*root_);
    }
}

} // namespace engine
