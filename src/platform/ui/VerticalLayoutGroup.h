// Stacks the active children of a container from the top, with padding and
// spacing, stretching them to its width; it can grow the container to fit them
// (the content of a scroll list). Applied whenever the canvas lays out.
#pragma once

#include "platform/core/Component.h"

namespace zd {

class VerticalLayoutGroup : public Component {
public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0; ///< canvas units
    float spacing = 0;           ///< between children, canvas units
    bool stretchWidth = true;    ///< children take the container's width minus the padding
    bool fitHeight = false;      ///< the container's height becomes the stack's

    /// Places the children now.
    void arrange();
};

} // namespace zd
