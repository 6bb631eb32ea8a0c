/*
 * Keeps one factory hook per game type, each answering null until a factory is registered, and a
 * plain pointer to the running session's mode.
 */
#include "session/SessionModes.h"

#include "platform/core/Hook.h"

#include <array>

namespace ZantorGames {
namespace {

constexpr std::size_t kTypes = 5;

using FactoryHook = zd::Hook<std::unique_ptr<SessionMode>()>;

FactoryHook& factoryOf(Enums::GameType type) {
    static std::array<FactoryHook, kTypes> hooks = [] {
        auto none = [] { return std::unique_ptr<SessionMode>(); };
        return std::array<FactoryHook, kTypes>{FactoryHook(none), FactoryHook(none), FactoryHook(none),
                                                FactoryHook(none), FactoryHook(none)};
    }();
    return hooks[static_cast<std::size_t>(type) % kTypes];
}

// Not owned here; it must be cleared before the mode is destroyed.
SessionMode* gActive = nullptr;

} // namespace

zd::Registration SessionModes::add(Enums::GameType type, Factory make) { return factoryOf(type).answer(std::move(make)); }

std::unique_ptr<SessionMode> SessionModes::create(Enums::GameType type) {
    // Refused here because the remainder in factoryOf() would turn a type of 7 into slot 2.
    if (static_cast<std::size_t>(type) >= kTypes) return nullptr;
    return factoryOf(type)();
}

SessionMode* SessionModes::active() { return gActive; }

void SessionModes::setActive(SessionMode* mode) { gActive = mode; }

} // namespace ZantorGames
