/*
 * Throws a burst of paper pieces up from the bottom of its rectangle and draws them as UI quads.
 * Play replaces the pieces with a fresh burst, Update moves them and drops the expired ones, and
 * Draw turns what is left in pieces_ into quads; an empty list makes both return early.
 */
#include "game/shop/UIConfetti.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace game {

UIConfetti::UIConfetti() {
    raycastTarget = false;
    // sun, coral, sky-deep, grass, berry, orange
    for (uint32_t hex : {0xFFCA3Au, 0xFF595Eu, 0x219EBCu, 0x8AC926u, 0xC44569u, 0xFF924Cu}) {
        colors.push_back(engine::Color::FromHex(hex));
    }
}

void UIConfetti::Reflect(engine::FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("count", count);
    v.Field("lifetime", lifetime);
    v.Field("speed", speed);
    v.Field("spreadAngle", spreadAngle);
    v.Field("gravity", gravity);
    v.Field("pieceSize", pieceSize);
    v.Field("colors", colors);
}

bool UIConfetti::Raycast(glm::vec2) const {
    return false;
}

void UIConfetti::Play() {
    const engine::RectTransform* rect = rectTransform();
    if (!rect || colors.empty()) {
        return;
    }
    const engine::Rect area = rect->rect();
    const glm::vec2 origin{area.center().x, area.min.y};
    pieces_.clear();
    pieces_.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        Piece p;
        const float angle = glm::radians(engine::Random::Range(-spreadAngle, spreadAngle));
        const float v = engine::Random::Range(speed.x, speed.y);
        p.position = origin + glm::vec2(engine::Random::Range(-0.15f, 0.15f) * area.width(), 0.0f);
        // The angle is measured from straight up, hence sine for x and cosine for y: 0 sends a
        // piece up, 90 degrees to the right.
        p.velocity = {std::sin(angle) * v, std::cos(angle) * v};
        p.angle = engine::Random::Range(0.0f, glm::two_pi<float>());
        p.spin = engine::Random::Range(-9.0f, 9.0f);
        p.flip = engine::Random::Range(0.0f, glm::two_pi<float>());
        p.color = colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
        pieces_.push_back(p);
    }
}

void UIConfetti::Stop() {
    pieces_.clear();
}

void UIConfetti::Update() {
    if (pieces_.empty()) {
        return;
    }
    // Unscaled time keeps the confetti falling while the game's time scale is 0.
    const float dt = engine::Time::unscaledDeltaTime();
    for (Piece& p : pieces_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        // Raising to dt makes the drag independent of frame rate: one step of a second and two of
        // half a second (about 0.59 each) both leave 35 percent of the speed.
        p.velocity *= std::pow(0.35f, dt); // paper drag: the fall slows to a flutter
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        p.flip += 7.0f * dt;
    }
    std::erase_if(pieces_, [this](const Piece& p) { return p.age >= lifetime; });
}

void UIConfetti::Draw(engine::UiDrawContext& context) {
    if (!context.list || pieces_.empty()) {
        return;
    }
    const engine::Transform* t = transform();
    for (const Piece& p : pieces_) {
        // Full strength until the last quarter of the life. With lifetime 2, a piece aged 1.75 has
        // 0.25 left of a 0.5 fade and is drawn at half alpha.
        const float fade = std::clamp((lifetime - p.age) / (0.25f * lifetime), 0.0f, 1.0f);
        engine::Color c = p.color * drawColor();
        c.a *= fade;
        // Scaling the width by the cosine of flip makes a flat quad look like paper turning over,
        // edge-on at a quarter turn.
        const glm::vec2 half{pieceSize.x * 0.5f * std::abs(std::cos(p.flip)), pieceSize.y * 0.5f};
        const glm::vec2 ax{std::cos(p.angle), std::sin(p.angle)};
        const glm::vec2 ay{-ax.y, ax.x};
        auto at = [&](float sx, float sy) {
            const glm::vec2 local = p.position + ax * (sx * half.x) + ay * (sy * half.y);
            return context.ToTarget(t->TransformPoint({local.x, local.y, 0.0f}));
        };
        context.list->AddQuad({at(-1, 1), at(1, 1), at(1, -1), at(-1, -1)}, {0, 0}, {1, 1}, context.Bytes(c),
                              {nullptr, engine::BlendMode::Alpha, context.clip}, context.key);
    }
}

} // namespace game
