/*
 * Lets an author put together one hero-stage condition from dropdowns and input fields and shows
 * it as JSON. Create builds the controls and assigns them to the component; Awake fills the
 * dropdowns and sets the starting condition. Each control's handler changes its part of data and
 * then calls UpdateOperateUI, which removes what does not fit the condition type, locks the
 * matching controls and prints the result. That method sets controls without notifying, so it does
 * not set off the handlers again. The option lists are tied by position to the enums the handlers
 * cast to.
 */
#include "editor/special/HeroCondEdit.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonSerialize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "ui/UITheme.h"

namespace ui = engine::ui;
using engine::Vector2;

namespace {

const Vector2 kPanel{900, 1320};
constexpr float kItemHeight = 70;

// A dropdown in the house look: a grey face with its caption, and a list template of one item (a
// toggle with a cyan mark while chosen) as long as `options` items.
ui::Dropdown* MakeDropdown(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 at,
                           const std::vector<std::string>& options) {
    ui::ShapeGraphic* face = UITheme::Panel(name, parent, size, at, UITheme::Grey);
    engine::GameObject* go = face->gameObject();
    ui::Text* caption = UITheme::Label("Label", go->transform(), {size.x - 40, size.y}, {}, "", 36);

    // Eleven options make a list 11 * 70 = 770 high. Under a face 90 high it sits at -(90 + 770) /
    // 2 = -430, which puts its top at -45, right at the face's lower edge.
    const float height = kItemHeight * static_cast<float>(options.size());
    ui::ShapeGraphic* list = UITheme::Panel("Template", go->transform(), {size.x, height},
                                            {0, -(size.y + height) / 2}, UITheme::NavyDeep);
    // The item takes the top slot of the list: (770 - 70) / 2 = 350 above the centre for eleven
    // options.
    engine::GameObject* item = ui::CreateUIObject("Item", list->transform(), {size.x - 8, kItemHeight},
                                                  {0, (height - kItemHeight) / 2});
    auto* background = item->AddComponent<ui::Image>();
    background->SetColor(UITheme::NavyDeep);
    engine::GameObject* mark =
        ui::CreateUIObject("Checkmark", item->transform(), {10, kItemHeight - 20}, {-size.x / 2 + 24, 0});
    mark->AddComponent<ui::Image>()->SetColor(UITheme::Cyan);
    ui::Text* itemLabel =
        UITheme::Label("Item Label", item->transform(), {size.x - 80, kItemHeight}, {}, "", 34);
    auto* toggle = item->AddComponent<ui::Toggle>();
    toggle->targetGraphic = background;
    toggle->graphic = mark->GetComponent<ui::Image>();
    // Hidden, as the list is only a pattern and would cover the rows below.
    list->gameObject()->SetActive(false);

    auto* dropdown = go->AddComponent<ui::Dropdown>();
    dropdown->targetGraphic = face;
    dropdown->templateRect = ui::RectOf(list->gameObject());
    dropdown->captionText = caption;
    dropdown->itemText = itemLabel;
    return dropdown;
}

ui::InputField* MakeInput(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 at) {
    ui::ShapeGraphic* face = UITheme::Panel(name, parent, size, at, UITheme::NavyDeep);
    auto* input = face->gameObject()->AddComponent<ui::InputField>();
    input->targetGraphic = face;
    input->textComponent = UITheme::Label("Text", face->transform(), {size.x - 40, size.y - 20}, {}, "", 34);
    return input;
}

ui::Text* RowLabel(const std::string& text, engine::Transform* parent, float y) {
    // The name comes from the row's position: y = 420 gives lbl420.
    return UITheme::Label("lbl" + std::to_string(static_cast<int>(y)), parent, {200, 80}, {-320, y}, text, 36,
                          UITheme::Cyan);
}

// Decimal digits with an optional sign and spaces around; anything else is no number.
bool ParseInt(std::string_view text, int& value) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // from_chars takes a leading minus but no plus, so a plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The end check refuses 12a, though value then already holds 12, so callers must go by the
    // result. A number too large for int also fails.
    return error == std::errc() && ptr == end && !text.empty();
}

}  // namespace

const std::vector<std::string>& HeroCondEdit::CondOptions() {
    // OnDropdownChange_Cond casts index + 1 to HeroStageCondType, so the entries must keep the
    // enum's order.
    static const std::vector<std::string> options{"赢得此局", "第1回合入袋", "空心入袋",  "不移动球",
                                                  "不碰库边", "进球袋",      "倒钩进球",  "翻袋进球",
                                                  "接力进球", "一杆进多球",  "不碰障碍物"};
    return options;
}

const std::vector<std::string>& HeroCondEdit::SubCondOptions() {
    // Tied by index + 1 to HeroStageCondSubType, so the order matters here too.
    static const std::vector<std::string> options{"指定号码球", "任意纯色球", "任意花色球", "任意所有球"};
    return options;
}

// The pockets as the table stands upright (long side vertical).
const std::vector<std::string>& HeroCondEdit::BagOptions() {
    // Entry 0 leaves the pocket open; entry n stands for BagType value n - 1, so 左下 at 1 is value
    // 0.
    static const std::vector<std::string> options{"任意", "左下", "左中", "左上", "右下", "右中", "右上"};
    return options;
}

std::string HeroCondEdit::ToJsonText(const HeroStageSingleCond& cond) {
    // The text is parsed again only to lay it out with an indent of 2; if it does not parse, the
    // result is empty.
    auto document = engine::ParseJson(engine::ToJson(cond));
    // Text that is not UTF-8 shows replacement characters rather than failing.
    return document ? document->dump(2, ' ', false, engine::Json::error_handler_t::replace) : std::string();
}

HeroCondEdit* HeroCondEdit::Create(engine::Transform* canvas) {
    engine::GameObject* root = ui::CreateUIObject("HeroCondEdit", canvas, kPanel, {0, -40});
    // Awake works on the control fields assigned below, so it must not run before they are set.
    root->SetActive(false);
    engine::Transform* panel = UITheme::Panel("Back", root->transform(), kPanel, {})->transform();
    UITheme::Label("Title", panel, {600, 90}, {0, kPanel.y / 2 - 84}, "英雄条件", 48, UITheme::Gold);
    auto* edit = root->AddComponent<HeroCondEdit>();
    ui::Button* close = UITheme::CloseButton(panel, kPanel);
    close->onClick.AddListener(edit, &HeroCondEdit::Toggle);

    // The lists open downwards over the rows below: the longest at the top.
    const Vector2 control{560, 90};
    RowLabel("条件", panel, 420);
    // The options only set the length of the list here; Awake puts in the texts.
    edit->dropdownCond = MakeDropdown("dropdownCond", panel, control, {100, 420}, CondOptions());
    RowLabel("球类", panel, 300);
    edit->dropdownSubCond = MakeDropdown("dropdownSubCond", panel, control, {100, 300}, SubCondOptions());
    RowLabel("袋口", panel, 180);
    edit->dropdownBag = MakeDropdown("dropdownBag", panel, control, {100, 180}, BagOptions());
    RowLabel("号码", panel, 60);
    edit->inputNumber = MakeInput("inputNumber", panel, control, {100, 60});
    edit->inputNumber->contentType = ui::InputField::ContentType::IntegerNumber;
    RowLabel("数值", panel, -60);
    edit->inputValue = MakeInput("inputValue", panel, control, {100, -60});
    edit->input_json = MakeInput("input_json", panel, {820, 480}, {0, -370});
    edit->input_json->lineType = ui::InputField::LineType::MultiLineNewline;
    // Output only: UpdateOperateUI overwrites the text after each change.
    edit->input_json->readOnly = true;
    edit->input_json->textComponent->SetAlignment(ui::TextAnchor::UpperLeft);
    edit->input_json->textComponent->SetFontSize(30);

    edit->dropdownCond->onValueChanged.AddListener(edit, &HeroCondEdit::OnDropdownChange_Cond);
    edit->dropdownSubCond->onValueChanged.AddListener(edit, &HeroCondEdit::OnDropdownChange_SubCond);
    edit->dropdownBag->onValueChanged.AddListener(edit, &HeroCondEdit::OnDropdownChange_Bag);
    edit->inputNumber->onValueChanged.AddListener(edit, &HeroCondEdit::OnInputChange_Number);
    edit->inputValue->onValueChanged.AddListener(edit, &HeroCondEdit::OnInputChange_Value);

    // A child of the canvas, not of the panel, so it stays on screen to open the panel again.
    edit->toggleButton =
        UITheme::Button("btnHeroCond", canvas, {240, 80}, {-400, 670}, UITheme::Gold, "英雄条件", 36);
    edit->toggleButton->onClick.AddListener(edit, &HeroCondEdit::Toggle);
    return edit;
}

void HeroCondEdit::Toggle() {
    gameObject()->SetActive(!gameObject()->activeSelf());
}

void HeroCondEdit::Awake() {
    for (auto [dropdown, options] :
         {std::pair{dropdownCond.Get(), &CondOptions()}, std::pair{dropdownSubCond.Get(), &SubCondOptions()},
          std::pair{dropdownBag.Get(), &BagOptions()}}) {
        // A control that is not assigned is skipped; UpdateOperateUI makes the same checks.
        if (!dropdown) continue;
        dropdown->ClearOptions();
        dropdown->AddOptions(*options);
    }
    data = {};
    // The starting type agrees with the first entry of the condition list, 赢得此局.
    data.CondType = HeroStageCondType::Win;
    data.SubType = HeroStageCondSubType::None;
    data.Value = "1";
    // Set without notifying, or OnInputChange_Value would run in the middle of the setup.
    if (inputValue) inputValue->SetTextWithoutNotify(data.Value);
    UpdateOperateUI();
}

void HeroCondEdit::OnDropdownChange_Cond(int index) {
    // The first entry has index 0 and becomes enum value 1.
    data.CondType = static_cast<HeroStageCondType>(index + 1);
    UpdateOperateUI();
}

void HeroCondEdit::OnDropdownChange_SubCond(int index) {
    data.SubType = static_cast<HeroStageCondSubType>(index + 1);
    UpdateOperateUI();
}

void HeroCondEdit::OnDropdownChange_Bag(int index) {
    // The list holds one pocket at most; left empty it stands for 任意.
    data.BagTypeList.clear();
    if (index > 0) data.BagTypeList.push_back(static_cast<BagType>(index - 1));
    UpdateOperateUI();
}

void HeroCondEdit::OnInputChange_Number(std::string text) {
    int number = 0;
    // Text that is no number, such as an empty field, counts as 0.
    data.BallNumber = ParseInt(text, number) ? number : 0;
    UpdateOperateUI();
}

void HeroCondEdit::OnInputChange_Value(std::string text) {
    data.Value = std::move(text);
    UpdateOperateUI();
}

// Brings data into line with its condition type before showing it, so a change of type can also
// change the ball kind, the pockets and the number.
void HeroCondEdit::UpdateOperateUI() {
    bool subUsable = true, bagUsable = true, numberUsable = true;
    switch (data.CondType) {
        case HeroStageCondType::FirstIntoBag:
        case HeroStageCondType::HollowBall:
        case HeroStageCondType::IntoBag:
        case HeroStageCondType::BarbBall:
        case HeroStageCondType::TurnOverBall:
        case HeroStageCondType::RelayBall:
            // These types need a ball kind, so None, which Win and ManyBall leave behind, becomes
            // OneBall; a kind already chosen is kept.
            if (data.SubType == HeroStageCondSubType::None) data.SubType = HeroStageCondSubType::OneBall;
            break;
        case HeroStageCondType::NotMoveBall:
        case HeroStageCondType::NoCollisionEdge:
        case HeroStageCondType::NoCollisionObstacle:
            if (data.SubType == HeroStageCondSubType::None) data.SubType = HeroStageCondSubType::OneBall;
            // These conditions take no pocket, so the held one is dropped and the dropdown goes
            // back to 任意 to match data.
            data.BagTypeList.clear();
            if (dropdownBag) dropdownBag->SetValueWithoutNotify(0);
            bagUsable = false;
            break;
        case HeroStageCondType::Win:
        case HeroStageCondType::ManyBall:
            // Win and ManyBall take no ball kind, pocket or number. All three are reset in data
            // and on screen, so a type chosen later does not pick up old choices.
            data.SubType = HeroStageCondSubType::None;
            data.BallNumber = 0;
            data.BagTypeList.clear();
            if (dropdownSubCond) dropdownSubCond->SetValueWithoutNotify(0);
            if (dropdownBag) dropdownBag->SetValueWithoutNotify(0);
            if (inputNumber) inputNumber->SetTextWithoutNotify("0");
            subUsable = bagUsable = numberUsable = false;
            break;
        default:
            break;
    }
    // A number has meaning only for one given ball, so another kind locks the field whatever the
    // type allowed.
    if (data.SubType != HeroStageCondSubType::OneBall) numberUsable = false;
    if (dropdownCond) dropdownCond->SetInteractable(true);
    if (dropdownSubCond) dropdownSubCond->SetInteractable(subUsable);
    if (dropdownBag) dropdownBag->SetInteractable(bagUsable);
    if (inputNumber) inputNumber->SetInteractable(numberUsable);
    // The value field is locked for every condition type.
    if (inputValue) inputValue->SetInteractable(false);
    // Comes last, so that the text shows data after the corrections above.
    if (input_json) input_json->SetTextWithoutNotify(ToJsonText(data));
}
