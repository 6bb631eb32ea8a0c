// The 44 disks and 6 tyres of the wheel catalogue, each generated from a small
// parameter set. Parts are modelled with the axle along X and the outer face
// towards +X, sized for a 0.27 m tyre at scale 1 (the wheel root scales them).
#pragma once

#include "platform/render/Mesh.h"

namespace zd::content {

enum class DiskStyle { Spokes = 0, Split = 1, Mesh = 2, Turbine = 3, Solid = 4 };

struct DiskParams {
    DiskStyle style = DiskStyle::Spokes;
    int spokes = 5;
    float spokeWidth = 0.03f; ///< m at the rim
    float twist = 0;          ///< degrees the spokes lean round the hub
    float dishDepth = 0.03f;  ///< how far the hub sits in from the rim lip (m)
    bool chromeLip = false;
};

struct TyreParams {
    float width = 0.18f;    ///< m
    float shoulder = 0.02f; ///< rounding of the tread edge (m)
    float treadDepth = 0.008f;
    int blocks = 32;        ///< tread blocks round the tyre per row (0: slick)
    int rows = 2;
    float chevron = 0;      ///< degrees the blocks are angled
};

constexpr float kTyreRadius = 0.27f;
constexpr float kRimRadius = 0.19f;

DiskParams diskParams(int index);
TyreParams tyreParams(int index);
MeshPtr buildDiskMesh(const DiskParams& p);
MeshPtr buildTyreMesh(const TyreParams& p);
/// The disk inside the brake caliper (radius 0.2 at scale 1).
MeshPtr buildBrakeDiscMesh();
MeshPtr buildCaliperMesh();

} // namespace zd::content
