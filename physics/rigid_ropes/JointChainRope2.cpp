/*
 * Builds a column of template copies at start, then drives and draws it. Start joins each copy
 * after the first to the body before it and records the bodies in `_bodies`, top first. Update and
 * FixedUpdate work from that list, so both have nothing to move or draw if the template is unset.
 */
#include "physics/rigid_ropes/JointChainRope2.h"

#include "engine/input/Input.h"
#include "engine/physics3d/CharacterJoint.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "physics/TemplateCopy.h"

namespace rb {

namespace {
constexpr float kKeyStep = 0.01f;
}

void JointChainRope2::Start() {
    line = GetComponent<LineRenderer>();
    const Object* templ = ropeElement.Get();
    if (!templ) return;
    const float h = templ->GetTransform().LocalScale().y;
    Rigidbody* previous = nullptr;
    for (int i = 0; i < elements; ++i) {
        Object* element = CopyTemplate(*templ, GetObject());
        // The template's y scale sets the spacing: with h = 1 and 10 elements, local y runs 10, 8,
        // 6 down to -8.
        element->GetTransform().SetLocalPosition({0, h * float(elements) - 2 * h * float(i), 0});
        Rigidbody* body = element->GetComponent<Rigidbody>();
        if (CharacterJoint* joint = element->GetComponent<CharacterJoint>()) {
            if (i == 0)
                Object::Destroy(joint);
            else
                joint->connectedBody = previous;
        }
        // A copy without a body is stored as an empty handle, so list positions still match line
        // points; FixedUpdate skips it.
        _bodies.emplace_back(body);
        previous = body;
    }
    if (!_bodies.empty()) {
        if (_bodies.front()) _bodies.front()->isKinematic = true;
        if (_bodies.back()) _bodies.back()->isKinematic = true;
    }
}

void JointChainRope2::Update() {
    if (_bodies.empty() || !_bodies.front()) return;
    // Holding both keys cancels to zero.
    float dz =
        (Input::IsKeyHeld(Key::Right) ? kKeyStep : 0.0f) - (Input::IsKeyHeld(Key::Left) ? kKeyStep : 0.0f);
    if (dz == 0) return;
    Rigidbody& top = *_bodies.front().Get();
    top.MovePosition(top.GetTransform().Position() + Vec3{0, 0, dz});
}

void JointChainRope2::FixedUpdate() {
    LineRenderer* drawn = line.Get();
    if (!drawn) return;
    drawn->SetPositionCount(int(_bodies.size()));
    for (size_t i = 0; i < _bodies.size(); ++i)
        if (_bodies[i]) drawn->SetPosition(int(i), _bodies[i]->GetTransform().Position());
}

} // namespace rb
