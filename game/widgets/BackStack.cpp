/*
 * Keeps one process-wide list of open owners and their close actions, newest at the back. Each
 * operation reaches it through Entries(), which first drops the entries whose owner is gone, so
 * counts and the top entry reflect living owners.
 */
#include "game/widgets/BackStack.h"

#include "engine/core/Ref.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

struct Entry {
    engine::RefBase owner;
    std::function<void()> close;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    std::erase_if(entries, [](const Entry& e) { return !e.owner; });
    return entries;
}

} // namespace

void BackStack::Push(const engine::Object* owner, std::function<void()> close) {
    // Without this, an owner pushed twice would hold two entries and need two back presses.
    Remove(owner);
    Entries().push_back({engine::RefBase(owner), std::move(close)});
}

void BackStack::Remove(const engine::Object* owner) {
    std::erase_if(Entries(), [owner](const Entry& e) { return e.owner.object() == owner; });
}

bool BackStack::CloseTop() {
    auto& entries = Entries();
    if (entries.empty()) {
        return false;
    }
    // Moved out before pop_back destroys the entry. The action may itself call Push or Remove,
    // which change this same list, so nothing of the entry is touched once it runs.
    std::function<void()> close = std::move(entries.back().close);
    entries.pop_back();
    if (close) {
        close();
    }
    return true;
}

bool BackStack::Contains(const engine::Object* owner) {
    const auto& entries = Entries();
    return std::any_of(entries.begin(), entries.end(),
                       [owner](const Entry& e) { return e.owner.object() == owner; });
}

int BackStack::Count() {
    return static_cast<int>(Entries().size());
}

void BackStack::Clear() {
    Entries().clear();
}

} // namespace game
