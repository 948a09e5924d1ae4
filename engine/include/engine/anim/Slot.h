#pragma once

#include "engine/anim/Attachment.h"
#include "engine/anim/SlotData.h"
#include "engine/core/Color.h"

#include <string>

namespace engine {

// A slot of a Skeleton: the current colour and attachment. The attachment is kept by name and
// resolved through the skeleton's skins, so a name the current skin lacks shows nothing and comes
// back when a skin that has it is set. Change the attachment through Skeleton::SetAttachment.
class Slot {
public:
    // boneIndex -1: the slot's bone is missing and the slot is never drawn.
    Slot(const SlotData& data, int boneIndex) : color(data.color), data_(&data), boneIndex_(boneIndex) {}

    Color color;

    const SlotData& data() const { return *data_; }
    int index() const { return data_->index; }
    int boneIndex() const { return boneIndex_; }

    // nullptr when no attachment is set or the name is not found in the skins.
    const Attachment* attachment() const { return attachment_; }
    const std::string& attachmentName() const { return attachmentName_; }

private:
    friend class Skeleton;
    const SlotData* data_;
    int boneIndex_;
    std::string attachmentName_;
    const Attachment* attachment_ = nullptr;
};

} // namespace engine
