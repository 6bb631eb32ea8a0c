// Tunables of a traffic run: the road's shape, how much traffic there is, what counts
// as a near miss, a high speed and a wreck, and the four money multipliers of the pay-out.
#pragma once

namespace zd {

struct TrafficSettings {
    // Money per unit of each part of a run.
    int distanceMoneyMultiplier = 100;         ///< per km driven
    int nearMissMoneyMultiplier = 50;          ///< per near miss
    int highSpeedMoneyMultiplier = 10;         ///< per second above highSpeedKmh
    int oppositeDirectionMoneyMultiplier = 20; ///< per second on the wrong side

    // The road.
    int lanesPerSide = 3;
    float laneWidth = 3.6f;      ///< m
    float medianHalfWidth = 0.8f; ///< m from the centre line to the first lane
    float shoulderWidth = 3.0f;  ///< m outside the outer lane
    float segmentLength = 60;    ///< m of road per recycled piece
    int segmentsAhead = 10;
    int segmentsBehind = 2;
    int junctionEvery = 6;       ///< every n-th segment has a gap in the barrier
    int bridgeEvery = 9;         ///< every n-th segment passes under a bridge

    // The traffic.
    int maxCars = 60;
    float spawnAhead = 420;      ///< m ahead of the player where new cars appear
    float spawnBehindLimit = 90; ///< m behind the player where cars are recycled
    float minGap = 14;           ///< m kept free around a newly placed car
    float followTime = 1.4f;     ///< s of headway a car keeps to the one ahead
    float laneChangeTime = 2.5f; ///< s to move across one lane
    float indicatorTime = 1.2f;  ///< s of blinking before a lane change

    // Scoring.
    float nearMissClearance = 1.4f; ///< m of side gap under which a pass counts
    float nearMissMinKmh = 60;
    int nearMissPoints = 200;
    float highSpeedKmh = 100;
    float scoreMinKmh = 40;      ///< below it driving earns no points
    float wreckImpulse = 9000;   ///< N·s in one contact: a crash, not a touch
};

/// The settings of the run being played (one per process, as the package's asset).
TrafficSettings& trafficSettings();

} // namespace zd
