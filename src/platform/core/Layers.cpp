/*
 * Keeps one shared table of 32 layer names, built on first use, and translates between names,
 * indices and bit masks. Lookups and renames go through the same table, so a name given by setName
 * is seen by later lookups and masks.
 */
#include "platform/core/Layers.h"

#include <array>

namespace zd {
namespace {
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a{};
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[Layers::UI] = "UI";
        a[Layers::Tree] = "Tree";
        a[Layers::HotSpot] = "HotSpot";
        a[Layers::Car] = "Car";
        a[Layers::Character] = "Character";
        a[Layers::DisplayCircle] = "DisplayCircle";
        a[Layers::Vcx] = "Vcx";
        a[Layers::Terrain] = "Terrain";
        return a;
    }();
    return n;
}
} // namespace

int Layers::nameToLayer(std::string_view name) {
    auto& n = names();
    // The lowest index wins when two layers share a name. Unnamed slots are skipped, so an empty
    // name gives -1 instead of the first free layer.
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string Layers::layerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return names()[layer];
}

uint32_t Layers::getMask(std::initializer_list<std::string_view> list) {
    uint32_t mask = 0;
    for (auto name : list) {
        int l = nameToLayer(name);
        // Unknown names add no bit. {"Water", "Car"} gives 1 << 4 | 1 << 10 = 0x410; the unsigned
        // 1 keeps layer 31 a valid shift.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

void Layers::setName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names()[layer] = std::move(name);
}

} // namespace zd
