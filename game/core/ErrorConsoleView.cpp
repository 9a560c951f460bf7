/*
 * Mirrors the tail of a console's log into a canvas that is built the first time it is needed.
 * LateUpdate decides each frame whether to show it, has Build make it once, then switches it on or
 * off and refreshes the text.
 */
#include "core/ErrorConsoleView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"

void ErrorConsoleView::Awake() {
    if (keepAcrossScenes) engine::DontDestroyOnLoad(gameObject());
}

void ErrorConsoleView::LateUpdate() {
    const bool show = console && console->Log && console->isActiveAndEnabled();
    // A console that is never shown costs no canvas; once built, the canvas is hidden and reused.
    if (show && !canvas_) Build();
    if (!canvas_) return;
    if (canvas_->activeSelf() != show) canvas_->SetActive(show);
    if (show && text_) text_->SetText(Tail(console->m_logs, kLines));
}

// Walks back from the end, one line break at a time. For "a\nb\nc\n" and 2 lines, the final break
// is dropped, the breaks at 3 and 1 are counted, and "b\nc" is returned. lines must be at least 1:
// with 0 the count never matches and the whole text comes back.
std::string ErrorConsoleView::Tail(const std::string& logs, int lines) {
    size_t end = logs.size();
    if (end > 0 && logs[end - 1] == '\n') --end;
    size_t start = end;
    int found = 0;
    while (start > 0) {
        // Searching from start - 1 steps past the break found last.
        const size_t breakAt = logs.rfind('\n', start - 1);
        if (breakAt == std::string::npos) {
            start = 0;
            break;
        }
        if (++found == lines) {
            start = breakAt + 1;
            break;
        }
        start = breakAt;
    }
    return logs.substr(start, end - start);
}

void ErrorConsoleView::Build() {
    using namespace engine::ui;
    // Parented to this object, so the canvas survives scene loads along with it.
    engine::GameObject* root = CreateUIObject("ErrorConsoleCanvas", transform());
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->sortingOrder = kSortingOrder;
    root->AddComponent<CanvasScaler>();

    engine::GameObject* band = CreateUIObject("Band", root->transform());
    RectTransform* rect = RectOf(band);
    rect->SetAnchorMin({0, 0.5f});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    auto* image = band->AddComponent<Image>();
    image->SetColor({0, 0, 0, 0.72f});
    image->raycastTarget = false;
    // Long lines wrap and push the oldest ones out over the top, where the band clips them.
    band->AddComponent<RectMask2D>();

    Text* text = AddLabel(band, "", kFontSize);
    RectTransform* textRect = RectOf(text->gameObject());
    textRect->SetOffsetMin({40, 20});
    textRect->SetOffsetMax({-40, -60});
    text->SetAlignment(TextAnchor::LowerLeft);
    text->SetColor(engine::Color::white);
    text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    // Tags inside log messages appear as written instead of styling the text.
    text->SetSupportRichText(false);
    canvas_ = root;
    text_ = text;
}
