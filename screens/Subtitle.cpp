/*
 * Fills in a caption once in Awake, then refits its background every frame and, if it follows
 * another object, its visibility too. Show and Hide change only the local z, so a hidden caption
 * stays active and its Update keeps running, which lets it notice when the followed object becomes
 * active. Start hides captions that wait for that object or for level completion. The
 * level-completed subscription is held only between OnEnable and OnDisable.
 */
#include "screens/Subtitle.h"

#include "core/Game.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/vantrel/Vantrel.h"

#include <string>

namespace rb {

namespace {

// Languages whose glyphs have no styled faces.
bool NeedsNormalStyle(VantrelLanguage language) {
    switch (language) {
    case VantrelLanguage::Chinese:
    case VantrelLanguage::Japanese:
    case VantrelLanguage::Korean:
    case VantrelLanguage::Russian:
    case VantrelLanguage::ChineseSimplified:
    case VantrelLanguage::ChineseTraditional:
    case VantrelLanguage::Hindi:
        return true;
    default:
        return false;
    }
}

// The tables write a line break as the two characters '\' 'n'.
std::string WithLineBreaks(std::string text) {
    // Each pair shrinks to one character and the search resumes just after it: in a, backslash, n,
    // b the pair at index 1 becomes a newline and the next search starts at index 2.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

} // namespace

TextRenderer* Subtitle::Text() {
    // Searches the children in order and keeps the first text found. While the handle is empty
    // each call searches again, so callers must accept null.
    if (!_text) {
        for (int i = 0; i < GetObject().ChildCount() && !_text; ++i)
            _text = GetObject().GetChild(i)->GetComponentInChildren<TextRenderer>(true);
    }
    return _text.Get();
}

void Subtitle::Awake() {
    const VantrelLocalisation& strings = Vantrel::Instance().Localisation();
    const VantrelLanguage language = strings.CurrentLanguage();
    const std::string_view name = SubtitleKeyName(key);
    TextRenderer* text = Text();
    if (!Game::SupportedSubtitlesLanguage(language) || !text || key == SubtitleKey::none ||
        !strings.HasLocalizedMessage(name)) {
        GetObject().SetActive(false);
        return;
    }
    text->SetText(WithLineBreaks(strings.GetLocalizedString(name)));
    if (NeedsNormalStyle(language)) text->fontStyle = FontStyle::Normal;
    if (Object* words = substitute.Get()) words->SetActive(false);
}

void Subtitle::Start() {
    if (showOnComplete || showTransfom) Hide();
}

void Subtitle::Update() {
    if (!_bg) _bg = GetObject().GetComponent<SpriteRenderer>();
    if (SpriteRenderer* bg = _bg.Get()) {
        TextRenderer* text = Text();
        // An empty or missing text leaves the size at zero, so the padding alone never shows as a
        // bare box.
        _fillSize = {};
        if (text) {
            // The mesh is rebuilt before measuring, so that the size belongs to the current text.
            text->ForceMeshUpdate();
            if (text->Layout().CharacterCount() > 0)
                _fillSize = {text->RenderedWidth() + paddingX, text->RenderedHeight() + paddingY};
        }
        bg->size = _fillSize;
    }
    // Runs every frame, so with showTransfom set it overrides whatever the level-completed handler
    // or an outside Show or Hide did.
    if (showTransfom) {
        Object* shown = showTransfom.Get();
        if (shown && shown->IsActiveInHierarchy())
            Show();
        else
            Hide();
    }
}

void Subtitle::OnEnable() {
    levelCompleted = Game::LevelCompletedAnimationStarted.Subscribe([this](LevelInfo&) {
        // With both flags set the caption ends up hidden, because Hide runs last.
        if (showOnComplete) Show();
        if (hideOnComplete) Hide();
    });
}

void Subtitle::OnDisable() { levelCompleted.Reset(); }

void Subtitle::Show() { SetZ(visibleZ); }

void Subtitle::Hide() { SetZ(kHiddenZ); }

void Subtitle::SetZ(float z) {
    Vec3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({p.x, p.y, z});
}

} // namespace rb
