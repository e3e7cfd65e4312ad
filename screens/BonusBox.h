#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "screens/BonusType.h"

namespace rb {

class Image;
class Text;

// One box of the daily bonus screen: a bonus already collected, the one offered now (pulsing), or a
// later one captioned with its day.
class BonusBox : public Component {
public:
    Handle<Image> box;
    Handle<Text> dayTxt;   // "{0}\n{1}": the localised "ui_day_number" and the day
    Handle<Text> countTxt; // "+{0}"
    Handle<Image> noxelIcon;
    Handle<Image> hintIcon;
    Handle<Image> countBg;
    Color currentColor = Color::White();
    BonusType type = BonusType::NoxelPoints;
    int count = 1;

    void HideAll();
    void InitAsFutureBonus(int dayCount);
    void InitAsPreviousBonus();
    void InitAsCurrentBonus();
    bool IsPulsing() const;
};

} // namespace rb
