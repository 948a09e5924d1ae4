#pragma once

namespace game {

// Registers the quiz level's components: the question panel and its connect-the-points answers.
void RegisterQuizComponents();

} // namespace game
