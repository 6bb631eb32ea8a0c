// A plain coloured bar drawn turned by its object's angle (its parents' included) about the view
// axis: the display's rev needle (the UI rectangles themselves never turn).
#pragma once

#include "platform/ui/Graphic.h"

namespace ZantorGames {

class NeedleGraphic : public zd::Graphic {
public:
    void populate(zd::QuadList& out, float canvasScale) override;
};

} // namespace ZantorGames
