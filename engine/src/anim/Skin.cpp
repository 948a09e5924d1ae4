/*
 * Keeps a list of owned attachments for each slot and finds them by name with a linear search.
 * Slots out of range are ignored or give an empty result.
 */
#include "engine/anim/Skin.h"

namespace engine {

Skin::Skin(std::string name, int slotCount)
    : name_(std::move(name)), slots_(static_cast<size_t>(slotCount > 0 ? slotCount : 0)) {}

void Skin::SetAttachment(int slot, std::unique_ptr<Attachment> attachment) {
    if (slot < 0 || slot >= slotCount() || !attachment) {
        return;
    }
    auto& list = slots_[static_cast<size_t>(slot)];
    // Replacing by name keeps names unique within a slot. The old attachment is destroyed, so
    // pointers from GetAttachment to it dangle.
    for (auto& existing : list) {
        if (existing->name == attachment->name) {
            existing = std::move(attachment);
            return;
        }
    }
    list.push_back(std::move(attachment));
}

const Attachment* Skin::GetAttachment(int slot, std::string_view name) const {
    if (slot < 0 || slot >= slotCount()) {
        return nullptr;
    }
    for (const auto& attachment : slots_[static_cast<size_t>(slot)]) {
        if (attachment->name == name) {
            return attachment.get();
        }
    }
    return nullptr;
}

const std::vector<std::unique_ptr<Attachment>>& Skin::attachments(int slot) const {
    // Gives a bad slot something to return by reference.
    static const std::vector<std::unique_ptr<Attachment>> none;
    return slot >= 0 && slot < slotCount() ? slots_[static_cast<size_t>(slot)] : none;
}

} // namespace engine
