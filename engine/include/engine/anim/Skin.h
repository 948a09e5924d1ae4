#pragma once

#include "engine/anim/Attachment.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named set of attachments, per slot and attachment name. A skeleton looks an attachment name
// up in its current skin first and then in the skeleton's "default" skin.
class Skin {
public:
    Skin(std::string name, int slotCount);

    const std::string& name() const { return name_; }
    int slotCount() const { return static_cast<int>(slots_.size()); }

    // Takes ownership; replaces an attachment of the same name in that slot. Ignores bad slots.
    void SetAttachment(int slot, std::unique_ptr<Attachment> attachment);
    // nullptr when the skin has no such attachment for the slot.
    const Attachment* GetAttachment(int slot, std::string_view name) const;
    const std::vector<std::unique_ptr<Attachment>>& attachments(int slot) const;

private:
    std::string name_;
    std::vector<std::vector<std::unique_ptr<Attachment>>> slots_;
};

} // namespace engine
