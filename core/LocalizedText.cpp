/*
 * Shows the SDK's translation of the object's name on its text components. Apply does the work
 * when the object wakes and caches the language it ran for; Update compares that cache with the
 * current language and calls Apply again on a difference. Without a supported language and a
 * string for the name, the existing text stays.
 */
#include "core/LocalizedText.h"

#include "core/Game.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "engine/vantrel/Vantrel.h"

namespace rb {

namespace {
std::string WithLineBreaks(std::string text) {
    for (size_t at = 0; (at = text.find("\\n", at)) != std::string::npos;)
        text.replace(at, 2, "\n");
    return text;
}

// The fonts of these scripts have no bold or italic faces.
bool DrawsInNormalStyle(VantrelLanguage language) {
    switch (language) {
    case VantrelLanguage::Chinese:
    case VantrelLanguage::Japanese:
    case VantrelLanguage::Korean:
    case VantrelLanguage::Russian:
    case VantrelLanguage::ChineseSimplified:
    case VantrelLanguage::ChineseTraditional:
        return true;
    default:
        return false;
    }
}
} // namespace

void LocalizedText::Update() {
    if (Vantrel::Instance().Localisation().CurrentLanguage() != _language) Apply();
}

void LocalizedText::Apply() {
    const VantrelLocalisation& strings = Vantrel::Instance().Localisation();
    // Recorded before the early return, or a language without a string would make Update call
    // Apply every frame.
    _language = strings.CurrentLanguage();
    const std::string& key = GetObject().Name();
    if (!Game::SupportedLanguage(_language) || !strings.HasLocalizedMessage(key)) return;
    std::string text = WithLineBreaks(strings.GetLocalizedString(key));
    if (auto* renderer = GetObject().GetComponent<TextRenderer>()) {
        renderer->SetText(text);
        if (DrawsInNormalStyle(_language)) renderer->fontStyle = FontStyle::Normal;
    }
    if (auto* uiText = GetObject().GetComponent<Text>()) uiText->SetText(text);
}

} // namespace rb
