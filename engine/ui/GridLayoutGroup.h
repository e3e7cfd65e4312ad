#pragma once

#include "engine/ui/LayoutGroup.h"

namespace rb {

// Lays children out in equal cells, filling rows (or columns) from the start corner.
// Flexible fits as many columns as the width allows; FixedColumnCount and FixedRowCount fix one
// count to constraintCount and grow the other.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void ArrangeChildren() override;
    Vec2 PreferredSize() const override;
    // Columns and rows for this many children.
    void GridSize(int childCount, int& columns, int& rows) const;
};

} // namespace rb
