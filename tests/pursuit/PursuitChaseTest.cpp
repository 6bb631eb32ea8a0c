#include "PursuitRunFixture.h"

#include "platform/core/Transform.h"
#include "platform/vehicle/CarController.h"

#include <cstdio>

namespace ZantorGames::test {
namespace {

TEST_F(PursuitRunFixture, Probe) {
    startChase();
    for (int k = 0; k < 8; ++k) {
        runSeconds(4);
        auto* me = GameScript::instance()->playerCar();
        std::printf("t=%d level=%d health=%.0f timer=%.1f:", k * 4, run().currentLevel, run().carHealth, run().timerTime);
        for (auto* p : police()) {
            auto* c = p->getComponent<zd::CarController>();
            std::printf(" %.0fm/%.0fkmh/up%.1f", glm::length(p->transform().position() - me->transform().position()), c ? c->speed : -1.0f, p->transform().up().y);
        }
        std::printf("\n");
    }
}

} // namespace
} // namespace ZantorGames::test
