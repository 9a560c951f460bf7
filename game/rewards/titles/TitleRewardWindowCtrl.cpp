/*
 * Shows a title picture and its bonus items in a window that is hidden, not destroyed, on closing,
 * so the same object serves for later titles.
 */
#include "rewards/titles/TitleRewardWindowCtrl.h"

#include "economy/counters/BonusItemCtrl.h"
#include "engine/core/GameObject.h"
#include "map/popups/MapItemFactory.h"
#include "ui/ItemArt.h"
#include "ui/SpriteAtlas.h"

void TitleRewardWindowCtrl::Awake() {
    // Connected once for the object's life; hiding and reopening the window adds no second
    // listener.
    if (_btnClose) _btnClose->onClick.AddListener(this, &TitleRewardWindowCtrl::Close);
}

void TitleRewardWindowCtrl::SetTitle(const std::string& titlePath) {
    if (!_imgTitle) return;
    _imgTitle->SetSprite(LoadSpriteIfPresent(titlePath));
    ItemArt::ShowTitle(_imgTitle.Get(), titlePath);
}

void TitleRewardWindowCtrl::ShowRewards(const TitleVO& vo) {
    if (!_rewardRoot) return;
    // Removes the earlier items from the last to the first, since immediate destruction shifts the
    // later indices.
    for (int i = _rewardRoot->childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(_rewardRoot->GetChild(i)->gameObject());
    if (!vo.BonusList || !vo.BonusAmount) return;
    for (size_t i = 0; i < vo.BonusList->size() && i < vo.BonusAmount->size(); ++i) {
        BonusItemCtrl* item = MapItemFactory::CreateBonusItemCtrl(std::to_string((*vo.BonusList)[i]),
                                                                  (*vo.BonusAmount)[i], _rewardRoot.Get());
        // Items are enlarged to 1.1 in width and height; depth stays 1.
        if (item) item->transform()->SetLocalScale({kRewardScale, kRewardScale, 1});
    }
}

void TitleRewardWindowCtrl::Close() {
    gameObject()->SetActive(false);
}
