/*
 * Start hides the mark and Found shows it; without a child, both do nothing.
 */
#include "blocks/HiddenOnPicture.h"

#include "engine/scene/Object.h"

namespace rb {

void HiddenOnPicture::Start() {
    if (GetObject().ChildCount() == 0) return;
    _doneCheckbox = GetObject().GetChild(0);
    _doneCheckbox->SetActive(false);
}

void HiddenOnPicture::Found() {
    if (Object* mark = _doneCheckbox.Get()) mark->SetActive(true);
}

} // namespace rb
