// One playable character: the designers' name, age and country, and the player's
// edits of them, kept under keys formed from the default name.
#pragma once

#include <string>
#include <string_view>

namespace ZantorGames {

class CharacterData {
public:
    std::string defaultName;
    std::string defaultCounrty;
    int defaultAge = 0;

    std::string nickname() const;
    void setNickname(std::string_view value);
    int age() const;
    void setAge(int value);
    std::string counrty() const;
    void setCounrty(std::string_view value);
    const std::string& getDefaultName() const { return defaultName; }
};

} // namespace ZantorGames
