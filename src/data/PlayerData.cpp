/*
 * Keeps a nickname and a money value directly in the preference store. Spending and earning go to
 * PlayerModel, which uses another key, so they leave money() here unchanged.
 */
#include "data/PlayerData.h"

#include "data/PlayerModel.h"
#include "data/StoredValues.h"
#include "platform/core/Random.h"
#include "platform/store/Prefs.h"

namespace ZantorGames {

std::string PlayerData::nickname() const {
    auto& store = zd::prefs();
    // The made-up name is stored before it is returned, so later calls repeat it; an empty stored
    // name counts as none.
    if (store.getString("player_nichkname", "").empty())
        store.setString("player_nichkname", "User" + std::to_string(zd::Random::range(10000, 100000)));
    return store.getString("player_nichkname", "");
}

void PlayerData::setNickname(std::string_view name) { zd::prefs().setString("player_nichkname", name); }
int PlayerData::money() const { return storedInt("player_money", 0, 0); }
void PlayerData::setMoney(int value) { zd::prefs().setInt("player_money", value); }
bool PlayerData::spendMoney(int count) { return PlayerModel::instance().spendMoney(count); }
void PlayerData::earnMoney(int count) { PlayerModel::instance().earnMoney(count); }

} // namespace ZantorGames
