/*
 * Lays roads into the height grid and builds meshes that lie on them. build() turns a road's
 * control points into evenly spaced samples, smooths their heights, bends them to meet earlier
 * roads, and records per grid cell the distance to the road edge and the wanted height. The ground
 * is reshaped once all roads are recorded, so every road starts from natural heights.
 * edgeDistance(), stripEnd() and stripMesh() then read the stored cells and samples, so build()
 * comes first, and strips need the grid it has changed.
 */
#include "content/worlds/RoadNetwork.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZantorGames {

using zd::vec2;
using zd::vec3;

namespace {

constexpr float kStep = 2.0f; ///< metres between road samples
// Marks a cell that no road reaches.
constexpr float kFar = 1e6f;
constexpr float kLevelBeyond = 3.0f; ///< metres past the edge kept level with the road, so no ground shows on it
constexpr float kMeetBlend = 60.0f;  ///< metres over which a road bends its height to meet a road it crosses

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the direction at those ends.
vec2 catmullRom(vec2 p0, vec2 p1, vec2 p2, vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

/// Points every kStep metres along the smooth curve.
std::vector<vec2> curve(const RoadDesc& r) {
    // Needs at least one control point.
    const auto& P = r.points;
    const int n = int(P.size());
    // A closed road of five points wraps -1 to 4 and 5 to 0; an open one repeats its end points.
    auto pt = [&](int i) {
        if (r.closed) return P[size_t(((i % n) + n) % n)];
        return P[size_t(std::clamp(i, 0, n - 1))];
    };
    std::vector<vec2> dense;
    const int spans = r.closed ? n : n - 1;
    for (int s = 0; s < spans; ++s)
        for (int k = 0; k < 32; ++k) dense.push_back(catmullRom(pt(s - 1), pt(s), pt(s + 1), pt(s + 2), float(k) / 32));
    // The steps in a span stop at 31/32, so the final point has to be added.
    dense.push_back(r.closed ? P.front() : P.back());
    // Even spacing by arc length, so strips and flattening have no gaps.
    std::vector<vec2> out{dense.front()};
    // Distance walked since the last point put out. With 1.5 carried and a 3 m piece, points fall
    // after 0.5 m and 2.5 m, and 0.5 m is carried on.
    float carried = 0;
    for (size_t i = 1; i < dense.size(); ++i) {
        vec2 a = dense[i - 1];
        const vec2 b = dense[i];
        float len = glm::length(b - a);
        while (carried + len >= kStep) {
            const float t = (kStep - carried) / len;
            a = a + (b - a) * t;
            out.push_back(a);
            len = glm::length(b - a);
            carried = 0;
        }
        carried += len;
    }
    // Keeps the true end of an open road, so its last gap may be shorter than kStep.
    if (!r.closed && glm::length(out.back() - P.back()) > 0.1f) out.push_back(P.back());
    return out;
}

/// Box filter of the heights over `window` metres, three passes (close to a Gaussian).
void smooth(std::vector<float>& h, float window, bool closed) {
    const int n = int(h.size());
    // Samples on either side: a 40 m window gives 10, so 21 are averaged.
    const int k = std::max(1, int(window / kStep / 2));
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<float> out(h.size());
        for (int i = 0; i < n; ++i) {
            float sum = 0;
            int count = 0;
            for (int d = -k; d <= k; ++d) {
                int j = i + d;
                // A closed road wraps round. An open one averages just the samples that exist, so
                // its ends are not dragged towards zero.
                if (closed) j = ((j % n) + n) % n;
                else if (j < 0 || j >= n) continue;
                sum += h[size_t(j)];
                ++count;
            }
            out[size_t(i)] = sum / float(count);
        }
        h = std::move(out);
    }
}

void limitGrade(std::vector<float>& h, float grade) {
    const float rise = grade * kStep;
    // The first height stays and later ones are pulled to within one step's rise. A grade of 0.08
    // allows 0.16 m, so 0, 1, 1 becomes 0, 0.16, 0.32.
    for (size_t i = 1; i < h.size(); ++i) h[i] = std::clamp(h[i], h[i - 1] - rise, h[i - 1] + rise);
    for (size_t i = h.size() - 1; i-- > 0;) h[i] = std::clamp(h[i], h[i + 1] - rise, h[i + 1] + rise);
}

float smooth01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

} // namespace

void RoadNetwork::build(const std::vector<RoadDesc>& roads, HeightGrid& grid) {
    _roads = roads;
    _n = grid.samples();
    _cell = grid.cell();
    _origin = grid.origin();
    // Distance from the road's edge per cell, negative on the road itself.
    _edge.assign(size_t(_n) * size_t(_n), kFar);
    std::vector<float> target(_edge.size(), 0), bestCentre(_edge.size(), kFar);
    std::vector<float> shoulder(_edge.size(), 0);
    _samples.clear();
    // List order matters: a later road adapts to the ones before it, not the other way round.
    for (const auto& road : roads) {
        std::vector<vec2> pts = curve(road);
        std::vector<float> h(pts.size());
        for (size_t i = 0; i < pts.size(); ++i) h[i] = grid.sample(pts[i].x, pts[i].y);
        smooth(h, road.smoothing, road.closed);
        limitGrade(h, road.maxGrade);
        // Comes after smoothing and grading, which would pull the meeting points off again, and
        // before this road is written to the cells, so it sees earlier roads alone.
        meetEarlierRoads(pts, h, target);
        std::vector<RoadSample> samples(pts.size());
        for (size_t i = 0; i < pts.size(); ++i) {
            // The direction runs from the sample before to the one after; an open end uses itself
            // for the missing side. Coinciding points fall back to (0, 1).
            const vec2 a = pts[i > 0 ? i - 1 : (road.closed ? pts.size() - 1 : 0)];
            const vec2 b = pts[i + 1 < pts.size() ? i + 1 : (road.closed ? 0 : i)];
            vec2 t = b - a;
            samples[i] = {pts[i], glm::length(t) > 1e-4f ? glm::normalize(t) : vec2(0, 1), h[i]};
        }
        // Splat every segment into the cells it reaches; the nearest road wins a cell.
        const float half = road.width * 0.5f;
        const float reach = half + road.shoulder;
        const size_t segs = road.closed ? samples.size() : samples.size() - 1;
        for (size_t s = 0; s < segs; ++s) {
            const RoadSample& A = samples[s];
            const RoadSample& B = samples[(s + 1) % samples.size()];
            const vec2 lo = glm::min(A.at, B.at) - reach, hi = glm::max(A.at, B.at) + reach;
            const int i0 = std::max(0, int((lo.x - _origin.x) / _cell)), i1 = std::min(_n - 1, int((hi.x - _origin.x) / _cell) + 1);
            const int j0 = std::max(0, int((lo.y - _origin.y) / _cell)), j1 = std::min(_n - 1, int((hi.y - _origin.y) / _cell) + 1);
            const vec2 ab = B.at - A.at;
            const float len2 = std::max(1e-6f, glm::dot(ab, ab));
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) {
                    const vec2 p = grid.worldOf(i, j);
                    // The nearest point on the segment, held between its ends. The floor on len2
                    // avoids dividing by zero when both samples coincide.
                    const float t = std::clamp(glm::dot(p - A.at, ab) / len2, 0.0f, 1.0f);
                    const float d = glm::length(p - (A.at + ab * t));
                    if (d > reach) continue;
                    const size_t c = size_t(j) * size_t(_n) + size_t(i);
                    _edge[c] = std::min(_edge[c], d - half);
                    if (d < bestCentre[c] - half) {
                        bestCentre[c] = d;
                        target[c] = A.height + (B.height - A.height) * t;
                        shoulder[c] = road.shoulder;
                    }
                }
        }
        _samples.push_back(std::move(samples));
    }
    // Cut and fill: level across the road and its shoulders, then blend back to nature.
    for (int j = 0; j < _n; ++j)
        for (int i = 0; i < _n; ++i) {
            const size_t c = size_t(j) * size_t(_n) + size_t(i);
            if (_edge[c] >= kFar * 0.5f) continue;
            // With an 8 m shoulder the weight is 1 up to 3 m from the edge, 0.5 at 5.5 m and 0 at
            // 8 m. The 0.1 keeps the division valid for shoulders of 3 m or less.
            const float w = 1 - smooth01((_edge[c] - kLevelBeyond) / std::max(0.1f, shoulder[c] - kLevelBeyond));
            float& h = grid.at(i, j);
            h += (target[c] - h) * w;
        }
}

// Works in two passes: first it pins the samples lying on an earlier road, then it spreads their
// height change to the neighbours. `surface` holds the wanted height per cell and is read just
// where _edge shows a road.
void RoadNetwork::meetEarlierRoads(const std::vector<vec2>& pts, std::vector<float>& h,
                                   const std::vector<float>& surface) const {
    // Where this road runs over one laid before, it takes that road's height there, and bends
    // towards it gently on either side, so crossings and junctions have no step.
    const int n = int(pts.size());
    std::vector<float> delta(h.size(), 0);
    std::vector<bool> pinned(h.size(), false);
    bool any = false;
    for (int i = 0; i < n; ++i) {
        const vec2 p = pts[size_t(i)];
        const int gi = std::clamp(int(std::round((p.x - _origin.x) / _cell)), 0, _n - 1);
        const int gj = std::clamp(int(std::round((p.y - _origin.y) / _cell)), 0, _n - 1);
        const size_t c = size_t(gj) * size_t(_n) + size_t(gi);
        // The level strip beyond the edge counts as road too, so the roads already agree before
        // their edges touch.
        if (_edge[c] > kLevelBeyond) continue;
        pinned[size_t(i)] = any = true;
        // Signed change: a road at 12 m over a surface at 10 m gets -2.
        delta[size_t(i)] = surface[c] - h[size_t(i)];
    }
    if (!any) return;
    const int reach = int(kMeetBlend / kStep);
    std::vector<float> offset(h.size(), 0), weight(h.size(), 0);
    for (int i = 0; i < n; ++i) {
        if (!pinned[size_t(i)]) continue;
        for (int d = -reach; d <= reach; ++d) {
            const int j = i + d;
            if (j < 0 || j >= n) continue;
            // Fades over 30 samples: 15 away, which is 30 m, the weight is 0.5, so a change of -2
            // becomes -1.
            const float w = smooth01(1.0f - float(std::abs(d)) / float(reach));
            // The nearest pinned sample decides. Adding them up would overshoot, as a crossing
            // pins several samples in a row.
            if (w > weight[size_t(j)]) weight[size_t(j)] = w, offset[size_t(j)] = delta[size_t(i)];
        }
    }
    for (int i = 0; i < n; ++i) h[size_t(i)] += pinned[size_t(i)] ? delta[size_t(i)] : offset[size_t(i)] * weight[size_t(i)];
}

// Errs on the low side: with 2 m cells a stored 5 comes back as 3.58. Beyond a road's shoulder the
// result is merely huge, not a measured distance. Points off the grid use its border cell.
float RoadNetwork::edgeDistance(float x, float z) const {
    if (_edge.empty()) return kFar;
    const int i = std::clamp(int(std::round((x - _origin.x) / _cell)), 0, _n - 1);
    const int j = std::clamp(int(std::round((z - _origin.y) / _cell)), 0, _n - 1);
    // Grid resolution: the nearest sample can be up to half a diagonal from (x, z).
    return _edge[size_t(j) * size_t(_n) + size_t(i)] - _cell * 0.71f;
}

// The largest useful `last` for stripMesh(). With 100 samples an open road gives 99; a closed one
// gives 100, which wraps to sample 0 and closes the loop.
size_t RoadNetwork::stripEnd(int road) const {
    return _samples[size_t(road)].size() - (_roads[size_t(road)].closed ? 0 : 1);
}

// Builds a ribbon over samples `first` to `last`, both included, as rows of vertices joined to the
// row before. `lift` raises it off the ground so the two surfaces do not flicker.
zd::MeshPtr RoadNetwork::stripMesh(int road, const HeightGrid& grid, float width, float lift, size_t first,
                                   size_t last, float dash) const {
    auto mesh = std::make_shared<zd::Mesh>();
    const auto& S = _samples[size_t(road)];
    // A vertex every two metres or so across, so the strip follows the ground under it.
    const int across = std::max(3, int(std::ceil(width / 2.0f)) + 1);
    // Metres from the road's start rather than the strip's, so dashes and texture line up between
    // strips built separately.
    float run = float(first) * kStep;
    int previousRow = -1;
    for (size_t k = first; k <= last; ++k) {
        const RoadSample& s = S[k % S.size()];
        if (k > first) run += kStep;
        // A dash of 6 draws the samples at 0, 2 and 4 m and skips 6, 8 and 10. It must be longer
        // than kStep, since one row alone makes no triangles.
        const bool on = dash <= 0 || std::fmod(run, dash * 2) < dash;
        if (!on) {
            // Forgetting the row leaves a gap instead of bridging to the next dash.
            previousRow = -1;
            continue;
        }
        const vec2 side(s.tangent.y, -s.tangent.x); // right of travel
        const int row = int(mesh->positions.size());
        for (int a = 0; a < across; ++a) {
            const float u = float(a) / float(across - 1);
            const vec2 p = s.at + side * ((u - 0.5f) * width);
            mesh->positions.push_back(vec3(p.x, grid.sample(p.x, p.y) + lift, p.y));
            mesh->normals.push_back(grid.normal(p.x, p.y));
            // Dividing by the width keeps the texture square. On a closed road the repeated first
            // sample gets new vertices, so v runs on instead of jumping back to 0.
            mesh->uvs.push_back(zd::vec2(u, run / width));
        }
        if (previousRow >= 0)
            for (int a = 0; a + 1 < across; ++a) {
                const uint32_t p0 = uint32_t(previousRow + a), p1 = p0 + 1;
                const uint32_t c0 = uint32_t(row + a), c1 = c0 + 1;
                // Counter-clockwise seen from above, so the face points up.
                mesh->indices.insert(mesh->indices.end(), {p0, c0, p1, p1, c0, c1});
            }
        previousRow = row;
    }
    mesh->markChanged();
    return mesh;
}

} // namespace ZantorGames
