/*
 * Edits a UTF-8 string through a caret counted in code points, decoding the text for each change
 * and encoding it again. Selection, pointer and submit events start editing; while the field is
 * focused, OnUpdateSelected reads the keys of the frame. Typed characters pass through Insert and
 * its Accepts filter, and all text changes end in Set, which applies the limits, refreshes the
 * label and notifies. EndEdit closes a session, either keeping the text or restoring what
 * ActivateInputField saved.
 */
#include "engine/ui/controls/InputField.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Text.h"

namespace engine::ui {
namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

}  // namespace

// Focus, caret and the saved original text are not copied, so a copy does not join an edit in
// progress.
InputField::InputField(const InputField& other)
    : Selectable(other),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      contentType(other.contentType),
      lineType(other.lineType),
      characterLimit(other.characterLimit),
      readOnly(other.readOnly),
      restoreOriginalTextOnEscape(other.restoreOriginalTextOnEscape),
      asteriskChar(other.asteriskChar),
      onValueChanged(other.onValueChanged),
      onEndEdit(other.onEndEdit),
      onSubmit(other.onSubmit),
      text_(other.text_) {}

void InputField::SetText(std::string value) {
    Set(std::move(value), true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    Set(std::move(value), false);
}

// Newlines go before the limit is applied, so a single-line field limited to 3 turns "a\nbc" into
// "abc". contentType is not checked here; Accepts filters typed characters alone.
void InputField::Set(std::string value, bool sendCallback) {
    std::u32string chars = DecodeUtf8(value);
    if (!multiLine()) std::erase(chars, U'\n');
    if (characterLimit > 0 && static_cast<int>(chars.size()) > characterLimit)
        chars.resize(static_cast<size_t>(characterLimit));
    value = EncodeUtf8(chars);
    if (value == text_) return;
    text_ = std::move(value);
    // Shorter text may leave the caret past its end, so it is pulled back before listeners run.
    caret_ = std::min(caret_, static_cast<int>(chars.size()));
    UpdateLabel();
    if (sendCallback) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(DecodeUtf8(text_).size()));
}

bool InputField::Accepts(char32_t c, const std::u32string& current, int position) const {
    if (c == U'\n') return lineType == LineType::MultiLineNewline;
    // Keys such as Backspace and Tab can also arrive as control characters; refusing them keeps
    // them out of the text.
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::IntegerNumber:
            if (IsDigit(c)) return true;
            // A minus needs the caret at the start and no other minus, so "5" can become "-5" but
            // not "5-".
            return c == U'-' && position == 0 && current.find(U'-') == std::u32string::npos;
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return true;
            if (c == U'-') return position == 0 && current.find(U'-') == std::u32string::npos;
            // Dot and comma count as the same separator: "1.5" takes no second one of either kind.
            return (c == U'.' || c == U',') && current.find_first_of(U".,") == std::u32string::npos;
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            // Everything from 0x80 up is let through, so accented and non-Latin letters work in
            // names.
            return !IsDigit(c) && (c >= 0x80 || IsAsciiLetter(c) || c == U' ' || c == U'\'' || c == U'-');
        case ContentType::EmailAddress:
            return IsDigit(c) || IsAsciiLetter(c) ||
                   std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.@").find(c) != std::u32string_view::npos;
        // Password has no case of its own and takes any character that got past the control check.
        default:
            return true;
    }
}

void InputField::Insert(char32_t c) {
    std::u32string chars = DecodeUtf8(text_);
    caret_ = std::clamp(caret_, 0, static_cast<int>(chars.size()));
    if (characterLimit > 0 && static_cast<int>(chars.size()) >= characterLimit) return;
    if (!Accepts(c, chars, caret_)) return;
    chars.insert(chars.begin() + caret_, c);
    // The caret moves before Set, so a listener that places it elsewhere has the last word.
    ++caret_;
    Set(EncodeUtf8(chars), true);
}

// A password shows one mask character per code point, so a two-byte letter gives one mark; a Pin
// is shown as typed. The placeholder is enabled just while the text is empty.
void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) {
        if (contentType == ContentType::Password || contentType == ContentType::Pin) {
            size_t n = DecodeUtf8(text_).size();
            label->SetText(contentType == ContentType::Password ? EncodeUtf8(std::u32string(n, asteriskChar))
                                                                : text_);
        } else {
            label->SetText(text_);
        }
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    // One click can ask for activation several times. Without the focus test, a later request
    // would overwrite the saved text and throw the caret to the end.
    if (focused_ || !IsActive() || !IsInteractable()) return;
    focused_ = true;
    originalText_ = text_;
    caret_ = static_cast<int>(DecodeUtf8(text_).size());
}

void InputField::DeactivateInputField() {
    EndEdit(false);
}

// Focus is cleared first, so a listener that deactivates the field cannot cause a second
// onEndEdit. A restore goes through SetText, so onValueChanged comes before onEndEdit if the text
// differs.
void InputField::EndEdit(bool canceled) {
    if (!focused_) return;
    focused_ = false;
    if (canceled && restoreOriginalTextOnEscape) SetText(originalText_);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!focused_) return;
    eventData.Use();
    if (Input::GetKeyDown(KeyCode::Escape)) {
        EndEdit(true);
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        if (lineType == LineType::MultiLineNewline) {
            if (!readOnly) Insert(U'\n');
        } else {
            // If a submit listener already ended the edit, the EndEdit that follows returns
            // without notifying again.
            onSubmit.Invoke(text_);
            EndEdit(false);
            return;
        }
    }
    // Decoded after the Return key is handled, so a newline just inserted is counted in the
    // length.
    std::u32string chars = DecodeUtf8(text_);
    int length = static_cast<int>(chars.size());
    caret_ = std::clamp(caret_, 0, length);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) caret_ = std::max(0, caret_ - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) caret_ = std::min(length, caret_ + 1);
    if (Input::GetKeyDown(KeyCode::Home)) caret_ = 0;
    if (Input::GetKeyDown(KeyCode::End)) caret_ = length;
    // Coming after the caret keys, this lets a read-only field be navigated but not changed.
    if (readOnly) return;
    // With "abc" and the caret at 2, this removes "b" and leaves the caret at 1.
    if (Input::GetKeyDown(KeyCode::Backspace) && caret_ > 0) {
        chars.erase(chars.begin() + caret_ - 1);
        --caret_;
        Set(EncodeUtf8(chars), true);
    }
    if (Input::GetKeyDown(KeyCode::Delete)) {
        // Backspace or its listeners may have changed the text in this same frame, so it is
        // decoded afresh.
        chars = DecodeUtf8(text_);
        if (caret_ < static_cast<int>(chars.size())) {
            chars.erase(chars.begin() + caret_);
            Set(EncodeUtf8(chars), true);
        }
    }
    // Characters go in one by one, so each is filtered against the text so far and raises its own
    // onValueChanged.
    for (char32_t c : DecodeUtf8(Input::inputString()))
        Insert(c);
}

void InputField::OnSubmit(BaseEventData&) {
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    // Editing ends with the text kept, and onEndEdit runs before the base class handles the
    // deselection.
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Brings the label and placeholder in line with the stored text before any edit has happened.
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine::ui
