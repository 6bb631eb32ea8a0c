#include "data/SessionLink.h"

namespace ZantorGames {

std::function<Enums::GameType()>& SessionLink::gameTypeSource() {
    static std::function<Enums::GameType()> f;
    return f;
}

std::function<Enums::PursuitType()>& SessionLink::pursuitTypeSource() {
    static std::function<Enums::PursuitType()> f;
    return f;
}

Enums::GameType SessionLink::gameType() {
    auto& f = gameTypeSource();
    return f ? f() : Enums::GameType::Local;
}

Enums::PursuitType SessionLink::pursuitType() {
    auto& f = pursuitTypeSource();
    return f ? f() : Enums::PursuitType::Easy;
}

void SessionLink::connect(std::function<Enums::GameType()> gameType, std::function<Enums::PursuitType()> pursuitType) {
    gameTypeSource() = std::move(gameType);
    pursuitTypeSource() = std::move(pursuitType);
}

} // namespace ZantorGames
