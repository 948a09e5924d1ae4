#pragma once

#include <functional>

namespace engine {
class Object;
}

namespace game {

// What the back key (Esc, or the back button of a phone) closes first: the dialogs and pop-ups
// that are open, the last opened on top. A dialog pushes itself when it opens and removes itself
// when it closes; one destroyed while open drops out by itself. Main thread only.
class BackStack {
public:
    // `owner` is open; the back key closes it with `close`. Pushing an owner again moves it to
    // the top with the new action.
    static void Push(const engine::Object* owner, std::function<void()> close);
    static void Remove(const engine::Object* owner);
    // Runs the close action of the topmost open owner that still lives (it is removed first, so
    // the action may open something else). False when nothing is open.
    static bool CloseTop();
    static bool Contains(const engine::Object* owner);
    static int Count();
    static void Clear();
};

} // namespace game
