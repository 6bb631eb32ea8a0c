// A one-line text entry: a click focuses it, typed text (from the input system)
// is appended, Backspace deletes, Return or losing the selection ends the edit
// and raises onEndEdit with the text.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

#include <string>

namespace zd {

class InputField : public Selectable, public IPointerClickHandler {
public:
    Text* textComponent = nullptr; ///< shows the text
    Graphic* placeholder = nullptr; ///< shown while the text is empty
    int characterLimit = 0;        ///< 0: no limit
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    void setText(std::string t);
    void setTextWithoutNotify(std::string t);
    bool isFocused() const { return _focused; }
    void activateInputField();
    void deactivateInputField();
    /// Typed characters, as if from the keyboard (also used by the frame update).
    void appendText(std::string_view utf8);
    void backspace();

    void onPointerClick(PointerEventData& e) override;
    void onDeselect() override;
    void update() override;
    void start() override;

private:
    void refresh();
    std::string _text;
    bool _focused = false;
};

} // namespace zd
