/*
 * Turns subject weights into a short shuffled list of animation names and hands them to the bone
 * animation in that order. Start does all the work once: Counts gives the turns per subject, a
 * random top-up fills any shortfall, and the expanded list is shuffled before playing.
 */
#include "game/selection/ButtonShowSpecialLevels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include "game/characters/BoneAnimController.h"

#include <cmath>
#include <numeric>
#include <utility>

namespace game {

void ButtonShowSpecialLevels::Reflect(engine::FieldVisitor& v) {
    v.Field("boneAnim", boneAnim);
    v.Field("subjects", subjects);
    v.Field("subjectWeights", subjectWeights);
}

std::vector<int> ButtonShowSpecialLevels::Counts(const std::vector<float>& weights) {
    const float sum = std::accumulate(weights.begin(), weights.end(), 0.0f);
    std::vector<int> counts;
    for (float w : weights) {
        // nearbyint rounds to the even neighbour at an exact half.
        counts.push_back(sum > 0 ? static_cast<int>(std::nearbyint(w / sum * kPicks)) : 0);
    }
    return counts;
}

void ButtonShowSpecialLevels::Start() {
    if (subjects.empty() || subjectWeights.empty() || subjects.size() != subjectWeights.size()) {
        engine::Log::Error("Please provide subjects and weights with matching counts.");
        return;
    }
    std::vector<int> counts = Counts(subjectWeights);
    const int total = std::accumulate(counts.begin(), counts.end(), 0);
    // Rounding can also overshoot: weights 1, 1, 2 give shares 0.75, 0.75 and 1.5, so counts 1, 1,
    // 2 and a total of 4. Then missing is -1, the loop is skipped and all four turns stay.
    for (int missing = kPicks - total; missing > 0; --missing) {
        counts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(counts.size())))] += 1;
    }
    selectedSubjects.clear();
    for (size_t i = 0; i < subjects.size(); ++i) {
        // A negative weight can give a negative count, which would become a huge size without the
        // clamp to 0.
        selectedSubjects.insert(selectedSubjects.end(), static_cast<size_t>(std::max(counts[i], 0)),
                                subjects[i]);
    }
    const int count = static_cast<int>(selectedSubjects.size());
    // Fisher-Yates shuffle: position i - 1 swaps with a random position from itself to the end, so
    // places already filled are not touched again.
    for (int i = 1; i < count; ++i) {
        std::swap(selectedSubjects[static_cast<size_t>(i - 1)],
                  selectedSubjects[static_cast<size_t>(engine::Random::Range(i - 1, count))]);
    }
    if (!boneAnim) {
        engine::Log::Error("ButtonShowSpecialLevels on '{0}': field 'boneAnim' is not set",
                           gameObject()->name());
        return;
    }
    for (const std::string& subject : selectedSubjects) {
        boneAnim->PlayAnim(subject, true);
    }
}

} // namespace game
