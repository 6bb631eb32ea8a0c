// The engine's graphics quality level as the game selects it. The renderer plugs
// in a handler that applies a level; without one the level is only remembered.
#pragma once

#include <functional>

namespace ZantorGames {

class QualitySettings {
public:
    using Handler = std::function<void(int level)>;

    /// Selects a level (1..3) and passes it to the handler.
    static void setQualityLevel(int level);
    /// The level selected last; 0 before any.
    static int qualityLevel();
    /// The renderer's hook; an empty handler detaches it.
    static void setHandler(Handler handler);

private:
    static int& current();
    static Handler& handler();
};

} // namespace ZantorGames
