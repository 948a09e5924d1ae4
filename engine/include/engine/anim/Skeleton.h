#pragma once

#include "engine/anim/Bone.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/Slot.h"
#include "engine/core/Color.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// A posable instance of SkeletonData: bones with local and world transforms, slots with their
// current colour and attachment, a skin, a colour and flips. Made in the set-up pose with the
// world transforms computed. Copies are independent instances of the same data.
class Skeleton {
public:
    // A null data pointer gives an empty skeleton (reported).
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // Slot indices back to front; the set-up order is the order of the slots in the data.
    std::vector<int>& drawOrder() { return drawOrder_; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;
    Slot* FindSlot(std::string_view name);
    const Slot* FindSlot(std::string_view name) const;

    // Computes every bone's world transform from the local poses, parents first.
    void UpdateWorldTransform();

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Set-up colour and attachment of every slot, and the set-up draw order.
    void SetSlotsToSetupPose();

    // Switches to the named skin; every slot keeps its attachment name and shows that name's
    // attachment from the new skin, or else from the default skin, or else nothing. An empty name
    // leaves only the default skin. An unknown name is reported and changes nothing (returns false).
    bool SetSkin(std::string_view name);
    // nullptr: only the default skin.
    const Skin* skin() const { return skin_; }

    // The attachment a slot would show under `name`: from the current skin, else the default skin.
    const Attachment* GetAttachment(int slot, std::string_view name) const;
    // Sets the slot's attachment by name; an empty name shows nothing. Unknown slots are reported
    // and ignored (returns false).
    bool SetAttachment(std::string_view slot, std::string_view attachmentName);
    void SetAttachment(int slot, std::string_view attachmentName);

    Color color;        // multiplies every slot's colour
    bool flipX = false; // mirror on the skeleton's y axis
    bool flipY = false; // mirror on the skeleton's x axis
    float x = 0, y = 0; // position of the root bones' origin in skeleton space

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    const Skin* skin_ = nullptr;
};

} // namespace engine
