/*
 * Follows one finger and routes its touch to the Touchable3D under it, found by a ray from the
 * camera. The Began phase picks the receiver, which keeps the touch until the ray leaves it, the
 * finger lifts or the HUD takes touches over. CastRay fills _hit, whose point is handed to the
 * receivers, so it runs before they are told of a press or a move. Component lookups are cached by
 * object and dropped before a new level loads.
 */
#include "blocks/TouchableManager3D.h"

#include "blocks/Touchable3D.h"
#include "core/Game.h"
#include "core/LevelHud.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Ray3D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

namespace rb {

namespace {

constexpr float kRayLength = 10000;

uint64_t KeyOf(const Object& object) {
    SlotId id = object.GetSlotId();
    // Generation in the upper 32 bits, index in the lower. An index that comes back with another
    // generation gets a key of its own and cannot find the old object's cache entry.
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

bool HudHoldsTouches() {
    LevelHud* hud = LevelHud::Current();
    return hud && hud->Disable3DTouches();
}

} // namespace

void TouchableManager3D::Start() {
    instance = this;
    _mainCamera = Camera::Main();
    _touchable.Reset();
    _layerMask = Layers::Mask(Layers::NameToLayer("Touchable3D"));
}

void TouchableManager3D::OnEnable() {
    levelLoad = Game::BeforeNewLevelLoad.Subscribe([this](LevelInfo&) { _knownTouchables.clear(); });
}

void TouchableManager3D::OnDisable() {
    CancelTouch();
    levelLoad.Reset();
}

void TouchableManager3D::CancelTouch() {
    if (Touchable3D* touchable = _touchable.Get()) touchable->TouchCancel(_hit.point);
    _touchable.Reset();
}

void TouchableManager3D::Update() {
    if (HudHoldsTouches()) {
        CancelTouch();
        return;
    }
    // The finger is let go only when no touches remain, so a second one still down after the first
    // lifts is ignored until it lifts too.
    if (Input::TouchCount() == 0) _finger_tracked = false;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i); // a copy: receivers may do anything
        if (_finger_tracked && touch.fingerId != _fingerId) continue;
        if (!_finger_tracked) {
            _finger_tracked = true;
            _fingerId = touch.fingerId;
        }
        switch (touch.phase) {
        case TouchPhase::Began:
            _touchable = CastRay(touch.position);
            if (Touchable3D* touchable = _touchable.Get()) touchable->TouchBegan(_hit.point);
            break;
        case TouchPhase::Moved:
            if (Touchable3D* current = _touchable.Get()) {
                // Sliding off the receiver cancels the touch, and sliding back does not resume it,
                // since only Began picks a receiver.
                if (CastRay(touch.position) == current)
                    current->TouchMove(_hit.point);
                else
                    CancelTouch();
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (Touchable3D* touchable = _touchable.Get()) {
                // Emptied before the call, so a listener that disables this manager does not cause
                // a cancel on top of the end. No ray is cast here: the point is that of the last
                // cast.
                _touchable.Reset();
                touchable->TouchEnd(_hit.point);
            }
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
}

Touchable3D* TouchableManager3D::CastRay(Vec2 screen) {
    Camera* camera = _mainCamera.Get();
    if (!camera) camera = Camera::Main();
    if (!camera) return nullptr;
    Vec2 screenSize{static_cast<float>(camera->PixelWidth()), static_cast<float>(camera->PixelHeight())};
    Ray3D ray = Ray3D::FromOrthographicCamera(screen, screenSize, camera->orthographicSize,
                                              camera->GetTransform(), camera->nearClipPlane);
    if (!Physics3D::Instance().Raycast(ray.origin, ray.direction, kRayLength, _layerMask, _hit))
        return nullptr;
    Object* object = _hit.object.Get();
    if (!object) return nullptr;
    // A new key gets an empty handle, so the component is looked up once per object, and a lookup
    // that finds none is remembered as well.
    auto [it, isNew] = _knownTouchables.try_emplace(KeyOf(*object));
    if (isNew) it->second = object->GetComponent<Touchable3D>();
    return it->second.Get();
}

} // namespace rb
