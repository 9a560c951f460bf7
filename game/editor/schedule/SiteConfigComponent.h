#pragma once
// The stage editor's side panel for a stage's pocket-event schedule: one row of buttons per schedule
// row to step its shot (up and down), its pocket and its event. The schedule is read from the saved
// "BagEvent<id>.json" of the data folder, else from the default resource; every step is written into
// the document at once (test play hands that document to the pocket events), and SaveData writes it
// back to "BagEvent<id>.json", the file the pocket events read for a stage that ships none.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/ui/controls/Button.h"

class ConfigHelper;

namespace engine {
class Transform;
}

class SiteConfigComponent : public engine::Behaviour {
  public:
    enum class CacahType { ROUND = 0, SITE = 1, EVENT = 2 };

    static constexpr int kRows = 6;
    static constexpr const char* kDefaultSchedule = "Json/BagEvent/BagEventDefault";
    // How far the panel slides out to the right when hidden.
    static constexpr float kSlide = 500;

    // The side panel at the right edge of parent with kRows rows of buttons and the slide button;
    // inactive until a stage is opened.
    static SiteConfigComponent* Create(engine::Transform* parent);

    int _stageID = -1;
    std::shared_ptr<ConfigHelper> _cfg;

    engine::Ref<engine::ui::Button> _switchBtn;
    engine::Vector2 _hidePos, _showPos;
    bool _isHide = false;

    std::vector<int> _roundDataList, _sitesDataList, _eventDataList;
    std::vector<engine::Ref<engine::ui::Button>> _roundButtons, _roundBackButtons, _siteButtons,
        _eventButtons;

    void Awake() override;

    // Loads the stage's schedule into the panel, binds the row buttons and shows the panel.
    void Init(int stageID);
    // Writes the rows into the document and the document to "BagEvent<id>.json"; false (with a tip)
    // when nothing was written.
    bool SaveData();
    void ClearCacahData();
    void ClearButtons();
    // Both, no stage, no document, and the panel hidden.
    void Clear();

    void OnRoundBtnClick(int i);
    void OnRoundBackBtnClick(int i);
    void OnSiteBtnClick(int i);
    void OnEventBtnClick(int i);
    // The slide button: hides or shows the panel.
    void OnSwitchBtnClick();

    static int NextSite(int site);
    // -1 -> 6 -> 9 -> 10 -> 11 -> 14 -> -1; anything else -> -1.
    static int NextEvent(int event);
    // Row 0 toggles -1 and 0; other rows step past 0 and shots held by a row, never below -1.
    int NextRound(int value, bool up, int i) const;
    bool ExistRound(int value) const;

    engine::ui::Button* GetButton(CacahType kind, int i) const;
    int GetCacahData(CacahType kind, int i) const;
    void SetCacahData(CacahType kind, int i, int value);
    // The label a button shows: the shot, the pocket or the event name.
    static std::string ConvertToString(CacahType kind, int value);
    static std::string ConvertRound(int round);
    static std::string ConverSite(int site);
    static std::string ConvertEvent(int event);

    // "BagEvent<id>.json", in the data folder.
    std::string FileName() const;
    // The text a row's button shows now (tests and the look).
    std::string ButtonText(CacahType kind, int i) const;

  private:
    void CreateConfig();
    void InitCacahData(int n);
    void InitButtons();
    void UpdateUI();
    void UpdateUI(CacahType kind, int i);
    // Every panel row into the document row of the same index, as text.
    void WriteRows();
};
