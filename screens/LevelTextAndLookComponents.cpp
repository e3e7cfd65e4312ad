#include "screens/LevelTextAndLookComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/Doodle.h"
#include "screens/FinalQuote.h"
#include "screens/HiddenWithDots.h"
#include "screens/SpriteWithMask.h"
#include "screens/SpriteWithProgress.h"
#include "screens/TextWithBackground.h"
#include "screens/TextWithMask.h"

namespace rb {

void RegisterLevelTextAndLookComponents() {
    ComponentRegistry& r = ComponentRegistry::Instance();

    r.Add<FinalQuote>("FinalQuote").Method("Hide", &FinalQuote::Hide);
    r.Add<TextWithBackground>("TextWithBackground")
        .Field("padding", &TextWithBackground::padding)
        .Method("AddWord", &TextWithBackground::AddWord)
        .Method("RemoveFromEnd", &TextWithBackground::RemoveFromEnd)
        .Method("Reset", &TextWithBackground::Reset);
    r.Add<HiddenWithDots>("HiddenWithDots").Method("ShowNextLetter", &HiddenWithDots::ShowNextLetter);

    r.Add<SpriteWithMask>("SpriteWithMask")
        .Field("CancelMaskOnComplete", &SpriteWithMask::CancelMaskOnComplete)
        .Method("CancelMask", &SpriteWithMask::CancelMask)
        .Method("SetMaxMaskValue", &SpriteWithMask::SetMaxMaskValue);
    r.Add<TextWithMask>("TextWithMask").Method("CancelMask", &TextWithMask::CancelMask);
    r.Add<SpriteWithProgress>("SpriteWithProgress")
        .Field("progress", &SpriteWithProgress::progress)
        .Field("inverseProgress", &SpriteWithProgress::inverseProgress);
    r.Add<Doodle>("Doodle")
        .Field("NoiseScale", &Doodle::NoiseScale)
        .Field("NoiseSnap", &Doodle::NoiseSnap)
        .Field("color", &Doodle::color)
        .Field("StopOnComplete", &Doodle::StopOnComplete);
}

} // namespace rb
