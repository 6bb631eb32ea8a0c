/*
 * Keeps the player's edits of a character in the save store, each under defaultName plus a suffix,
 * so a changed defaultName no longer finds them.
 */
#include "data/CharacterData.h"

#include "data/StoredValues.h"
#include "platform/store/Prefs.h"

namespace ZantorGames {

std::string CharacterData::nickname() const { return zd::prefs().getString(defaultName + "_nickname", defaultName); }
void CharacterData::setNickname(std::string_view value) { zd::prefs().setString(defaultName + "_nickname", value); }
// The bounds 0 to 150 match those the content reader puts on defaultAge.
int CharacterData::age() const { return storedInt(defaultName + "_age", defaultAge, 0, 150); }
void CharacterData::setAge(int value) { zd::prefs().setInt(defaultName + "_age", value); }
std::string CharacterData::counrty() const { return zd::prefs().getString(defaultName + "_counrty", defaultCounrty); }
void CharacterData::setCounrty(std::string_view value) { zd::prefs().setString(defaultName + "_counrty", value); }

} // namespace ZantorGames
