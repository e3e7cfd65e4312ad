#pragma once

namespace rb {

// The pointer events a UI handler can take.
//   Down, Up     a finger goes down on / lifts from what it pressed (Up also when a drag takes over).
//   Click        lifted over the same handler it went down on, with no drag in between.
//   InitializeDrag   a finger went down over the drag handler (before any drag: stop coasting).
//   BeginDrag, Drag, EndDrag   the finger moved past the drag threshold; Drag every frame it moves.
//   Scroll       a wheel or trackpad scroll over the handler.
enum class PointerEventKind { Down, Up, Click, InitializeDrag, BeginDrag, Drag, EndDrag, Scroll };

} // namespace rb
