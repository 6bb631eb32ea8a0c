// The two records pop-up layouts: the same five texts, each of which may be
// missing. The screen binds a text by giving a function that shows it.
#pragma once

#include <functional>
#include <string>

namespace ZantorGames {

using TextSetter = std::function<void(const std::string&)>;

struct RecordsTexts {
    TextSetter level;
    TextSetter passedTime;
    TextSetter policeCarsCount;
    TextSetter passedDistance;
    TextSetter earnedMoney;
};

/// The menus' records pop-up.
struct Records : RecordsTexts {};
/// The pursuit's in-run records view.
struct RecordsTmp : RecordsTexts {};

} // namespace ZantorGames
