/*
 * Drives a letter-by-letter reveal from a measured value. SetValue turns the value into a share of
 * the reference area and then into a target letter count; Update walks the shown count up to that
 * target. FixedUpdate sets the full value once the tracked pieces are gone. Start has to come
 * first, since it captures the text and measures the area.
 */
#include "geometry/TextWithSliceProgress.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/slicing/SpriteSlicer.h"
#include "engine/time/Time.h"
#include "geometry/SlicedWord.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {
constexpr float kLetterSeconds = 0.1f;
constexpr float kFullShare = 0.99f;         // a share this close counts as the whole text
constexpr float kRevealAfterSeconds = 0.1f; // with no piece in play
} // namespace

void TextWithSliceProgress::Start() {
    if (SlicedWord* word = slicer.Get()) {
        const Object& o = word->GetObject();
        const std::vector<Polygon2D> polygons = SpriteSlicer::ColliderPolygons(o);
        if (!polygons.empty())
            _100percentValue =
                static_cast<float>(SpriteSlicer::ToWorld(polygons[0], o.GetTransform()).Area());
        AddSlice(word);
    }
    slicer.Reset();
    if (TextRenderer* text = GetObject().GetComponent<TextRenderer>()) {
        _text = text;
        _fullText = std::u16string(text->Text());
        // Counting the whole text as shown makes SetValue(0) see a drop to zero letters, which
        // blanks the renderer.
        _shown = _fullText.size();
    }
    SetValue(0);
}

void TextWithSliceProgress::SetValue(float value) {
    _currentValue = value;
    float share = _100percentValue > 0 ? std::clamp(value / _100percentValue, 0.0f, 1.0f) : 0.0f;
    if (share >= kFullShare) share = 1;
    ProgressPercent = static_cast<int>(std::nearbyint(share * 100));
    // nearbyint rounds halves to even by default: a quarter of 10 letters is 2.5 and gives 2. Any
    // share above zero shows at least one letter.
    size_t n = static_cast<size_t>(std::nearbyint(share * static_cast<float>(_fullText.size())));
    if (share > 0) n = std::max<size_t>(n, 1);
    _targetLetters = std::min(n, _fullText.size());
    // Shrinking happens at once; growing shows one letter now and leaves the rest to Update.
    if (_targetLetters < _shown) {
        ShowLetters(_targetLetters);
    } else if (_targetLetters > _shown) {
        ShowLetters(_shown + 1);
        _nextLetterIn = kLetterSeconds;
    }
}

void TextWithSliceProgress::Set100PercentValue(float value) {
    _100percentValue = value;
    SetValue(_currentValue);
}

void TextWithSliceProgress::ShowLetters(size_t count) {
    _shown = count;
    if (TextRenderer* text = _text.Get()) text->SetText(std::u16string_view(_fullText).substr(0, count));
    // Rounding can reach the last letter early: a share of 0.96 over 10 letters targets all 10, so
    // the percentage goes from 96 to 100 here. An empty text never raises Complete.
    if (count == _fullText.size() && count > 0) {
        ProgressPercent = 100;
        Complete.Raise(*this);
    }
}

void TextWithSliceProgress::Update() {
    if (_shown >= _targetLetters) return;
    _nextLetterIn -= Time::DeltaTime();
    // A long frame catches up and keeps the remainder: with 0.1 s left, a 0.25 s frame shows two
    // letters and leaves 0.05 s.
    while (_nextLetterIn <= 0 && _shown < _targetLetters) {
        ShowLetters(_shown + 1);
        _nextLetterIn += kLetterSeconds;
    }
}

bool TextWithSliceProgress::HasPieceInPlay() const {
    return std::any_of(AllSlicesOfWord.begin(), AllSlicesOfWord.end(), [](const Handle<SlicedWord>& h) {
        const SlicedWord* word = h.Get();
        return word && !word->IsBeingDestroyed();
    });
}

void TextWithSliceProgress::FixedUpdate() {
    // Any live piece restarts the wait, so the gap must be unbroken.
    if (ProgressPercent >= 100 || HasPieceInPlay()) {
        timeWithNoSlices = 0;
        return;
    }
    timeWithNoSlices += Time::FixedDeltaTime();
    if (timeWithNoSlices > kRevealAfterSeconds) SetValue(_100percentValue);
}

void TextWithSliceProgress::AddSlice(SlicedWord* slice) {
    const Handle<SlicedWord> key(slice);
    if (slice && std::find(AllSlicesOfWord.begin(), AllSlicesOfWord.end(), key) == AllSlicesOfWord.end())
        AllSlicesOfWord.push_back(key);
}

void TextWithSliceProgress::RemoveSlice(SlicedWord* slice) {
    const Handle<SlicedWord> key(slice);
    // Handles whose word no longer exists are dropped in the same sweep.
    std::erase_if(AllSlicesOfWord, [&](const Handle<SlicedWord>& h) { return h == key || !h.Get(); });
}

} // namespace rb
