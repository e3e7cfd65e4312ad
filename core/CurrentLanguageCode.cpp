/*
 * Maps the localisation service's current language to a short label and writes it to the text
 * renderer on the same object. The renderer is looked up in Start, so UpdateCode does nothing
 * before then. Nothing here listens for language changes; a caller has to invoke UpdateCode.
 */
#include "core/CurrentLanguageCode.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/vantrel/Vantrel.h"

namespace rb {

void CurrentLanguageCode::Start() { _txt = GetObject().GetComponent<TextRenderer>(); }

void CurrentLanguageCode::UpdateCode() {
    TextRenderer* text = _txt.Get();
    if (!text) return;
    // Languages without a case below keep this default.
    const char* code = "EN";
    // These are the label's own codes, not ISO 639 ones: Chinese is CH, German GE and Spanish SP.
    switch (Vantrel::Instance().Localisation().CurrentLanguage()) {
    case VantrelLanguage::Arabic:
        code = "AR";
        break;
    case VantrelLanguage::Chinese:
        code = "CH";
        break;
    case VantrelLanguage::French:
        code = "FR";
        break;
    case VantrelLanguage::German:
        code = "GE";
        break;
    case VantrelLanguage::Italian:
        code = "IT";
        break;
    case VantrelLanguage::Japanese:
        code = "JA";
        break;
    case VantrelLanguage::Korean:
        code = "KO";
        break;
    case VantrelLanguage::Portuguese:
        code = "PT";
        break;
    case VantrelLanguage::Russian:
        code = "RU";
        break;
    case VantrelLanguage::Spanish:
        code = "SP";
        break;
    case VantrelLanguage::Hindi:
        code = "HI";
        break;
    default:
        break;
    }
    text->SetText(std::string_view(code));
    text->ForceMeshUpdate();
    text->SetEnabled(false);
    text->SetEnabled(true);
}

} // namespace rb
