#include "BareVehicles.h"

#include "BenchTerrain.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace zd::bench {

struct BareVehicles::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<float> heights = BenchTerrain::heights();
    std::unique_ptr<btHeightfieldTerrainShape> terrainShape;
    std::unique_ptr<btRigidBody> terrain;
    btBoxShape chassisBox{btVector3(0.9f, 0.35f, 2.2f)};
    btCompoundShape chassis;
    btDefaultVehicleRaycaster raycaster{&world};
    struct Car {
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btRaycastVehicle> vehicle;
        btVector3 goal;
        btVector3 home;
    };
    std::vector<Car> cars;
    btRaycastVehicle::btVehicleTuning tuning;
    int steps = 0;
    unsigned seed = 12345;

    float random01() {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    }
    // Like the AI's wander: a point up to 80 m from where the car started.
    btVector3 newGoal(const btVector3& home) {
        float a = random01() * 6.2831853f, r = 24 + random01() * 56;
        return home + btVector3(std::sin(a) * r, 0, std::cos(a) * r);
    }
};

BareVehicles::BareVehicles(int n) : _impl(std::make_unique<Impl>()) {
    Impl& m = *_impl;
    m.world.setGravity(btVector3(0, -9.81f, 0));
    auto [lo, hi] = std::minmax_element(m.heights.begin(), m.heights.end());
    const int size = BenchTerrain::kSize;
    const float cell = BenchTerrain::kCell;
    m.terrainShape = std::make_unique<btHeightfieldTerrainShape>(size, size, m.heights.data(), *lo, *hi, 1, false);
    m.terrainShape->setLocalScaling(btVector3(cell, 1, cell));
    btTransform t;
    t.setIdentity();
    float mid = (size - 1) * cell * 0.5f;
    t.setOrigin(btVector3(BenchTerrain::kOrigin + mid, (*lo + *hi) * 0.5f, BenchTerrain::kOrigin + mid));
    m.terrain = std::make_unique<btRigidBody>(0.0f, nullptr, m.terrainShape.get());
    m.terrain->setWorldTransform(t);
    m.world.addRigidBody(m.terrain.get());

    btTransform lift;
    lift.setIdentity();
    lift.setOrigin(btVector3(0, 0.25f, 0));
    m.chassis.addChildShape(lift, &m.chassisBox);
    btVector3 inertia;
    m.chassis.calculateLocalInertia(1800, inertia);
    m.tuning.m_suspensionStiffness = 20;
    m.tuning.m_suspensionDamping = 2.3f;
    m.tuning.m_suspensionCompression = 4.4f;
    m.tuning.m_frictionSlip = 1.6f;
    m.tuning.m_maxSuspensionTravelCm = 20;
    m.tuning.m_maxSuspensionForce = 100000;
    for (int i = 0; i < n; ++i) {
        Impl::Car car;
        float x, y, z;
        BenchTerrain::startSpot(i, x, y, z);
        btTransform start;
        start.setIdentity();
        start.setOrigin(btVector3(x, y, z));
        car.body = std::make_unique<btRigidBody>(1800.0f, nullptr, &m.chassis, inertia);
        car.body->setWorldTransform(start);
        car.body->setActivationState(DISABLE_DEACTIVATION);
        m.world.addRigidBody(car.body.get());
        car.vehicle = std::make_unique<btRaycastVehicle>(m.tuning, car.body.get(), &m.raycaster);
        car.vehicle->setCoordinateSystem(0, 1, 2);
        for (int w = 0; w < 4; ++w) {
            btVector3 at((w % 2 ? 0.8f : -0.8f), 0, (w < 2 ? 1.35f : -1.35f));
            car.vehicle->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.2f, 0.35f, m.tuning, w < 2);
        }
        m.world.addAction(car.vehicle.get());
        car.home = start.getOrigin();
        car.goal = m.newGoal(car.home);
        m.cars.push_back(std::move(car));
    }
}

BareVehicles::~BareVehicles() {
    Impl& m = *_impl;
    for (auto& c : m.cars) {
        m.world.removeAction(c.vehicle.get());
        m.world.removeRigidBody(c.body.get());
    }
    m.world.removeRigidBody(m.terrain.get());
}

double BareVehicles::meanSpeedKmh() const {
    double sum = 0;
    for (auto& c : _impl->cars) sum += std::abs(c.vehicle->getCurrentSpeedKmHour());
    return _impl->cars.empty() ? 0 : sum / double(_impl->cars.size());
}

void BareVehicles::step() {
    Impl& m = *_impl;
    const bool feel = ++m.steps % 5 == 0;
    for (auto& c : m.cars) {
        const btTransform& tr = c.body->getWorldTransform();
        btVector3 pos = tr.getOrigin();
        btVector3 fwd = tr.getBasis().getColumn(2);
        btVector3 to = c.goal - pos;
        to.setY(0);
        if (to.length() < 8) c.goal = m.newGoal(c.home);
        float angle = std::atan2(fwd.x() * to.z() - fwd.z() * to.x(), fwd.dot(to)); // yaw error
        float steer = std::clamp(-angle / 0.7f, -1.0f, 1.0f);
        if (feel) {
            for (float a : {-0.44f, 0.0f, 0.44f}) {
                btVector3 dir = fwd.rotate(btVector3(0, 1, 0), a);
                btVector3 from = pos + btVector3(0, 0.5f, 0) + fwd * 2;
                btCollisionWorld::ClosestRayResultCallback ray(from, from + dir * 18);
                m.world.rayTest(from, from + dir * 18, ray);
                if (ray.hasHit()) steer += a < 0 ? 0.2f : -0.2f;
            }
        }
        float speed = c.vehicle->getCurrentSpeedKmHour();
        for (int w = 0; w < 2; ++w) c.vehicle->setSteeringValue(std::clamp(steer, -1.0f, 1.0f) * 0.6f, w);
        for (int w = 2; w < 4; ++w) c.vehicle->applyEngineForce(speed < 80 ? 4000.0f : 0.0f, w);
    }
    m.world.stepSimulation(0.02f, 0);
}

} // namespace zd::bench
