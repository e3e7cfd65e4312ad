/*
 * Each late update moves the quad over the main camera, sizes it to the view and passes on a
 * changed colour.
 */
#include "fluid/FluidQuad.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace rb {

void FluidQuad::Awake() { _renderer = GetComponent<Renderer>(); }

void FluidQuad::LateUpdate() {
    if (!_mainCamera.Get()) _mainCamera = Camera::Main();
    if (const Camera* camera = _mainCamera.Get()) {
        Transform& t = GetTransform();
        const Vec3 eye = camera->GetTransform().Position();
        t.SetPosition({eye.x, eye.y, t.Position().z});
        const float s = camera->orthographicSize;
        const float aspect =
            float(std::max(1, Input::ScreenWidth())) / float(std::max(1, Input::ScreenHeight()));
        // An orthographic size of 5 on a 1600 by 800 screen gives a quad 20 by 10.
        t.SetLocalScale({2 * s * aspect, 2 * s, 1});
    }
    Renderer* renderer = _renderer.Get();
    // written starts empty, so the first colour is sent even if it is the default.
    if (!renderer || written == color) return;
    _props.SetColor("_FluidColor", color);
    renderer->SetPropertyBlock(_props);
    written = color;
}

} // namespace rb
