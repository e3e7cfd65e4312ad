#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

class Image;
class Text;

// A badge of the play-day calendar: day n's number until that day comes, then the done mark; the
// badge of the next day counts down to it.
class DayIcon : public Component {
public:
    Handle<Text> number;
    Handle<Image> done;
    Handle<Text> time; // "HH:MM:SS" until the next play day, on the next day's badge only

    void Init(int n);

    void Update() override;

private:
    // Shows the number or the done mark for the play day as it stands.
    void ShowDayState(int playDay) const;

    int _n = 0;
};

} // namespace rb
