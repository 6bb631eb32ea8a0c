// Builds the common controls as object trees the way a scene editor would
// (background image, label, check mark, fill, handle), for scene builders and tests.
#pragma once

#include "platform/core/Math.h"

#include <string>

namespace zd {

class GameObject;
class Canvas;
class Button;
class Toggle;
class Slider;
class Text;
class Image;
class ScrollView;
class InputField;
class Joystick;

namespace ui {

/// A root canvas scaled from 1280x720 and an event system beside it.
Canvas* createCanvas(const std::string& name = "Canvas");
/// A child object with a RectTransform placed at `anchor` (0..1 of the parent) with its pivot there too.
GameObject* createObject(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size);
Image* createImage(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size,
                   vec4 color = vec4(1));
Text* createText(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size,
                 const std::string& text, float fontSize = 18);
Button* createButton(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size,
                     const std::string& label);
Toggle* createToggle(const std::string& name, GameObject* parent, vec2 anchor, vec2 position,
                     const std::string& label);
Slider* createSlider(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size);
ScrollView* createScrollView(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size,
                             vec2 contentSize);
InputField* createInputField(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size,
                             const std::string& placeholder);
Joystick* createJoystick(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, float diameter);

} // namespace ui
} // namespace zd
