#pragma once
// A text entry. A press (or selection) focuses it; while focused it takes the frame's typed text
// (Input::inputString) and the editing keys (Backspace, Delete, arrows, Home, End), and shows the
// text in textComponent (masked for passwords) with the placeholder while empty. Return ends the
// edit of a single-line field (a new line in a MultiLineNewline field); Escape ends it and puts
// back the text it had when focused. Losing focus ends the edit too: onEndEdit gets the text.
#include <string>

#include "engine/ui/UIEvent.h"
#include "engine/ui/controls/Selectable.h"

namespace engine::ui {

class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler,
                   public ISubmitHandler {
  public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
    using StringEvent = UIEvent<std::string>;

    InputField() = default;
    InputField(const InputField& other);

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    // In code points; 0 for no limit.
    int characterLimit = 0;
    bool readOnly = false;
    bool restoreOriginalTextOnEscape = true;
    char32_t asteriskChar = U'*';
    StringEvent onValueChanged;
    StringEvent onEndEdit;
    StringEvent onSubmit;

    bool multiLine() const { return lineType != LineType::SingleLine; }
    bool isFocused() const { return focused_; }
    // Caret in code points from the start.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);

    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Set(std::string value, bool sendCallback);
    bool Accepts(char32_t c, const std::u32string& current, int position) const;
    void Insert(char32_t c);
    void UpdateLabel();
    void EndEdit(bool canceled);

    std::string text_;
    bool focused_ = false;
    int caret_ = 0;
    std::string originalText_;
};

}  // namespace engine::ui
