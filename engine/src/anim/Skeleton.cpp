/*
 * Holds one posable instance of shared, constant skeleton data, with its own bones, slots, draw
 * order and chosen skin. The constructor builds bones and slots from the data, repairs bad
 * indices, applies the setup pose and computes the world transforms. Later pose changes reach the
 * world transforms only when UpdateWorldTransform runs. Each slot keeps both an attachment name
 * and the pointer found for it, so a change of skin can look the same names up again.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

// Never returns null, so the rest of the class reads data_ unchecked; without data the skeleton
// has no bones and no slots.
std::shared_ptr<const SkeletonData> OrEmpty(std::shared_ptr<const SkeletonData> data) {
    if (data) {
        return data;
    }
    Log::Error("Skeleton: made without skeleton data; it stays empty");
    return std::make_shared<SkeletonData>();
}

} // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(OrEmpty(std::move(data))) {
    // Data from a file is always consistent; data made in code may not be, and must not make
    // the world transform or the mesh read outside the bones.
    bones_.reserve(data_->bones.size());
    for (const BoneData& bone : data_->bones) {
        int parent = bone.parent;
        // bones_.size() is this bone's own index here, so a bone naming itself or a later one is
        // refused: bone 2 may have parent 0, 1 or -1 for none.
        if (parent < -1 || parent >= static_cast<int>(bones_.size())) {
            Log::Error("Skeleton {0}: bone \"{1}\": parent {2} does not come before it; made a root",
                       data_->name, bone.name, parent);
            parent = -1;
        }
        bones_.emplace_back(bone, parent);
    }
    slots_.reserve(data_->slots.size());
    for (const SlotData& slot : data_->slots) {
        int bone = slot.bone;
        if (bone < 0 || bone >= static_cast<int>(bones_.size())) {
            Log::Error("Skeleton {0}: slot \"{1}\": no bone {2}; the slot is not drawn", data_->name,
                       slot.name, bone);
            bone = -1;
        }
        slots_.emplace_back(slot, bone);
    }
    // Must follow the filling of both lists, and the world transforms must follow the pose they
    // are computed from.
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = data_->FindBoneIndex(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

const Bone* Skeleton::FindBone(std::string_view name) const {
    return const_cast<Skeleton*>(this)->FindBone(name);
}

Slot* Skeleton::FindSlot(std::string_view name) {
    int i = data_->FindSlotIndex(name);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

const Slot* Skeleton::FindSlot(std::string_view name) const {
    return const_cast<Skeleton*>(this)->FindSlot(name);
}

void Skeleton::UpdateWorldTransform() {
    // The flips and the position form the skeleton's own transform, the parent of every root.
    float sx = flipX ? -1.0f : 1.0f;
    float sy = flipY ? -1.0f : 1.0f;
    // One forward pass is enough because every parent stands before its children, so p already
    // holds this update's values.
    for (Bone& bone : bones_) {
        if (bone.parentIndex() < 0) {
            bone.UpdateWorldTransform(sx, 0, 0, sy, x, y);
            continue;
        }
        const Bone& p = bones_[static_cast<size_t>(bone.parentIndex())];
        bone.UpdateWorldTransform(p.a_, p.b_, p.c_, p.d_, p.worldX_, p.worldY_);
    }
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : bones_) {
        bone.SetToSetupPose();
    }
}

void Skeleton::SetSlotsToSetupPose() {
    drawOrder_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        drawOrder_[i] = static_cast<int>(i);
        slots_[i].color = slots_[i].data().color;
        SetAttachment(static_cast<int>(i), slots_[i].data().attachment);
    }
}

bool Skeleton::SetSkin(std::string_view name) {
    // An empty name takes the skin off; an unknown one returns before anything has changed.
    const Skin* skin = name.empty() ? nullptr : data_->FindSkin(name);
    if (!skin && !name.empty()) {
        Log::Error("Skeleton {0}: no skin \"{1}\"", data_->name, name);
        return false;
    }
    skin_ = skin;
    for (Slot& slot : slots_) {
        // A name found in neither the new skin nor the default one gives null but is kept, so a
        // later skin can bring the attachment back.
        slot.attachment_ =
            slot.attachmentName_.empty() ? nullptr : GetAttachment(slot.index(), slot.attachmentName_);
    }
    return true;
}

const Attachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
    // The chosen skin wins; the default skin fills in what it lacks, and is not searched twice
    // when it is itself the chosen one.
    if (skin_) {
        if (const Attachment* found = skin_->GetAttachment(slot, name)) {
            return found;
        }
    }
    const Skin* fallback = data_->defaultSkin();
    return fallback && fallback != skin_ ? fallback->GetAttachment(slot, name) : nullptr;
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachmentName) {
    int i = data_->FindSlotIndex(slot);
    if (i < 0) {
        Log::Error("Skeleton {0}: no slot \"{1}\"", data_->name, slot);
        return false;
    }
    SetAttachment(i, attachmentName);
    return true;
}

void Skeleton::SetAttachment(int slot, std::string_view attachmentName) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) {
        return;
    }
    Slot& target = slots_[static_cast<size_t>(slot)];
    // An equal name needs no lookup, as SetSkin renews the pointers whenever the skin changes.
    if (target.attachmentName_ == attachmentName) {
        return;
    }
    target.attachmentName_.assign(attachmentName);
    target.attachment_ = attachmentName.empty() ? nullptr : GetAttachment(slot, attachmentName);
}

} // namespace engine
