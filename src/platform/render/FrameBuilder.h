// Turns the live components into a FrameData: culls by frustum and draw distance,
// groups renderers that share a mesh and an equal material into instanced
// batches, fits the sun's shadow box and picks the lights near the camera.
#pragma once

#include "platform/render/FrameData.h"
#include "platform/render/QualitySettings.h"

#include <unordered_map>

namespace zd {

class FrameBuilder {
public:
    static constexpr int kMaxLights = 8;

    /// Builds the frame for the current screen size and quality level.
    const FrameData& build();
    const FrameData& frame() const { return _frame; }
    /// Draw calls a GPU renderer would make for the last built frame.
    int plannedDrawCalls() const;

private:
    struct Item {
        const Mesh* mesh;
        const Material* material;
        mat4 model;
        vec3 center;
        float radius;
        bool castShadows;
    };
    struct Key {
        const Mesh* mesh;
        size_t materialHash;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<const void*>()(k.mesh) ^ (k.materialHash * 31); }
    };

    void collectItems(const QualityLevel& q);
    void buildView(ViewData& view, const QualityLevel& q);
    void buildSun(const QualityLevel& q);
    void buildLights();
    void buildParticles();
    static void addToBatches(std::vector<DrawBatch>& batches, std::unordered_map<Key, int, KeyHash>& index,
                             const Item& item);

    FrameData _frame;
    std::vector<Item> _items;
    std::unordered_map<Key, int, KeyHash> _opaqueIndex, _transparentIndex, _casterIndex;
};

/// Number of draws an overlay takes: consecutive quads sharing texture and clip go together.
int overlayBatchCount(const QuadList& list);

} // namespace zd
