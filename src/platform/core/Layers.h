// Named physics/render layers (0..31). The names the game relies on are registered at start.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zd {

class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int Tree = 8;
    static constexpr int HotSpot = 9;
    static constexpr int Car = 10;
    static constexpr int Character = 11;
    static constexpr int DisplayCircle = 12;
    static constexpr int Vcx = 13;
    static constexpr int Terrain = 14;

    /// -1 for an unknown name.
    static int nameToLayer(std::string_view name);
    /// Empty for an unnamed layer.
    static std::string layerToName(int layer);
    static uint32_t getMask(std::initializer_list<std::string_view> names);
    static void setName(int layer, std::string name);
};

} // namespace zd
