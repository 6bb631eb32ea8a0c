/*
 * Edits one string and mirrors it into the text and placeholder controls. Typing and deletion
 * build a new string and pass it through setText, where the limit and the change event apply;
 * update feeds in the keyboard while focused.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Utf8.h"

#include <cmath>

namespace zd {

void InputField::setText(std::string t) {
    if (characterLimit > 0) t = utf8::prefix(t, size_t(characterLimit));
    if (t == _text) return;
    _text = std::move(t);
    refresh();
    onValueChanged.invoke(_text);
}

void InputField::setTextWithoutNotify(std::string t) {
    if (characterLimit > 0) t = utf8::prefix(t, size_t(characterLimit));
    _text = std::move(t);
    refresh();
}

void InputField::activateInputField() {
    if (!isInteractable()) return;
    _focused = true;
}

void InputField::deactivateInputField() {
    // Stops a second onEndEdit when the selection is lost after Return has already ended the edit.
    if (!_focused) return;
    _focused = false;
    if (textComponent) textComponent->showCaret = false;
    onEndEdit.invoke(_text);
}

void InputField::appendText(std::string_view utf8Text) {
    std::string t = _text;
    for (char c : utf8Text)
        if (c != '\n' && c != '\r') t.push_back(c);
    setText(std::move(t));
}

void InputField::backspace() {
    std::string t = _text;
    utf8::popBack(t);
    setText(std::move(t));
}

void InputField::onPointerClick(PointerEventData&) { activateInputField(); }
void InputField::onDeselect() { deactivateInputField(); }

void InputField::update() {
    // Runs before the focus check so that an unfocused field hides its caret; a focused one shows
    // it for the first half of each second.
    if (textComponent) textComponent->showCaret = _focused && std::fmod(Time::unscaledTime(), 1.0f) < 0.5f;
    if (!_focused) return;
    // Text typed in the same frame is added before Return ends the edit, so onEndEdit includes it.
    if (const std::string& typed = Input::inputString(); !typed.empty()) appendText(typed);
    if (Input::getKeyDown(Key::Backspace)) backspace();
    if (Input::getKeyDown(Key::Return)) deactivateInputField();
}

void InputField::start() {
    Selectable::start();
    refresh();
}

void InputField::refresh() {
    if (textComponent) textComponent->text = _text;
    if (placeholder) placeholder->setEnabled(_text.empty());
}

} // namespace zd
