/*
 * Each hook is built on first call around a lambda that answers Local or Easy until another source
 * takes over.
 */
#include "data/SessionLink.h"

namespace ZantorGames {

zd::Hook<Enums::GameType()>& SessionLink::gameTypeSource() {
    static zd::Hook<Enums::GameType()> h([] { return Enums::GameType::Local; });
    return h;
}

zd::Hook<Enums::PursuitType()>& SessionLink::pursuitTypeSource() {
    static zd::Hook<Enums::PursuitType()> h([] { return Enums::PursuitType::Easy; });
    return h;
}

} // namespace ZantorGames
