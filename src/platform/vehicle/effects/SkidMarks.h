// The scene's skid marks: one mesh of dark strips laid on the ground behind sliding
// tyres. Segments go into a fixed ring, so the oldest marks give way to new ones and
// laying a mark never allocates; the quality level sets how long the trail is.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace zd {

class SkidMarks : public Component {
public:
    static constexpr int kCapacity = 1500; ///< segments at full quality
    static constexpr float kWidth = 0.24f; ///< m

    /// The scene's skid marks, made on first use.
    static SkidMarks& instance();
    /// A strip from `from` to `to` on ground with this normal; `strength` 0..1 sets how dark.
    void add(vec3 from, vec3 to, vec3 normal, float strength);
    /// Segments the trail keeps at the current quality level.
    int length() const;
    int count() const { return _count; }
    const MeshPtr& mesh() const { return _mesh; }

    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;

private:
    MeshPtr _mesh;
    int _next = 0;
    int _count = 0;
    bool _dirty = false;
    float _sinceUpload = 0;
};

} // namespace zd
