/*
 * Fills one record row; the result is worked out from the faces, not passed in, so 3, 4, 5 (total
 * 12) is captioned "dice Max".
 */
#include "rewards/dice/DiceRecordSlot.h"

#include "core/LocalizationManager.h"
#include "rewards/dice/DiceRules.h"

void DiceRecordSlot::Init(int index, const std::vector<int>& faces) {
    if (text_index) text_index->SetText(std::to_string(index) + ".");
    for (size_t i = 0; i < diceIconImg.size() && i < faces.size(); ++i)
        if (diceIconImg[i]) diceIconImg[i]->SetFace(faces[i]);
    if (imgDesc) imgDesc->SetText(LocalText("dice " + DiceRules::Name(DiceRules::ResultOf(faces))));
}
