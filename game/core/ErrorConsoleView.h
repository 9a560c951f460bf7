#pragma once
// Draws the error console: while its console's Log flag is set, the newest lines of the collected
// log on a dark band over the top of the screen, in an overlay canvas of its own above every other
// canvas. It takes no touches. The text is 36 units high on the 1080-wide reference canvas (the
// console's own size of 20 would be unreadable there).
#include <string>

#include "core/DebugTools.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

class ErrorConsoleView : public engine::Behaviour {
  public:
    static constexpr int kFontSize = 36;
    static constexpr int kLines = 24;
    static constexpr int kSortingOrder = 32000;

    engine::Ref<ErrorConsole> console;
    // Keeps the object (with its console) across scene loads, so that the log of one scene stays
    // on the screen in the next.
    bool keepAcrossScenes = false;

    void Awake() override;
    void LateUpdate() override;

    // The last `lines` lines of `logs` (a final line break does not count as a line).
    static std::string Tail(const std::string& logs, int lines);

  private:
    void Build();

    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<engine::ui::Text> text_;
};
