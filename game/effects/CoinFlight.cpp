/*
 * Sends reusable coin images along quadratic Bezier curves. Fly tops up the coins through
 * MakeCoins, puts each at the start and gives it a tween that moves and shrinks it; completion
 * deactivates the coin, and that active flag is what Flying counts. The coin's transform is the
 * tween's target, which is how a new flight finds and kills an old one.
 */
#include "game/effects/CoinFlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <glm/common.hpp>

#include <algorithm>

namespace game {

void CoinFlight::Reflect(engine::FieldVisitor& v) {
    v.Field("coin", coin);
    v.Field("count", count);
    v.Field("seconds", seconds);
    v.Field("stagger", stagger);
}

void CoinFlight::MakeCoins() {
    // A negative count gives no coins and 100 gives 32. The list only grows, so lowering count
    // later does not reduce the handful.
    const int wanted = std::clamp(count, 0, 32);
    while (static_cast<int>(coins_.size()) < wanted) {
        coins_.push_back(engine::Instantiate(*coin.get(), transform()));
    }
}

void CoinFlight::Fly(glm::vec3 from, glm::vec3 to) {
    if (!coin) {
        engine::Log::Error("{0}: CoinFlight.coin is not set", gameObject()->name());
        return;
    }
    MakeCoins();
    const glm::vec3 way = to - from;
    // The arc bends to one side of the straight way, each coin a little further than the last, so
    // the handful spreads out and gathers again at the counter.
    const glm::vec3 side(-way.y, way.x, 0);
    for (size_t i = 0; i < coins_.size(); ++i) {
        engine::Image* image = coins_[i];
        if (!image)
            continue;
        engine::Transform* t = image->transform();
        // Killed before the reset, or the old tween would go on moving the coin and hide it during
        // the new flight.
        engine::Tweens::Kill(t);
        image->gameObject()->SetActive(true);
        t->SetPosition(from);
        t->SetLocalScale(glm::vec3(1.0f));
        // Odd coins subtract: i = 0 to 3 give 0.12, 0.06, 0.24 and -0.06, then the pattern
        // repeats. The curve swings out by half of that, so 0.24 on a way 100 units long reaches
        // 12 units.
        const float bend = 0.12f + 0.06f * static_cast<float>(i % 4) * (i % 2 ? -1.0f : 1.0f);
        const glm::vec3 control = from + 0.5f * way + bend * side;
        engine::Tweens::Value(0.0f, 1.0f, seconds,
                              [t, from, control, to](float k) {
                                  const float u = 1 - k;
                                  t->SetPosition(u * u * from + 2 * u * k * control + k * k * to);
                                  t->SetLocalScale(glm::vec3(glm::mix(1.0f, 0.6f, k)));
                              })
            .SetTarget(t)
            .SetEase(engine::Ease::InQuad)
            .SetDelay(stagger * static_cast<float>(i))
            .SetUpdate(true)
            .OnComplete([image] { image->gameObject()->SetActive(false); });
    }
}

int CoinFlight::Flying() const {
    return static_cast<int>(
        std::count_if(coins_.begin(), coins_.end(), [](const engine::Ref<engine::Image>& c) {
            return c && c->gameObject()->activeSelf();
        }));
}

} // namespace game
