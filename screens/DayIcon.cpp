/*
 * Redraws one calendar badge from the stored play day, once in Init and again on each Update. With
 * play day 3, badges 1 to 3 show the done mark, badge 4 its number and the countdown, and badge 5
 * its number alone.
 */
#include "screens/DayIcon.h"

#include "core/UserProgress.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace rb {

void DayIcon::Init(int n) {
    _n = n;
    if (Text* label = number.Get()) label->SetText(std::to_string(n));
    ShowDayState(UserProgress::Instance().PlayDay());
    // Starts blank; Update fills it in when this is the next day's badge.
    if (Text* countdown = time.Get()) countdown->SetText({});
}

void DayIcon::Update() {
    const UserProgress& store = UserProgress::Instance();
    const int playDay = store.PlayDay();
    ShowDayState(playDay);
    if (Text* countdown = time.Get())
        countdown->SetText(_n == playDay + 1 ? store.GetTimeBeforeNextPlayDay() : std::string{});
}

void DayIcon::ShowDayState(int playDay) const {
    if (Text* label = number.Get()) label->GetObject().SetActive(playDay < _n);
    if (Image* mark = done.Get()) mark->GetObject().SetActive(playDay >= _n);
}

} // namespace rb
