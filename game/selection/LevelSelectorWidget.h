#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class InputField;
}

namespace game {

// A level-number picker for testers: type a number or step it, then play that level at once.
// The level selector shows it only with ForTesting.
class LevelSelectorWidget : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> inpLevel;
    int selectedLevel = 0;

    // The typed text as a level number; a text that is not a number selects 0.
    void OnLevelInput(const std::string& lv);
    // Steps the number; anything below 2 becomes 1.
    void OnLevelAlter(int alterNum);
    // Plays the selected level (1 at least) after a reload, as the current level (not saved).
    void LoadSelectedLevel();

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

private:
    void Write();
};

} // namespace game
