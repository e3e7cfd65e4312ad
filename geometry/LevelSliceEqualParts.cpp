/*
 * Judges whether a shape has been cut into equal parts. A slice callback filters out small
 * polygons, while SliceWasMade only raises a flag, so several reports in one frame lead to a
 * single CheckSlices in LateUpdate. That check hooks the callback onto the current pieces and,
 * once there are enough, latches itself, spreads the pieces and compares their areas with the one
 * measured in Start.
 */
#include "geometry/LevelSliceEqualParts.h"

#include "core/ImgLevel_CompleteMarker.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/slicing/Slicable2D.h"
#include "engine/slicing/SpriteSlicer.h"
#include "engine/tween/ObjectTweens.h"

#include <cmath>
#include <string>

namespace rb {

namespace {
constexpr float kPush = 5;
constexpr float kPushSeconds = 0.5f;
constexpr float kVerdictSeconds = 2;
constexpr float kLabelZ = -10;
} // namespace

// Only the first collider polygon counts, and a piece without polygons has area 0. The starting
// area is measured the same way, so the shares compare like with like.
double LevelSliceEqualParts::AreaOf(const Object& piece) const {
    const std::vector<Polygon2D> polygons = SpriteSlicer::ColliderPolygons(piece);
    return polygons.empty() ? 0 : polygons[0].Transformed(GetTransform().LocalToWorldMatrix()).Area();
}

void LevelSliceEqualParts::Start() {
    if (Slicable2D* shape = sliceObject.Get()) _initialArea = static_cast<float>(AreaOf(shape->GetObject()));
    if (auto* first = GetObject().GetComponentInChildren<Slicable2D>())
        first->AddSliceCallback(*this, [this](SliceResult& slice) { return OnEvent(slice); });
}

bool LevelSliceEqualParts::OnEvent(SliceResult& slice) {
    // Runs from the back so that an erase leaves the indices still to be visited unchanged.
    for (size_t i = slice.polygons.size(); i-- > 0;) {
        const double area = slice.WorldArea(i);
        if (area < minSliceArea)
            slice.polygons.erase(slice.polygons.begin() + static_cast<std::ptrdiff_t>(i));
        else
            Log::Info("LevelSliceEqualParts: kept a part of area {}", area);
    }
    return true;
}

void LevelSliceEqualParts::SliceWasMade() { _checkPending = true; }

void LevelSliceEqualParts::LateUpdate() {
    if (!_checkPending) return;
    _checkPending = false;
    CheckSlices();
}

void LevelSliceEqualParts::CheckSlices() {
    if (_finalCheck) return;
    const std::vector<Slicable2D*> pieces = GetObject().GetComponentsInChildren<Slicable2D>();
    // Pieces start without callbacks; registering again replaces, so this never piles up.
    for (Slicable2D* piece : pieces)
        piece->AddSliceCallback(*this, [this](SliceResult& slice) { return OnEvent(slice); });
    // Returns before the latch is set, so a shape with too few pieces can be cut further and
    // checked again.
    if (static_cast<int>(pieces.size()) < piecesCount || piecesCount <= 0) return;
    _finalCheck = true;
    bool passed = true;
    // The centres are all taken before the first move starts, so every push is worked out from the
    // same layout.
    std::vector<Vec3> centres;
    for (const Slicable2D* piece : pieces) {
        const Collider2D* collider = piece->GetObject().GetComponent<Collider2D>();
        centres.push_back(collider ? collider->GetBounds().center : piece->GetTransform().Position());
    }
    // Real division: with three parts the share is 33.3, not 33.
    const double expected = 100.0 / piecesCount;
    for (size_t j = 0; j < pieces.size(); ++j) {
        Object& piece = pieces[j]->GetObject();
        Vec3 push;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Vec3 away = centres[j] - centres[i];
            // Skips the piece itself and coinciding centres, which give no direction. Only
            // directions add up, not distances: two pieces side by side get (-1, 0) and (1, 0),
            // and so move 5 units apart each way.
            if (away.Length() > 0) push += away.Normalized();
        }
        push = push * kPush;
        MoveTo(piece, piece.GetTransform().Position() + push, kPushSeconds).SetEase(Ease::CocosEaseOut);
        // The share is rounded before the comparison. With three parts and a tolerance of 7, 27
        // and 40 pass (6.3 and 6.7 off), while 26 and 41 fail.
        const int percent =
            _initialArea > 0 ? static_cast<int>(std::nearbyint(AreaOf(piece) / _initialArea * 100)) : 0;
        if (std::abs(percent - expected) > percentTolerance) passed = false;
        TextRenderer* templateLabel = label.Get();
        // The share has been judged by now, so a missing label does not affect the verdict.
        if (!templateLabel) continue;
        Object* copy = Object::Instantiate(templateLabel->GetObject(), &GetObject());
        copy->SetActive(true);
        // The label stands where the piece's centre will be after the push, not where it is now.
        copy->GetTransform().SetPosition({centres[j].x + push.x, centres[j].y + push.y, push.z + kLabelZ});
        copy->GetTransform().SetLocalScale({0, 0, 0});
        Handle<TextRenderer> text = copy->GetComponent<TextRenderer>();
        ValueFor(*this, 0.0f, static_cast<float>(percent), kVerdictSeconds).OnUpdate([text](float v, float) {
            if (TextRenderer* t = text.Get()) t->SetText(std::to_string(static_cast<int>(v)) + "%");
        });
        ScaleTo(*copy, {1, 1, 1}, kVerdictSeconds).SetEase(Ease::OutElastic);
    }
    DelayedCallFor(*this, kVerdictSeconds, [this, passed] {
        if (auto* arbiter = GetObject().GetComponent<ImgLevel_CompleteMarker>()) {
            if (passed)
                arbiter->LevelCompleted();
            else
                arbiter->LevelFailed();
        }
    });
}

} // namespace rb
