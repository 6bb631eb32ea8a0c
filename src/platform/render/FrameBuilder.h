// Turns the live components into a FrameData: culls by frustum and draw distance,
// groups renderers that share a mesh and an equal material into instanced
// batches, fits the sun's shadow box and picks the lights near the camera.
#pragma once

#include "platform/render/BatchIndex.h"
#include "platform/render/FrameData.h"
#include "platform/render/QualitySettings.h"

#include <utility>
#include <vector>

namespace zd {

class Camera;
class Light;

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
    /// The batches of one list being built, and which batch each visible item joined.
    struct Grouping {
        BatchIndex index;
        std::vector<std::pair<int, const Item*>> members; ///< in item order
        void clear() {
            index.clear();
            members.clear();
        }
    };

    void collectItems();
    void buildView(ViewData& view, const QualityLevel& q);
    void buildSun(const QualityLevel& q);
    void buildLights();
    void buildParticles();
    static DrawBatch& addToBatches(std::vector<DrawBatch>& batches, Grouping& grouping, const Item& item);
    /// Writes the grouped items' matrices into `instances` from `offset` and points the batches at them.
    void placeInstances(std::vector<DrawBatch>& batches, const Grouping& grouping, std::vector<mat4>& instances,
                        size_t offset);

    FrameData _frame;
    std::vector<Item> _items;
    Grouping _opaque, _transparent, _casters;
    // Scratch lists kept between frames.
    std::vector<Camera*> _cameras;
    std::vector<uint32_t> _cursor;
    std::vector<std::pair<float, Light*>> _nearLights;
    std::vector<size_t> _particleOrder;
    ParticleBatch _sortedParticles;
};

/// Number of draws an overlay takes: consecutive quads sharing texture and clip go together.
int overlayBatchCount(const QuadList& list);

} // namespace zd
