#pragma once

namespace rb {

class Object;

// The rope components live in a layer above this one, so blocks reach them by their registered
// kind names, the way a scene-bound call does. Objects without them are left alone.

// Pins the object's 2D rope handle (Rope2DControlPoint) where it stands.
void FixRopeHandle(Object& object);
// Switches off the object's rope-end drag (DraggableRopeEnd).
void DisableRopeEndDrag(Object& object);

} // namespace rb
