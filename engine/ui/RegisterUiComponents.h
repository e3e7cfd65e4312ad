#pragma once

namespace rb {

// Registers the UI component kinds and their scene-file fields: RectTransform, Canvas, CanvasScaler,
// CanvasGroup, RectMask2D, Image, RawImage, Text, EmptyGraphic, Button, EventTrigger, ScrollRect,
// GridLayoutGroup, VerticalLayoutGroup, ContentSizeFitter. Safe to call more than once.
void RegisterUiComponents();

} // namespace rb
