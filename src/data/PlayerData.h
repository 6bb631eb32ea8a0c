// The player's network nickname (shown in the arena and the garage) and a money
// value of its own; spending and earning act on the profile's money.
#pragma once

#include "data/SingletonDataAsset.h"

#include <string>
#include <string_view>

namespace ZantorGames {

class PlayerData : public SingletonDataAsset<PlayerData> {
public:
    static constexpr const char* assetName = "PlayerData";

    /// A name is made up ("User" and five digits) the first time none is stored.
    std::string nickname() const;
    void setNickname(std::string_view name);
    int money() const;
    void setMoney(int value);
    bool spendMoney(int count);
    void earnMoney(int count);
};

} // namespace ZantorGames
