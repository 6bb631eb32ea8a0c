// The game's shared enumerations. Member names double as scene, resource and
// key names, so every enumeration can give its member's name and parse one back.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace ZantorGames {
namespace Enums {

enum class MainWorlds { ChooseCharacter = 0, Garage = 1, Game = 2, NightTraffic = 3, SunnyTraffic = 4, PreLoader = 5, Intro = 6 };
enum class GameWorlds { Desert = 0, Ruins = 1, WinterLand = 2, Military = 3, RailwayStation = 4, Mountains = 5, Arena = 6 };
enum class GameType { Local = 0, Online = 1, Arena = 2, Pursuit = 3, Traffic = 4 };
enum class PursuitType { Easy = 0, Normal = 1, Hard = 2 };
enum class TrafficMode { Night = 0, Sunny = 1 };
enum class GamePhase { NotStarted = 0, Started = 1, Playing = 2 };
enum class Cars { G63 = 0, Dodge = 1, Gle = 2, Tesla = 3, X5 = 4 };
enum class Colors { Body = 0, Glass = 1, Caliper = 2, Disk = 3 };
enum class Sliders {
    WheelSize = 0, FrontHeight = 1, BackHeight = 2, WheelThickness = 3, SuspensionBalance = 4, Suspension = 5,
    AntiRoll = 6, TC = 7, BrakeAssist = 8, SteeringAssist = 9, EngineBalance = 10, BrakeBalance = 11,
    EnginePower = 12, Turbo = 13, Brakes = 14, Transmission = 15, Camber = 16
};
enum class ControlType { LR = 0, Gyroscope = 1, Wheel = 2 };
enum class SpeedType { KMH = 0, MILE = 1 };
enum class Quality { Low = 1, Medium = 2, High = 3 };
enum class GarageCameraState { Default = 0, Customize = 1, Wheel = 2, BodyColor = 3 };
enum class Menus {
    Main = 0, ChooseWheelsPage = 1, PaintPage = 2, BodyAndGlassColorPage = 3, CaliperAndDiskColorPage = 4,
    TechnicalPage = 5, SuspensionPage = 6, SystemsPage = 7
};

} // namespace Enums

/// Member names of an enumeration, in value order starting at `first`.
template <typename E> struct EnumNames;

/// Gives enumeration E its member names (in namespace ZantorGames); FIRST is the first member's value.
#define ZD_ENUM_NAMES(E, FIRST, ...)                                                 \
    template <> struct EnumNames<E> {                                                \
        static constexpr int first = FIRST;                                          \
        static constexpr auto names = std::to_array<std::string_view>({__VA_ARGS__}); \
    }

ZD_ENUM_NAMES(Enums::MainWorlds, 0, "ChooseCharacter", "Garage", "Game", "NightTraffic", "SunnyTraffic",
              "PreLoader", "Intro");
ZD_ENUM_NAMES(Enums::GameWorlds, 0, "Desert", "Ruins", "WinterLand", "Military", "RailwayStation",
              "Mountains", "Arena");
ZD_ENUM_NAMES(Enums::GameType, 0, "Local", "Online", "Arena", "Pursuit", "Traffic");
ZD_ENUM_NAMES(Enums::PursuitType, 0, "Easy", "Normal", "Hard");
ZD_ENUM_NAMES(Enums::TrafficMode, 0, "Night", "Sunny");
ZD_ENUM_NAMES(Enums::GamePhase, 0, "NotStarted", "Started", "Playing");
ZD_ENUM_NAMES(Enums::Cars, 0, "G63", "Dodge", "Gle", "Tesla", "X5");
ZD_ENUM_NAMES(Enums::Colors, 0, "Body", "Glass", "Caliper", "Disk");
ZD_ENUM_NAMES(Enums::Sliders, 0, "WheelSize", "FrontHeight", "BackHeight", "WheelThickness",
              "SuspensionBalance", "Suspension", "AntiRoll", "TC", "BrakeAssist", "SteeringAssist",
              "EngineBalance", "BrakeBalance", "EnginePower", "Turbo", "Brakes", "Transmission",
              "Camber");
ZD_ENUM_NAMES(Enums::ControlType, 0, "LR", "Gyroscope", "Wheel");
ZD_ENUM_NAMES(Enums::SpeedType, 0, "KMH", "MILE");
ZD_ENUM_NAMES(Enums::Quality, 1, "Low", "Medium", "High");
ZD_ENUM_NAMES(Enums::GarageCameraState, 0, "Default", "Customize", "Wheel", "BodyColor");
ZD_ENUM_NAMES(Enums::Menus, 0, "Main", "ChooseWheelsPage", "PaintPage", "BodyAndGlassColorPage",
              "CaliperAndDiskColorPage", "TechnicalPage", "SuspensionPage", "SystemsPage");

/// Number of members.
template <typename E> constexpr int enumCount() { return static_cast<int>(EnumNames<E>::names.size()); }

/// The member's name; empty for a value that is not a member.
template <typename E> constexpr std::string_view nameOf(E value) {
    const int i = static_cast<int>(value) - EnumNames<E>::first;
    if (i < 0 || i >= enumCount<E>()) return {};
    return EnumNames<E>::names[static_cast<size_t>(i)];
}

/// The member with this exact (case-sensitive) name.
template <typename E> constexpr std::optional<E> parseEnum(std::string_view name) {
    for (int i = 0; i < enumCount<E>(); ++i)
        if (EnumNames<E>::names[static_cast<size_t>(i)] == name) return static_cast<E>(i + EnumNames<E>::first);
    return std::nullopt;
}

/// True when the value is one of the members.
template <typename E> constexpr bool isMember(E value) { return !nameOf(value).empty(); }

} // namespace ZantorGames
