// What the Game scene adds for delivery contracts: the contract positions on the
// world's markers, the contracts' pages over the display and the arrow over the car.
#pragma once

#include <vector>

namespace zd {
class GameObject;
}

namespace ZantorGames {

struct WorldMarker;

/// Turns the world's contract markers into positions with their offers.
void placeContractPositions(const std::vector<WorldMarker>& markers);
/// The contracts page, the finished and failed pages and the money pop-up, on the display canvas.
void buildContractPages(zd::GameObject* canvas);
/// The destination arrow, hidden until a contract is taken.
void buildContractArrow();

} // namespace ZantorGames
