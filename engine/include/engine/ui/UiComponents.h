#pragma once

namespace engine {

// Registers every UI component by name for scene data (RectTransform, Canvas, CanvasScaler,
// CanvasGroup, Image, RawImage, Text, RectMask2D, Button, ScrollRect, GridLayoutGroup,
// ContentSizeFitter, InputField). Safe to call more than once.
void RegisterUiComponents();

} // namespace engine
