/*
 * Draws a curved arrow between two objects while hints are shown. The two subscriptions flip
 * _shown, and Update rebuilds the line from the current positions or empties it.
 */
#include "blocks/ArrowHint.h"

#include "core/Game.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace rb {

void ArrowHint::Start() { line = GetComponent<LineRenderer>(); }

void ArrowHint::OnEnable() {
    showHints = Game::ShowHints.Subscribe([this] { _shown = true; });
    hideHints = Game::HideHints.Subscribe([this] { _shown = false; });
}

void ArrowHint::OnDisable() {
    showHints = {};
    hideHints = {};
}

void ArrowHint::Update() {
    LineRenderer* drawn = line.Get();
    if (!drawn) return;
    const Object* from = current.Get();
    const Object* to = target.Get();
    if (!_shown || !from || !to || curvePoints < 1) {
        drawn->SetPositionCount(0);
        return;
    }
    const Vec3 o3 = from->GetTransform().Position(), t3 = to->GetTransform().Position();
    const Vec2 o{o3.x, o3.y}, t{t3.x, t3.y}, d = t - o;
    // d turned a quarter, so it is as long as d. From (0, 0) to (4, 0) with curveMag 0.25, the
    // bend point is (2, 1), or (2, -1) when inverse.
    const Vec2 side = inverse ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x};
    const Vec2 bend = (o + t) * 0.5f + side * curveMag;
    drawn->SetPositionCount(curvePoints);
    for (int i = 0; i < curvePoints; ++i) {
        // The cubic Bezier of O, B, T, T.
        float s = curvePoints > 1 ? float(i) / float(curvePoints - 1) : 0.0f, u = 1 - s;
        // The target serves as the last two control points, so their weights are summed. At s =
        // 0.5 the weights are 0.125, 0.375 and 0.5.
        Vec2 p = o * (u * u * u) + bend * (3 * u * u * s) + t * (3 * u * s * s + s * s * s);
        drawn->SetPosition(i, {p.x, p.y, z});
    }
    // The dots run along the line. Through this renderer's own block: every arrow scrolls alike.
    MaterialPropertyBlock block;
    // Read first, so properties already in the block survive.
    drawn->GetPropertyBlock(block);
    block.SetTextureOffset("_MainTex", {Time::TimeSinceStart() * dotsSpeed, 0});
    drawn->SetPropertyBlock(block);
}

} // namespace rb
