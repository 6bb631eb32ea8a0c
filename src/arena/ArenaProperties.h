// The arena's player and room properties: their keys, what the local player publishes
// on joining, and how a client reads another player's car description back.
#pragma once

#include "garage/VehicleCustomizer.h"
#include "garage/VehicleWheelsCustomizer.h"
#include "platform/net/Client.h"

#include <memory>
#include <string>

namespace ZantorGames {

class CarData;

namespace ArenaKeys {
inline constexpr const char* kills = "Kills";
inline constexpr const char* carIconPath = "car_icon_path";
inline constexpr const char* carPath = "car_path";
inline constexpr const char* bodyColor = "car_color";
inline constexpr const char* glassColor = "car_glass";
inline constexpr const char* caliperColor = "car_caliper";
inline constexpr const char* diskColor = "car_disk";
inline constexpr const char* frontHeight = "car_front_height";
inline constexpr const char* backHeight = "car_back_height";
inline constexpr const char* suspension = "car_suspension";
inline constexpr const char* diskPath = "car_disk_path";
inline constexpr const char* tyrePath = "car_tyre_path";
inline constexpr const char* tyreIndex = "car_tyre_index";
inline constexpr const char* tyreSize = "car_tyre_size";
inline constexpr const char* tyreThickness = "car_tyre_thickness";
inline constexpr const char* antiRoll = "car_anti_roll";
inline constexpr const char* tc = "car_tc";
inline constexpr const char* brakeAssist = "car_brake_assist";
inline constexpr const char* steeringAssist = "car_steering_assist";
inline constexpr const char* destroyed = "destroyed";
inline constexpr const char* carPosition = "car_position";

inline constexpr const char* robotIconPath = "robot_icon_path";
inline constexpr const char* robotDestroyed = "robot_destroyed";
inline constexpr const char* robotKills = "robot_kills";
inline constexpr const char* robotName = "robot_name";
inline constexpr const char* targetId = "target_id";
/// Followed by the decimal start-position index.
inline constexpr const char* spawnCard = "spawn_card_";

inline std::string spawnCardKey(int index) { return spawnCard + std::to_string(index); }
} // namespace ArenaKeys

/// The templates of the arena's networked objects and of the robot's car.
namespace ArenaTemplates {
inline constexpr const char* playerCard = "ResponsibleCard";
inline constexpr const char* robotCard = "ResponsibleBotCard";
inline constexpr const char* wayContainer = "WaypointsContainer";
inline constexpr const char* robotCar = "Vehicles/bot";
inline constexpr const char* robotIcon = "Vehicles/Icons/Dodge";
} // namespace ArenaTemplates

namespace ArenaProperties {

/// Everything the local player publishes on joining, in the order the other clients
/// rely on (their cards read it); the robot's room values only on the master.
void publishOnJoin(zd::net::Client& net, CarData* car, bool master, const std::string& robotName);
/// The robot's room values written again with what they hold now (a new master's takeover).
void republishRobot(zd::net::Client& net);

/// The owner's "car_path", or "NULL" when it is missing or not a string.
std::string carPath(const zd::net::Player* owner);
/// The colour under key + "_r", "_g", "_b", "_a"; white where a part is missing.
zd::vec4 color(const zd::net::Player& owner, const std::string& key);

/// What a remote copy needs to look like the owner's car. `complete` is false when any key was missing.
struct RemoteLook {
    VehicleCustomizer::VehicleBodyParams body;
    VehicleWheelsCustomizer::VehicleWheelParams wheels;
    bool complete = true;
};
RemoteLook remoteLook(const zd::net::Player& owner);

int intOr(const zd::net::PropertyTable& table, std::string_view key, int fallback);
/// Adds one to a count in a player's table (actor 0: the room's) without losing a count
/// another client adds at the same moment: the write holds only while the old value does,
/// and is tried again on what the room holds then.
void addOne(zd::net::Client& net, std::int32_t actor, const std::string& key);
bool boolOr(const zd::net::PropertyTable& table, std::string_view key, bool fallback);

} // namespace ArenaProperties
} // namespace ZantorGames
