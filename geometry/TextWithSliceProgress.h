#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace rb {

class SlicedWord;
class TextRenderer;

// Reveals a text letter by letter (0.1 s apart) in proportion to a value measured against the
// word's starting area; the whole text shows once no piece of the word has been in play for 0.1 s.
class TextWithSliceProgress : public Component {
public:
    Event<TextWithSliceProgress&> Complete;
    Handle<SlicedWord> slicer; // measured at start, then cleared
    int ProgressPercent = 0;
    float timeWithNoSlices = 0;
    std::vector<Handle<SlicedWord>> AllSlicesOfWord;

    // A new value replaces the reveal under way: the text heads for the newest target only.
    void SetValue(float value);
    void AddValue(float value) { SetValue(_currentValue + value); }
    void Set100PercentValue(float value);
    void AddSlice(SlicedWord* slice);
    void RemoveSlice(SlicedWord* slice);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    friend void RegisterGeometryComponents();
    void ShowLetters(size_t count);
    bool HasPieceInPlay() const;

    std::u16string _fullText;
    Handle<TextRenderer> _text;
    float _100percentValue = 1;
    float _currentValue = 0;
    size_t _shown = 0;
    size_t _targetLetters = 0;
    float _nextLetterIn = 0;
};

} // namespace rb
