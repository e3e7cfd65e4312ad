/*
 * Draws a lasting line for each reported slice by cloning a template LineRenderer. Start finds and
 * hides the template, and while enabled the slicer's event feeds both end points to AddLine.
 */
#include "geometry/SlicesHistory.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "geometry/UserControl_Slicer.h"

namespace rb {

namespace {
constexpr float kLineZ = -9;
}

void SlicesHistory::Start() {
    if (!historyItem.Get() && GetObject().ChildCount() > 0)
        historyItem = GetObject().GetChild(0)->GetComponent<LineRenderer>();
    if (LineRenderer* item = historyItem.Get()) item->GetObject().SetActive(false);
}

void SlicesHistory::OnEnable() {
    if (UserControl_Slicer* s = slicer.Get())
        slice = s->OnSlice.Subscribe([this](Vec2 a, Vec2 b) { AddLine(a, b); });
}

void SlicesHistory::OnDisable() { slice.Reset(); }

void SlicesHistory::AddLine(Vec2 a, Vec2 b) {
    LineRenderer* item = historyItem.Get();
    if (!item) return;
    Object* copy = Object::Instantiate(item->GetObject(), &GetObject());
    // The template was deactivated in Start, so its copy has to be switched on to be seen.
    copy->SetActive(true);
    copy->GetTransform().SetPosition({0, 0, kLineZ});
    if (auto* line = copy->GetComponent<LineRenderer>())
        line->SetPositions({{a.x, a.y, kLineZ}, {b.x, b.y, kLineZ}});
}

} // namespace rb
