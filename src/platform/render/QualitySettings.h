// The three graphics quality levels (1 Low, 2 Medium, 3 High) and what each one
// costs: shadow map size, render scale, draw distance, particle budget and skid-mark length.
#pragma once

namespace zd {

struct QualityLevel {
    int shadowResolution; ///< pixels per side of the sun's shadow map; 0 = no shadows
    float renderScale;    ///< 3-D scene resolution relative to the window
    float drawDistance;   ///< metres beyond which objects are not drawn
    float particleScale;  ///< fraction of each system's particles emitted
    float skidMarkScale;  ///< fraction of the skid-mark trail kept
};

class QualitySettings {
public:
    /// Clamped to 1..3; takes effect on the next frame.
    static void setLevel(int level);
    static int level();
    static const QualityLevel& settings();
    static const QualityLevel& settingsFor(int level);
};

} // namespace zd
