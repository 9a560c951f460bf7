/*
 * Builds and runs the panel on which an author edits a stage's pocket events. Create lays out the
 * buttons once; Init then loads a schedule document, copies its rows into three parallel lists,
 * binds the buttons and writes the corrected rows back. A click computes the next value from the
 * lists, and SetCacahData stores it, relabels the button and rewrites the document, so that lists,
 * labels and document agree. SaveData puts the document on disk. Edits have no effect before Init,
 * and Clear drops lists, row listeners and document until the next Init.
 */
#include "editor/schedule/SiteConfigComponent.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/ConfigHelper.h"
#include "core/framework/IOModule.h"
#include "data/io/IOUtil.h"
#include "data/io/SavedFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/json/Json.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Text.h"
#include "match/events/BagEventFactory.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"

namespace {

const engine::Vector2 kPanel{520, 880};
constexpr float kRowHeight = 120;
constexpr int kEventCycle[] = {-1, 6, 9, 10, 11, 14};
const char* const kFields[] = {"turn", "site", "item"};

// Reads a cell as an int from its text. from_chars must consume the whole text, so 12 is read,
// while 12a, +3, an empty text and a value too large for int give nothing.
std::optional<int> WholeNumber(const engine::Json& cell) {
    const std::string text = Velmora::IOModule::CellText(cell);
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The schedule document of text, when the rows the panel reads all read: {root: {bagEvent: [rows]}}
// with whole numbers in turn, site and item. Rows beyond the panel's are left as they are.
std::optional<engine::Json> ReadSchedule(std::string_view text, std::string& why) {
    // Each failed check leaves its reason in why, which CreateConfig logs or passes on when it
    // moves the file aside.
    auto document = engine::ParseJson(text, &why);
    if (!document) return std::nullopt;
    // end() stands for both "not an object" and "no such key", so the test below covers the two at
    // once.
    auto root = document->is_object() ? document->find("root") : document->end();
    if (root == document->end() || !root->is_object()) {
        why = "no \"root\" object";
        return std::nullopt;
    }
    auto rows = root->find("bagEvent");
    if (rows == root->end() || !rows->is_array()) {
        why = "no \"bagEvent\" rows";
        return std::nullopt;
    }
    // A schedule of 4 rows has all 4 checked, one of 10 only the first 6.
    const size_t read = std::min(rows->size(), static_cast<size_t>(SiteConfigComponent::kRows));
    for (size_t r = 0; r < read; ++r) {
        const engine::Json& row = (*rows)[r];
        for (const char* field : kFields) {
            auto cell = row.is_object() ? row.find(field) : row.end();
            if (!row.is_object() || cell == row.end() || !WholeNumber(*cell)) {
                why = "row " + std::to_string(r) + " has no whole number in \"" + field + "\"";
                return std::nullopt;
            }
        }
    }
    return document;
}

// Rows missing from a short schedule: empty ones, written out with the rest.
void AddMissingRows(engine::Json& document, int n) {
    // Both keys exist by now: CreateConfig passes a document that ReadSchedule accepted, or its
    // own empty one.
    engine::Json& rows = document["root"]["bagEvent"];
    // The cells are text, as in WriteRows, and hold the same values InitCacahData uses for a row
    // it cannot read.
    while (rows.size() < static_cast<size_t>(n))
        rows.push_back(engine::Json{{"turn", "-1"}, {"site", "0"}, {"item", "-1"}});
}

void SetLabel(engine::ui::Button* button, const std::string& text) {
    // A null button, or one without a Text child, is passed over.
    if (auto* label = button ? button->GetComponentInChildren<engine::ui::Text>() : nullptr)
        label->SetText(text);
}

engine::ui::RectTransform* Rect(engine::GameObject* go) {
    return engine::ui::RectOf(go);
}

}  // namespace

SiteConfigComponent* SiteConfigComponent::Create(engine::Transform* parent) {
    const engine::Vector2 at{540 - kPanel.x / 2 - 8, 150};
    engine::GameObject* root = engine::ui::CreateUIObject("SiteConfig", parent, kPanel, at);
    auto* panel = root->AddComponent<SiteConfigComponent>();
    UITheme::Panel("Back", root->transform(), kPanel, {});
    UITheme::Label("Title", root->transform(), {kPanel.x - 40, 70}, {0, kPanel.y / 2 - 55}, "袋口事件", 40,
                   UITheme::Cyan);
    // The centre of the first row: 440 - 100 - 60 = 280, so the six rows run down to 280 - 5 * 120
    // = -320.
    const float top = kPanel.y / 2 - 100 - kRowHeight / 2;
    for (int i = 0; i < kRows; ++i) {
        const float y = top - i * kRowHeight;
        const std::string row = std::to_string(i);
        // Each pass adds one button to each of the four lists, so an index means the same row in
        // all of them.
        panel->_roundBackButtons.emplace_back(UITheme::Button("btnRoundBack" + row, root->transform(),
                                                              {70, 96}, {-207, y}, UITheme::Grey, "-", 40));
        panel->_roundButtons.emplace_back(UITheme::Button("btnRound" + row, root->transform(), {130, 96},
                                                          {-100, y}, UITheme::ButtonGreen, "", 30));
        panel->_siteButtons.emplace_back(UITheme::Button("btnSite" + row, root->transform(), {140, 96},
                                                         {42, y}, UITheme::PaletteOf(3), "", 30));
        panel->_eventButtons.emplace_back(UITheme::Button("btnEvent" + row, root->transform(), {140, 96},
                                                          {190, y}, UITheme::GoldDark, "", 30));
    }
    // A tab at the panel's left edge, still on screen while the panel is slid out.
    panel->_switchBtn = UITheme::Button("btnSwitch", root->transform(), {90, 140},
                                        {-kPanel.x / 2 - 50, kPanel.y / 2 - 70}, UITheme::Navy, "收起", 30);
    // Bound here once: ClearButtons works on the row buttons only, so this listener outlasts Clear
    // and Init.
    panel->_switchBtn->onClick.AddListener(panel, &SiteConfigComponent::OnSwitchBtnClick);
    root->SetActive(false);
    return panel;
}

void SiteConfigComponent::Awake() {
    // The current position is taken as the shown one, so this has to run before the panel is first
    // slid.
    _showPos = Rect(gameObject())->anchoredPosition();
    _hidePos = _showPos + engine::Vector2(kSlide, 0);
}

std::string SiteConfigComponent::FileName() const {
    return "BagEvent" + std::to_string(_stageID) + ".json";
}

void SiteConfigComponent::Init(int stageID) {
    gameObject()->SetActive(true);
    // Set before CreateConfig, which builds the file name from it.
    _stageID = stageID;
    CreateConfig();
    // Needs the document from CreateConfig, and makes one list entry for each row of buttons.
    InitCacahData(static_cast<int>(_roundButtons.size()));
    InitButtons();
    // The document says what the panel shows from the start (test play reads it).
    WriteRows();
    UpdateUI();
}

void SiteConfigComponent::CreateConfig() {
    _cfg.reset();
    // At least kRows rows, so that every row of buttons has a document row to write to.
    const int n = std::max(kRows, static_cast<int>(_roundButtons.size()));
    std::optional<engine::Json> document;
    const std::string name = FileName();
    auto saved = SavedFiles::InDataFolder(name, "SiteConfigComponent");
    // A file that is absent and one that cannot be read both leave document unset and lead to the
    // default below; only the unreadable one is moved aside and reported.
    if (saved && IOUtil::isExist(saved->string())) {
        engine::Log::Info("存在配置文件");
        std::string why;
        document = ReadSchedule(IOUtil::LoadFromJsonFile(saved->string()), why);
        if (!document) {
            // Kept for the author under another name: the next save would replace it unseen.
            SavedFiles::MoveAside(*saved, why);
            if (auto* ui = UIMgr::Instance()) ui->Tips("袋口事件配置无法读取，已另存：" + name);
        }
    } else {
        engine::Log::Info("不存在配置文件BagEvent" + std::to_string(_stageID));
    }
    if (!document) {
        auto asset = engine::Resources::Load<engine::TextAsset>(kDefaultSchedule);
        // Remains the logged reason when the asset itself did not load.
        std::string why = "missing";
        if (asset) document = ReadSchedule(asset->text(), why);
        if (!document) {
            engine::Log::Errorf("Default pocket-event schedule {} does not read ({}): starting empty",
                                kDefaultSchedule, why);
            // An empty row array is enough: AddMissingRows fills it, so the panel opens even
            // without a default.
            document = engine::Json{{"root", {{"bagEvent", engine::Json::array()}}}};
        }
    }
    // Done before the text is dumped, since WriteRows later writes into these rows by index.
    AddMissingRows(*document, n);
    _cfg = std::make_shared<ConfigHelper>(engine::DumpJson(*document), "root", "bagEvent", "turn", false);
}

void SiteConfigComponent::InitCacahData(int n) {
    ClearCacahData();
    for (int r = 0; r < n; ++r) {
        int round = -1, site = 0, event = -1;
        if (_cfg) {
            // A cell that fails to read resets the whole row, so a half-read row is not kept.
            try {
                round = _cfg->GetIntValue(r, "turn");
                site = _cfg->GetIntValue(r, "site");
                event = _cfg->GetIntValue(r, "item");
            } catch (const ConfigCellError&) {
                round = -1, site = 0, event = -1;
            }
            // Only the first row may hold the first shot; a later shot there means none.
            if ((r == 0 && round > 0) || round < -1) round = -1;
        }
        // The three lists grow together; WriteRows indexes them all by the length of the first.
        _roundDataList.push_back(round);
        _sitesDataList.push_back(site);
        _eventDataList.push_back(event);
    }
}

void SiteConfigComponent::InitButtons() {
    // Without this, a second Init would bind each button twice and one click would step two
    // values.
    ClearButtons();
    for (size_t i = 0; i < _siteButtons.size(); ++i) {
        const int row = static_cast<int>(i);
        // The row is captured by value, since each button must keep its own index after the loop
        // ends.
        _siteButtons[i]->onClick.AddListener([this, row] { OnSiteBtnClick(row); });
        _roundButtons[i]->onClick.AddListener([this, row] { OnRoundBtnClick(row); });
        _roundBackButtons[i]->onClick.AddListener([this, row] { OnRoundBackBtnClick(row); });
        _eventButtons[i]->onClick.AddListener([this, row] { OnEventBtnClick(row); });
    }
}

void SiteConfigComponent::ClearCacahData() {
    _roundDataList.clear();
    _sitesDataList.clear();
    _eventDataList.clear();
}

void SiteConfigComponent::ClearButtons() {
    for (auto* list : {&_roundButtons, &_roundBackButtons, &_siteButtons, &_eventButtons})
        for (auto& button : *list)
            if (button) button->onClick.RemoveAllListeners();
}

void SiteConfigComponent::Clear() {
    // The slide state is left alone, so a panel slid out is still out at the next Init.
    ClearCacahData();
    ClearButtons();
    _stageID = -1;
    _cfg.reset();
    gameObject()->SetActive(false);
}

void SiteConfigComponent::OnRoundBtnClick(int i) {
    // An index outside the list reads as -1 here and is then dropped by SetCacahData.
    SetCacahData(CacahType::ROUND, i, NextRound(GetCacahData(CacahType::ROUND, i), true, i));
}

void SiteConfigComponent::OnRoundBackBtnClick(int i) {
    SetCacahData(CacahType::ROUND, i, NextRound(GetCacahData(CacahType::ROUND, i), false, i));
}

void SiteConfigComponent::OnSiteBtnClick(int i) {
    SetCacahData(CacahType::SITE, i, NextSite(GetCacahData(CacahType::SITE, i)));
}

void SiteConfigComponent::OnEventBtnClick(int i) {
    SetCacahData(CacahType::EVENT, i, NextEvent(GetCacahData(CacahType::EVENT, i)));
}

void SiteConfigComponent::OnSwitchBtnClick() {
    _isHide = !_isHide;
    Rect(gameObject())->SetAnchoredPosition(_isHide ? _hidePos : _showPos);
    SetLabel(_switchBtn.Get(), _isHide ? "展开" : "收起");
}

int SiteConfigComponent::NextSite(int site) {
    // Runs from 0 to 5 and back to 0, the indices ConverSite has names for.
    return site + 1 > 5 ? 0 : site + 1;
}

int SiteConfigComponent::NextEvent(int event) {
    const auto* end = std::end(kEventCycle);
    const auto* at = std::find(std::begin(kEventCycle), end, event);
    // -1 is the first entry of the cycle, so the last value wraps to the front and an unknown one
    // restarts there.
    if (at == end || at + 1 == end) return -1;
    return *(at + 1);
}

int SiteConfigComponent::NextRound(int value, bool up, int i) const {
    if (i == 0) return value == -1 ? 0 : -1;
    // With shots {0, 1, 2, -1, -1, -1}, row 3 going up passes 0, 1 and 2 and stops at 3; going
    // down again it passes 2, 1 and 0 and stops at -1. -1 is exempt from the duplicate test
    // because several rows may be empty, and max holds the value there, so a further step down
    // ends at once. The row's own old value is still in the list but does not block, since the
    // first step moves off it.
    do {
        value = up ? value + 1 : std::max(-1, value - 1);
    } while (value == 0 || (value != -1 && ExistRound(value)));
    return value;
}

// Looks at the whole list, including row 0 and the row being stepped.
bool SiteConfigComponent::ExistRound(int value) const {
    return std::ranges::find(_roundDataList, value) != _roundDataList.end();
}

engine::ui::Button* SiteConfigComponent::GetButton(CacahType kind, int i) const {
    const auto& list = kind == CacahType::ROUND  ? _roundButtons
                       : kind == CacahType::SITE ? _siteButtons
                                                 : _eventButtons;
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].Get() : nullptr;
}

int SiteConfigComponent::GetCacahData(CacahType kind, int i) const {
    const auto& list = kind == CacahType::ROUND  ? _roundDataList
                       : kind == CacahType::SITE ? _sitesDataList
                                                 : _eventDataList;
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : -1;
}

void SiteConfigComponent::SetCacahData(CacahType kind, int i, int value) {
    auto& list = kind == CacahType::ROUND  ? _roundDataList
                 : kind == CacahType::SITE ? _sitesDataList
                                           : _eventDataList;
    if (i < 0 || static_cast<size_t>(i) >= list.size()) return;
    list[static_cast<size_t>(i)] = value;
    // Comes after the store, because the label is made from the list.
    UpdateUI(kind, i);
    WriteRows();
}

void SiteConfigComponent::WriteRows() {
    // The document is null before Init and after Clear.
    if (!_cfg) return;
    for (size_t r = 0; r < _roundDataList.size(); ++r) {
        const int row = static_cast<int>(r);
        _cfg->SetValue(row, "turn", std::to_string(_roundDataList[r]));
        _cfg->SetValue(row, "site", std::to_string(_sitesDataList[r]));
        _cfg->SetValue(row, "item", std::to_string(_eventDataList[r]));
    }
}

void SiteConfigComponent::UpdateUI() {
    for (size_t i = 0; i < _roundDataList.size(); ++i) {
        for (CacahType kind : {CacahType::ROUND, CacahType::SITE, CacahType::EVENT})
            UpdateUI(kind, static_cast<int>(i));
    }
}

void SiteConfigComponent::UpdateUI(CacahType kind, int i) {
    SetLabel(GetButton(kind, i), ConvertToString(kind, GetCacahData(kind, i)));
}

std::string SiteConfigComponent::ButtonText(CacahType kind, int i) const {
    auto* label =
        GetButton(kind, i) ? GetButton(kind, i)->GetComponentInChildren<engine::ui::Text>() : nullptr;
    return label ? label->text() : std::string();
}

std::string SiteConfigComponent::ConvertToString(CacahType kind, int value) {
    switch (kind) {
        case CacahType::ROUND:
            return ConvertRound(value);
        case CacahType::SITE:
            return ConverSite(value);
        case CacahType::EVENT:
            return ConvertEvent(value);
    }
    return {};
}

std::string SiteConfigComponent::ConvertRound(int round) {
    // Shots are stored from 0 and shown from 1: 0 reads 第1杆 and 5 reads 第6杆.
    return round < 0 ? "空" : "第" + std::to_string(round + 1) + "杆";
}

std::string SiteConfigComponent::ConverSite(int site) {
    // The order gives the stored number its meaning: 0 to 2 are the upper pockets and 3 to 5 the
    // lower, each from left to right.
    static const char* const kSites[] = {"左上角", "中上角", "右上角", "左下角", "中下角", "右下角"};
    return site >= 0 && site < 6 ? kSites[site] : "";
}

std::string SiteConfigComponent::ConvertEvent(int event) {
    return BagEventFactory::GetEventName(event);
}

bool SiteConfigComponent::SaveData() {
    // With no stage open, nothing is written and no tip is shown.
    if (!_cfg || _stageID < 0) return false;
    // The lists are public, so values changed without SetCacahData are taken in here too.
    WriteRows();
    engine::Log::Info(_cfg->ToJson());
    // The file the pocket events read for a stage that ships no schedule.
    const std::string path = IOUtil::GetFullPath("BagEvent" + std::to_string(_stageID));
    if (_cfg->Save(path)) return true;
    engine::Log::Errorf("Pocket-event schedule of stage {} was not written to {}.json", _stageID, path);
    if (auto* ui = UIMgr::Instance()) ui->Tips("袋口事件保存失败：" + FileName());
    return false;
}
