/*
 * Returns one key's name for a time; names switch without blending.
 */
#include "engine/anim/SlotAttachmentTimeline.h"

#include "KeySearch.h"

namespace engine {

const std::string& SlotAttachmentTimeline::Evaluate(float time) const {
    return keys[KeyAtOrBefore(keys, time)].name;
}

} // namespace engine
