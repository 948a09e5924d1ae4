#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"

#include <vector>

namespace game {

// Dresses a mesh character: swaps its skin mesh and shows one of its weapons. A skin may bring
// its own weapon, which then replaces the one chosen through ChangeWeapon until a skin without one
// is put on. Each skin mesh is held by a mesh filter of the character asset; `skinRenderer` is the
// filter whose shared mesh is swapped.
class CharacterLiveAssetController : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> weapons;
    std::vector<engine::Ref<engine::MeshFilter>> skinMeshes;
    engine::Ref<engine::MeshFilter> skinRenderer;
    std::vector<int> attachedWeapons;
    int lastActiveWeaponID = 0;

    void Reflect(engine::FieldVisitor& v) override;

    void ChangeWeapon(int id);
    void ChangeSkin(int id);
    // Authoring refresh: every skin gets an entry in attachedWeapons (-1: brings no weapon).
    void OnValidate();

private:
    void ShowOnly(int id);
};

} // namespace game
