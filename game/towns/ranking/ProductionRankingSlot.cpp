/*
 * Fills one ranking row from its place, its entry and a flag for the player. The place picks
 * medal, number, colours and frame, and the flag then overrides the frame alone. SetFrame and
 * Paint pass over parts the row lacks, so the same code serves rows with fewer parts.
 */
#include "towns/ranking/ProductionRankingSlot.h"

#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "ui/ResMgr.h"

namespace {

// The first character of a name (UTF-8), the label of a drawn head.
std::string Initial(const std::string& name) {
    size_t end = name.empty() ? 0 : 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. For a name starting with "é" (C3 A9)
    // end moves from 1 to 2, while "Ab" stays at 1, so a character is not cut in half.
    while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        ++end;
    return name.empty() ? "?" : name.substr(0, end);
}

}  // namespace

std::string ProductionRankingSlot::ValueText(float value) {
    return engine::text::Format("{0}", engine::text::RoundHalfToEven(static_cast<double>(value), 2));
}

void ProductionRankingSlot::Init(int index, const ProductionRanking& data, bool self) {
    const bool top = index >= 1 && index <= kMedals;
    if (img_medal) {
        img_medal->gameObject()->SetActive(top);
        // Place 1 takes sprite 0. For place 0 the subtraction wraps to a huge index, so top is
        // tested before the value is used.
        const auto medal = static_cast<size_t>(index - 1);
        if (top && medal < medalSpriteList.size()) img_medal->SetSprite(medalSpriteList[medal]);
    }
    // The medal stands in for the number: place 3 shows no text, place 4 shows "4".
    if (text_ranking) text_ranking->SetText(top ? "" : std::to_string(index));
    SetFrame(top ? 1 : 2);
    Paint(text_name.Get(), top ? topColor : normalNameColor,
          top ? topColor_outline : normalNameColor_outline);
    Paint(text_value.Get(), top ? topColor : normalProduceColor,
          top ? topColor_outline : normalProduceColor_outline);
    if (text_name) text_name->SetText(data.Name);
    if (text_value) text_value->SetText(ValueText(data.Value));
    if (img_icon) {
        ResMgr* res = ResMgr::Instance();
        auto head = res ? res->LoadBossHeadIcon(data.Icon) : nullptr;
        // Without a head picture one is generated from the name's first character, or from "?" for
        // an empty name.
        img_icon->SetSprite(head ? head : engine::Sprite::Generated("Ranking/" + Initial(data.Name), 96, 96));
    }
    // Comes last to replace the frame chosen by place; a player at place 2 still keeps the medal
    // and the top colours.
    if (self) SetFrame(0);
}

void ProductionRankingSlot::SetFrame(size_t sprite) {
    if (!img_frame) return;
    // Picture and colour are checked separately, so either list may be shorter than the other or
    // empty.
    if (sprite < frameSpriteList.size()) img_frame->SetSprite(frameSpriteList[sprite]);
    if (sprite < frameColorList.size()) img_frame->SetColor(frameColorList[sprite]);
}

void ProductionRankingSlot::Paint(engine::ui::Text* text, const engine::Color& color,
                                  const engine::Color& outline) {
    if (!text) return;
    text->SetColor(color);
    if (auto* edge = text->GetComponent<engine::ui::Outline>()) edge->SetEffectColor(outline);
}
