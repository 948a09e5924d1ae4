#pragma once

namespace game {

// Registers the end-of-level action sequences (`ActionEnd`) by name, so level data can create them.
void RegisterActionComponents();

} // namespace game
