/*
 * Sets up a small running world for widget tests and feeds it touches. SetUp resets the shared
 * state, then builds the world, its systems and a canvas; Rect and Widget add elements to that
 * canvas, and the gesture helpers inject input and run a frame per step. A test therefore places
 * its widgets first, runs a frame, and then counts frames: six of them are 0.1 s.
 */
#pragma once

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

#include "game/app/ResetRun.h"
#include "game/core/GlobalController.h"
#include "game/widgets/WidgetComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game::test {

// A 1080 x 1920 screen with a canvas, the tween system and the event system; frames of 1/60 s with
// the game's time scale at 0, so only unscaled animations move.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterUiComponents();
        RegisterWidgetComponents();
        ResetRun();
        engine::Screen::SetSize(1080, 1920);
        engine::Time::Reset();
        engine::Time::setTimeScale(0);
        engine::Input::Reset();
        world_ = std::make_unique<engine::World>();
        tweens_ = std::make_unique<engine::TweenSystem>();
        world_->AddSystem(tweens_.get());
        events_ = std::make_unique<engine::EventSystem>(*world_);
        canvasRect_ = Rect("Canvas", nullptr, {540, 960}, {0, 0});
        // Layout runs at once, so the canvas has its size before elements are placed on it.
        canvasRect_->gameObject()->AddComponent<engine::Canvas>()->UpdateLayout();
    }
    void TearDown() override {
        // The event system refers to the world and goes first. The objects are cleared while the
        // tween system still exists, and that is unregistered before it is destroyed because the
        // world was given a plain pointer to it.
        events_.reset();
        world_->Clear();
        world_->RemoveSystem(tweens_.get());
        tweens_.reset();
        world_.reset();
        ResetRun();
        engine::Input::Reset();
        engine::Time::Reset();
    }

    // A live UI element centred at a canvas point (canvas units from the bottom-left) of its parent.
    engine::RectTransform* Rect(const std::string& name, engine::RectTransform* parent, glm::vec2 centre,
                                glm::vec2 size) {
        auto object = engine::GameObject::CreateDetached(name, std::make_unique<engine::RectTransform>());
        // Holds because the object was created with a RectTransform as its transform.
        auto* rect = static_cast<engine::RectTransform*>(object->transform());
        if (parent) {
            parent->AttachChild(std::move(object));
        } else {
            world_->ActiveScene().AddRoot(std::move(object));
        }
        // A child is anchored to its parent's bottom-left corner, so its position is `centre`
        // itself. A root is anchored to the middle and ignores `centre`.
        const glm::vec2 anchor = parent ? glm::vec2(0.0f) : glm::vec2(0.5f);
        rect->SetAnchors(anchor, anchor);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(parent ? centre : glm::vec2(0.0f));
        return rect;
    }
    // An element with an image of `color`, and a component T on it.
    template <class T>
    T* Widget(const std::string& name, glm::vec2 centre, glm::vec2 size,
              engine::Color color = engine::Color::White(), engine::RectTransform* parent = nullptr) {
        engine::RectTransform* rect = Rect(name, parent ? parent : canvasRect_, centre, size);
        // Added before T, so the component finds the image on its object.
        rect->gameObject()->AddComponent<engine::Image>()->color = color;
        return rect->gameObject()->AddComponent<T>();
    }

    void Frame() {
        engine::Time::Advance(1.0f / 60);
        engine::Input::BeginFrame();
        world_->Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    void Press(glm::vec2 at) {
        engine::Input::Inject(0, true, at);
        Frame();
    }
    void MoveTo(glm::vec2 at) {
        // The same input as Press: a pointer that is already down reads as moved, one that is up
        // as pressed.
        engine::Input::Inject(0, true, at);
        Frame();
    }
    void Release(glm::vec2 at) {
        engine::Input::Inject(0, false, at);
        Frame();
    }
    void Tap(glm::vec2 at) {
        Press(at);
        Release(at);
    }
    // Pressed at `from`, moved to `to` in `steps` frames and held there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        // Takes steps + 1 frames and leaves the finger down. 390 px in 6 steps moves 65 px a
        // frame.
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
    }

    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::TweenSystem> tweens_;
    std::unique_ptr<engine::EventSystem> events_;
    engine::RectTransform* canvasRect_ = nullptr;
};

} // namespace game::test
