/*
 * Supplies the menu scene shared by UI tests, as JSON text built in code, together with two
 * components that record what reaches them. Registration makes the component types and their
 * callable methods known by name, then stores the text under a scene name that a test can load.
 * From there button clicks travel through the bindings in the JSON to a counter on the Listener
 * object, while drags on the scroll view reach a recorder beside it.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RegisterUiComponents.h"

#include <string>
#include <vector>

namespace rb {

// The target of the buttons' JSON bindings. Play and Locked both raise the one click count, while
// tiles append their index, so a test can tell which were clicked and in what order.
class ClickCounter : public Component {
public:
    int clicks = 0;
    std::vector<int> tiles;
    void Count() { ++clicks; }
    void CountTile(int index) { tiles.push_back(index); }
};

// Sits beside the scroll view and records the drags it is sent.
class DragRecorder : public Component, public PointerHandler {
public:
    std::vector<PointerEventKind> events;
    // Accepts the two ends of a drag but not the moves between, so one complete drag leaves
    // exactly two events however many frames it takes.
    bool HandlesPointerEvent(PointerEventKind kind) const override {
        return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::EndDrag;
    }
    void OnPointerEvent(PointerEventKind kind, const PointerEventData&) override { events.push_back(kind); }
};

// A 320 x 568 menu (on a 640 x 1136 screen, 2 pixels per canvas unit): a labelled play button, a
// locked button, a radial progress ring, and a vertical scroll view of 100 tiles in a 4-column grid.
inline std::string MenuScene() {
    std::string tiles;
    for (int i = 0; i < 100; ++i) {
        std::string n = std::to_string(i);
        // The index goes into both the object's name and the click argument, so clicking Tile5
        // calls CountTile(5). The RectTransform gives no size or position because the grid sets
        // them.
        tiles += R"({"name": "Tile)" + n + R"(", "components": [
            {"type": "RectTransform"}, {"type": "Image", "color": [0.9, 0.8, 0.3]},
            {"type": "Button", "onClick": [{"target": "Canvas/Listener", "component": "ClickCounter",
              "method": "CountTile", "argument": )" +
                 n + "}]}]}";
        // JSON allows no comma after the last element.
        if (i < 99) tiles += ",";
    }
    // Tests tap at positions worked out from these numbers, so moving an object here means
    // changing them too. Positions are offsets from the canvas centre: the scroll view, 300 high
    // and centred at -100, spans y from 50 down to -250. Its content hangs from the top edge with
    // its pivot there, so it grows downwards and a positive y scrolls it up. Four columns need 10
    // + 4 * 60 + 3 * 10 + 10 = 290 of the 300 units of width.
    return R"({"objects": [{"name": "Canvas", "components": [
        {"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "CanvasScaler", "referenceResolution": [320, 568], "matchWidthOrHeight": 0}],
      "children": [
        {"name": "Listener", "components": [{"type": "ClickCounter"}]},
        {"name": "Background", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0.1, 0.1, 0.2], "raycastTarget": false}]},
        {"name": "Play", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [200, 60]},
            {"type": "Image", "color": [0.3, 0.8, 0.4]},
            {"type": "Button", "onClick": [{"target": "Canvas/Listener", "component": "ClickCounter",
                                             "method": "Count"}]}],
          "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "Play", "fontSize": 32, "alignment": "MiddleCenter",
             "color": [0.1, 0.1, 0.2]}]}]},
        {"name": "Locked", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, 120], "sizeDelta": [200, 60]},
            {"type": "Image"},
            {"type": "Button", "interactable": false, "onClick": [{"target": "Canvas/Listener",
                                             "component": "ClickCounter", "method": "Count"}]}]},
        {"name": "Progress", "components": [
            {"type": "RectTransform", "anchoredPosition": [120, 120], "sizeDelta": [60, 60]},
            {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2,
              "fillAmount": 0.25, "raycastTarget": false}]},
        {"name": "Scroll", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [300, 300]},
            {"type": "Image", "color": [0.2, 0.2, 0.3]}, {"type": "RectMask2D"},
            {"type": "ScrollRect", "content": "Canvas/Scroll/Content", "horizontal": false,
              "inertia": false},
            {"type": "DragRecorder"}],
          "children": [{"name": "Content", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
              "sizeDelta": [0, 0]},
            {"type": "GridLayoutGroup", "cellSize": [60, 60], "spacing": [10, 10],
              "padding": {"left": 10, "right": 10, "top": 10, "bottom": 10},
              "constraint": "FixedColumnCount", "constraintCount": 4},
            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
            "children": [)" +
           tiles + "]}]}]}]}";
}

// Registers the UI kinds, the two test components and the scene as "Menu".
inline void RegisterMenuScene() {
    RegisterUiComponents();
    // These strings must match the type and method names in the JSON, which is how a binding finds
    // its call.
    ComponentRegistry::Instance()
        .Add<ClickCounter>("ClickCounter")
        .Method("Count", &ClickCounter::Count)
        .Method("CountTile", &ClickCounter::CountTile);
    ComponentRegistry::Instance().Add<DragRecorder>("DragRecorder");
    Engine::Instance().Scenes().RegisterSceneSource("Menu", MenuScene());
}

} // namespace rb
