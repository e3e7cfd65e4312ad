/*
 * Describes the UI components to the registry: a name for each kind, the members that can be set
 * by name and the methods that can be called by name. The enum tables come before the function
 * because a template specialisation has to be declared before any use that would instantiate it.
 * Each Add starts a chain of Field and Method calls for its kind. The strings are separate from
 * the C++ identifiers, so a member can be renamed freely, whereas changing a string breaks scene
 * files that use it.
 */
#include "engine/ui/RegisterUiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/text/TextAlignmentNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EmptyGraphic.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace rb {

// Each pair holds the enumerator itself, so reordering the enum does not change what a name means.
// A new enumerator needs a pair here to have a name.
template <> struct EnumNames<Image::Type> {
    static constexpr std::pair<const char*, Image::Type> values[] = {
        {"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}};
};
// Tables are keyed by the enum type, so "Horizontal" here and "Horizontal" for
// GridLayoutGroup::Axis do not clash.
template <> struct EnumNames<Image::FillMethod> {
    static constexpr std::pair<const char*, Image::FillMethod> values[] = {
        {"Horizontal", Image::FillMethod::Horizontal},
        {"Vertical", Image::FillMethod::Vertical},
        {"Radial360", Image::FillMethod::Radial360}};
};
// ScrollRect initialises its movementType to Elastic, so that is the mode unless one of these
// names, or code, selects another.
template <> struct EnumNames<ScrollRect::MovementType> {
    static constexpr std::pair<const char*, ScrollRect::MovementType> values[] = {
        {"Unrestricted", ScrollRect::MovementType::Unrestricted},
        {"Elastic", ScrollRect::MovementType::Elastic},
        {"Clamped", ScrollRect::MovementType::Clamped}};
};
template <> struct EnumNames<GridLayoutGroup::Corner> {
    static constexpr std::pair<const char*, GridLayoutGroup::Corner> values[] = {
        {"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
        {"UpperRight", GridLayoutGroup::Corner::UpperRight},
        {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
        {"LowerRight", GridLayoutGroup::Corner::LowerRight}};
};
template <> struct EnumNames<GridLayoutGroup::Axis> {
    static constexpr std::pair<const char*, GridLayoutGroup::Axis> values[] = {
        {"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}};
};
// The two fixed modes name only what is counted; the number itself is the separate constraintCount
// field.
template <> struct EnumNames<GridLayoutGroup::Constraint> {
    static constexpr std::pair<const char*, GridLayoutGroup::Constraint> values[] = {
        {"Flexible", GridLayoutGroup::Constraint::Flexible},
        {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
        {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}};
};
// One table serves both horizontalFit and verticalFit, which are registered separately below.
template <> struct EnumNames<ContentSizeFitter::FitMode> {
    static constexpr std::pair<const char*, ContentSizeFitter::FitMode> values[] = {
        {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
        {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
};

void RegisterUiComponents() {
    auto& registry = ComponentRegistry::Instance();
    // RectTransform is the first kind added, so finding it means an earlier call has already been
    // here, and it stands for the whole set. Without this return a second call would add every
    // kind again. Keep its registration in this function, or the test loses its meaning.
    if (registry.Find("RectTransform")) return;

    // Fields are bound straight to the members, past the setters, so a value stored this way
    // reaches the transform only at the next sync. The record of the last written position is not
    // registered: it is run-time state that the first sync fills in.
    registry.Add<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    registry.Add<Canvas>("Canvas").Field("sortOrder", &Canvas::sortOrder);
    registry.Add<CanvasScaler>("CanvasScaler")
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    registry.Add<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // The mask has no fields because its shape is the RectTransform on the same object.
    registry.Add<RectMask2D>("RectMask2D");
    // The fill amount can be reached in two ways: as a plain field, and through SetFillAmount for
    // callers that go by method name.
    registry.Add<Image>("Image")
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type) // "type" names the component kind
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount)
        .Method("SetNativeSize", &Image::SetNativeSize)
        .Method("SetFillAmount", &Image::SetFillAmount);
    // uvRect is not registered, so it keeps its initial 0, 0, 1, 1, the whole texture, until code
    // changes it.
    registry.Add<RawImage>("RawImage")
        .Field("color", &RawImage::color)
        .Field("raycastTarget", &RawImage::raycastTarget)
        .Field("texture", &RawImage::texture)
        .Field("textureName", &RawImage::textureName);
    // As with the image's fill amount, the string is both a field and the subject of a named
    // method, SetText.
    registry.Add<Text>("Text")
        .Field("color", &Text::color)
        .Field("raycastTarget", &Text::raycastTarget)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("wrap", &Text::wrap)
        .Field("richText", &Text::richText)
        .Method("SetText", &Text::SetText);
    // Only raycastTarget is offered here, so a scene file cannot give this kind a colour.
    registry.Add<EmptyGraphic>("EmptyGraphic").Field("raycastTarget", &EmptyGraphic::raycastTarget);
    // The three state colours belong to the button and are separate from the color field of any
    // graphic.
    registry.Add<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Method("SetInteractable", &Button::SetInteractable);
    // Registered by name alone, so that the kind can be found, with no named fields or methods.
    registry.Add<EventTrigger>("EventTrigger");
    // content and viewport are handles to RectTransforms. An unset viewport falls back to the
    // object's own rectangle, while an unset content leaves the view with nothing to move. Drag
    // state and velocity are not registered, so a new view starts at rest.
    registry.Add<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    // LayoutGroup is abstract and not registered itself, so its padding and childAlignment are
    // listed under each concrete group. A field added to the base has to be added to each of these
    // chains.
    registry.Add<GridLayoutGroup>("GridLayoutGroup")
        .Field("padding", &GridLayoutGroup::padding)
        .Field("childAlignment", &GridLayoutGroup::childAlignment)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    // childAlignment is a TextAlignment, whose names come from the included TextAlignmentNames.h
    // and not from a table above.
    registry.Add<VerticalLayoutGroup>("VerticalLayoutGroup")
        .Field("padding", &VerticalLayoutGroup::padding)
        .Field("childAlignment", &VerticalLayoutGroup::childAlignment)
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth);
    // Each axis has its own mode, for example PreferredSize vertically with Unconstrained
    // horizontally.
    registry.Add<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

} // namespace rb
