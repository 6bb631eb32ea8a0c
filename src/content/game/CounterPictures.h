// The pictures and sounds of the pursuit's count-down, made in code: big segment
// digits 3, 2, 1 and "GO", and the beeps under the counter's sound paths.
#pragma once

#include "platform/render/Texture2D.h"

#include <string>

namespace zd {
class ResourceStore;
}

namespace ZantorGames {

/// A picture of "3", "2", "1" or "Go" (null for other text).
zd::SpritePtr paintCounterPicture(const std::string& step, int size = 256);
/// "UI/Counter/3".."UI/Counter/Go" and "Sounds/Counter/Beep3".."Sounds/Counter/Go".
void registerCounterPictures(zd::ResourceStore& resources);

} // namespace ZantorGames
