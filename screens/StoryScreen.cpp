/*
 * Activates a story screen, optionally clears its timers and brings back its buttons, then runs
 * two listener lists in a fixed order. The reset comes before both lists, so a listener that
 * starts a timer or hides a button has the last word.
 */
#include "screens/StoryScreen.h"

#include "engine/scene/Object.h"
#include "screens/Button3D.h"
#include "screens/CircleProgress.h"

#include <algorithm>
#include <vector>

namespace rb {

namespace {

// The one parent every button shares, unless that is the screen itself.
Object* ButtonGroup(const Object& screen) {
    std::vector<Button3D*> buttons = screen.GetComponentsInChildren<Button3D>(true);
    if (buttons.empty()) return nullptr;
    Object* group = buttons.front()->GetObject().Parent();
    const bool shared = std::all_of(buttons.begin(), buttons.end(),
                                    [group](Button3D* b) { return b->GetObject().Parent() == group; });
    // Buttons spread over several parents give null, as does the screen as parent, and Show then
    // leaves their active state alone.
    return shared && group != &screen ? group : nullptr;
}

} // namespace

void StoryScreen::Show() {
    Object& screen = GetObject();
    screen.SetActive(true);
    if (AutoHideAndSHowButtons) {
        for (CircleProgress* timer : screen.GetComponentsInChildren<CircleProgress>(true)) {
            timer->Reset();
            timer->GetObject().SetActive(false);
        }
        if (Object* group = ButtonGroup(screen)) group->SetActive(true);
    }
    OnShow.Invoke();
    OnShow2.Invoke();
}

void StoryScreen::Hide() { GetObject().SetActive(false); }

} // namespace rb
