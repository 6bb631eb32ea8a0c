// A data asset with money operations that accept everything and change nothing,
// for screens that need a money interface without touching the profile.
#pragma once

namespace ZantorGames {

class PlayerDataScript {
public:
    static constexpr const char* assetName = "PlayerDataScript";
    bool spendMoney(int /*count*/) { return true; }
    void earnMoney(int /*count*/) {}
};

} // namespace ZantorGames
