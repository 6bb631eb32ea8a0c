/*
 * Refreshes the selection card when the chosen character changes.
 */
#include "content/characters/ChosenCharacterLabel.h"

#include "data/CharacterData.h"
#include "garage/characters/ChooseCharacter.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace ZantorGames {

void ChosenCharacterLabel::update() {
    auto* c = chooser.get();
    if (!c) return;
    std::string name = c->ChoosedCharacter();
    // Asked on each update, so the comparison keeps the data from being loaded again until the
    // choice changes.
    if (name == _shown) return;
    _shown = name;
    auto data = zd::Engine::current().resources().load<CharacterData>("CharactersData/" + name);
    // Without data the card falls back to the plain name and shows no details.
    if (auto* t = nameText.get()) t->text = data ? data->nickname() : name;
    if (auto* t = detailText.get()) t->text = data ? fmt::format("{}  ·  {} years", data->counrty(), data->age()) : "";
}

} // namespace ZantorGames
