/*
 * Maps a named point in a camera's drawing to the camera event that is raised there, and gives
 * those points the text names used for stored fields.
 */
#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/FieldCodec.h"

namespace rb {

// The point in a camera's drawing where a fluid pass runs.
enum class CameraEvent { BeforeForwardOpaque, AfterForwardOpaque, AfterEverything };
template <> struct EnumNames<CameraEvent> {
    static constexpr std::pair<const char*, CameraEvent> values[] = {
        {"BeforeForwardOpaque", CameraEvent::BeforeForwardOpaque},
        {"AfterForwardOpaque", CameraEvent::AfterForwardOpaque},
        {"AfterEverything", CameraEvent::AfterEverything}};
};

// AfterForwardOpaque leaves the switch for the last return, so a value outside the enum also lands
// on AfterOpaque.
inline Event<Camera&>& CameraHook(Camera& camera, CameraEvent when) {
    switch (when) {
    case CameraEvent::BeforeForwardOpaque:
        return camera.BeforeOpaque();
    case CameraEvent::AfterEverything:
        return camera.AfterRender();
    case CameraEvent::AfterForwardOpaque:
        break;
    }
    return camera.AfterOpaque();
}

} // namespace rb
