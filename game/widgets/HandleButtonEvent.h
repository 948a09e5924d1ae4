#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"

namespace game {

// On a user-interface element: counts the pointer in while it is over the element, so the line
// drawer draws nothing while it is touched (it draws only while OverButtonsCount <= 0). The game's
// own buttons and toggles (UIBaseInteractive) count the same way without this piece. An element
// switched off or destroyed under the pointer gets no exit event, so it gives back what it counted
// itself; the screens that hide need not.
class HandleButtonEvent : public engine::Behaviour,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler {
public:
    // The static state of a run, as a fresh process starts it.
    struct RunState {
        // Shared by every button for the whole run.
        int OverButtonsCount = 0;

        bool operator==(const RunState&) const = default;
    };
    static const RunState& runState() { return run_; }
    static void ResetRunState() { run_ = RunState{}; }

private:
    static RunState run_;

public:
    static inline int& OverButtonsCount = run_.OverButtonsCount;

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnDisable() override;

private:
    int pointersOver_ = 0; // this element's part of OverButtonsCount
};

inline HandleButtonEvent::RunState HandleButtonEvent::run_{};

} // namespace game
