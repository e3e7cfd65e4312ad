/*
 * Chooses in Awake alone whether this language variant stays active, so nothing here reacts to a
 * later language change.
 */
#include "core/LocalizedLevel.h"

#include "core/Game.h"
#include "engine/scene/Object.h"
#include "engine/vantrel/Vantrel.h"

namespace rb {

void LocalizedLevel::Awake() {
    VantrelLanguage lang = Vantrel::Instance().Localisation().CurrentLanguage();
    // Folded before both checks below, so they see one Chinese value.
    if (lang == VantrelLanguage::ChineseSimplified || lang == VantrelLanguage::ChineseTraditional)
        lang = VantrelLanguage::Chinese;
    bool keep = Game::SupportedLanguage(lang) ? language == lang : language == VantrelLanguage::English;
    GetObject().SetActive(keep);
}

} // namespace rb
