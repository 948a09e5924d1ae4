#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace game {

class BoneAnimController;

// The animated figure on the button that opens the special levels. When first enabled it picks
// its animation by weight: each subject gets round-half-even(3 x its share of the weights) turns
// (topped up at random to 3), the turns are shuffled and played in order, so the figure ends on
// the last one.
class ButtonShowSpecialLevels : public engine::Behaviour {
public:
    static constexpr int kPicks = 3;

    engine::Ref<BoneAnimController> boneAnim;
    std::vector<std::string> subjects;
    std::vector<float> subjectWeights;
    std::vector<std::string> selectedSubjects;

    // Turns per subject for these weights (before the random top-up).
    static std::vector<int> Counts(const std::vector<float>& weights);

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
};

} // namespace game
