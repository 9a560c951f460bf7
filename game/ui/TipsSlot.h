#pragma once
// The toast: a short text that pops in, waits, slides away and destroys itself. In telescope mode
// (started with the empty text) it waits longer, slides along x, and the next shot removes it.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/graphics/Text.h"

enum class TipsMode { Normal = 0, UseTelescope = 1 };

class TipsSlot : public engine::Behaviour {
  public:
    static constexpr int kLargeFontSize = 56;
    static constexpr int kSmallFontSize = 40;
    // Texts of fewer UTF-16 units than this use the large font.
    static constexpr size_t kLargeFontMaxLength = 20;

    engine::Ref<engine::ui::CanvasGroup> cg;
    engine::Ref<engine::ui::Text> text_content;
    TipsMode tipsMode = TipsMode::Normal;
    engine::Coroutine routine;

    // The empty text starts telescope mode and keeps the template's text; any other text is shown.
    // Then the toast starts from scale 0 and alpha 0 and runs its sequence.
    void Init(const std::string& content);

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Play();
    void OnPower(const std::any& argument);
};

// The length of UTF-8 text in UTF-16 code units.
size_t Utf16Length(const std::string& text);
