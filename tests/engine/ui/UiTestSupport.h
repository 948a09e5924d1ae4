#pragma once

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

#include "PortraitDesign.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::test {

// A live UI object under `parent` (a scene root when null) with the given anchors, size and
// anchored position.
inline RectTransform* MakeRect(const std::string& name, RectTransform* parent, glm::vec2 anchorMin,
                               glm::vec2 anchorMax, glm::vec2 sizeDelta, glm::vec2 position = {0, 0},
                               glm::vec2 pivot = {0.5f, 0.5f}) {
    auto object = GameObject::CreateDetached(name, std::make_unique<RectTransform>());
    auto* rt = static_cast<RectTransform*>(object->transform());
    GameObject* raw = object.get();
    if (parent) {
        parent->AttachChild(std::move(object));
    } else {
        World::Current().ActiveScene().AddRoot(std::move(object));
    }
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(position);
    (void)raw;
    return rt;
}

// An element centred at a canvas position (canvas units from the bottom-left).
inline RectTransform* MakeAt(const std::string& name, RectTransform* parent, glm::vec2 centre,
                             glm::vec2 size) {
    return MakeRect(name, parent, {0, 0}, {0, 0}, size, centre);
}

// A world with a screen the size of the portrait design, a screen space canvas and an event system.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents();
        Screen::SetSize(1080, 1920);
        Time::Reset();
        Input::Reset();
        world_ = std::make_unique<World>();
        events_ = std::make_unique<EventSystem>(*world_);
        canvasRect_ = MakeRect("Canvas", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
        canvas_ = canvasRect_->gameObject()->AddComponent<Canvas>();
        canvas_->UpdateLayout();
    }
    void TearDown() override {
        events_.reset();
        world_.reset();
        Input::Reset();
        Screen::SetSize(1080, 1920);
    }

    void Frame() {
        Time::Advance(1.0f / 60);
        Input::BeginFrame();
        world_->Frame();
    }
    void Press(glm::vec2 at, int finger = 0) {
        Input::Inject(finger, true, at);
        Frame();
    }
    void MoveTo(glm::vec2 at, int finger = 0) {
        Input::Inject(finger, true, at);
        Frame();
    }
    void Release(glm::vec2 at, int finger = 0) {
        Input::Inject(finger, false, at);
        Frame();
    }
    void Tap(glm::vec2 at) {
        Press(at);
        Release(at);
    }
    // A press at `from`, moved to `to` in `steps` frames, released there.
    void Swipe(glm::vec2 from, glm::vec2 to, int steps) {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            MoveTo(from + (to - from) * (float(i) / steps));
        }
        Release(to);
    }

    PortraitDesign design_;
    std::unique_ptr<World> world_;
    std::unique_ptr<EventSystem> events_;
    RectTransform* canvasRect_ = nullptr;
    Canvas* canvas_ = nullptr;
};

} // namespace engine::test
