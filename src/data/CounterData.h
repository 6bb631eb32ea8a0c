// The pictures and sounds of the three-two-one count-downs, one pair per second,
// by resource path.
#pragma once

#include "data/SingletonDataAsset.h"

#include <string>
#include <vector>

namespace ZantorGames {

class CounterData : public SingletonDataAsset<CounterData> {
public:
    static constexpr const char* assetName = "CounterData";
    static constexpr int stepCount = 4;

    /// Resource paths of the pictures, one per step.
    std::vector<std::string> numSprites;
    /// Resource paths of the audio clips, one per step.
    std::vector<std::string> sounds;
};

} // namespace ZantorGames
