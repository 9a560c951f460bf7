/*
 * Holds a chosen index into options and, while open, a list and a blocker placed under the root
 * canvas rather than under the dropdown. Show clones the template, finds the item inside the clone
 * by child indices recorded on the original, and copies it once per option. A click on an item
 * goes through OnSelectItem to SetValue and then Hide; the blocker's button calls Hide alone. The
 * list_ reference doubles as the open state, so whatever closes the list has to reset it.
 */
#include "engine/ui/controls/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

namespace engine::ui {
namespace {

// Child indices from `root` down to `target`; false when `target` is not below `root`.
bool PathBetween(Transform* root, Transform* target, std::vector<int>& path) {
    // Indices are gathered on the way up and then reversed: a target that is child 2 of the root's
    // child 0 gives 2, 0 and ends as 0, 2. On failure the path may hold leftovers, so the result
    // has to be checked first.
    path.clear();
    for (Transform* t = target; t; t = t->parent()) {
        if (t == root) {
            std::reverse(path.begin(), path.end());
            return true;
        }
        if (!t->parent()) break;
        path.push_back(t->GetSiblingIndex());
    }
    return false;
}

// An empty path gives the root itself; an index the tree does not have gives null.
Transform* Follow(Transform* root, const std::vector<int>& path) {
    Transform* t = root;
    for (int index : path) {
        if (!t || index >= t->childCount()) return nullptr;
        t = t->GetChild(index);
    }
    return t;
}

}  // namespace

// The open list, blocker and item toggles are left out, so a copy starts closed and cannot destroy
// the list of the dropdown it came from.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      templateRect(other.templateRect),
      captionText(other.captionText),
      captionImage(other.captionImage),
      itemText(other.itemText),
      itemImage(other.itemImage),
      options(other.options),
      onValueChanged(other.onValueChanged),
      value_(other.value_) {}

void Dropdown::SetValue(int value) {
    Set(value, true);
}

void Dropdown::SetValueWithoutNotify(int value) {
    Set(value, false);
}

// Out-of-range values are clamped, so 7 among three options chooses 2. Choosing the current value
// again does nothing, and the caption is refreshed before listeners run.
void Dropdown::Set(int value, bool sendCallback) {
    if (options.empty()) return;
    value = std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    if (value == value_) return;
    value_ = value;
    RefreshShownValue();
    if (sendCallback) onValueChanged.Invoke(value_);
}

// options is public and may shrink without value_ following, so an index outside it shows an empty
// caption instead of reading past the end.
void Dropdown::RefreshShownValue() {
    const OptionData* shown = value_ >= 0 && value_ < static_cast<int>(options.size())
                                  ? &options[static_cast<size_t>(value_)]
                                  : nullptr;
    if (Text* caption = captionText.Get()) caption->SetText(shown ? shown->text : std::string());
    if (Image* image = captionImage.Get()) {
        image->SetSprite(shown ? shown->image : nullptr);
        image->SetEnabled(shown && shown->image);
    }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        options.push_back({t, nullptr});
    // The value stays as it was and no event is sent; on an empty dropdown at 0, the first option
    // added simply appears in the caption.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& data) {
    options.insert(options.end(), data.begin(), data.end());
    RefreshShownValue();
}

// The value returns to 0 without invoking onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

std::vector<Toggle*> Dropdown::items() const {
    std::vector<Toggle*> out;
    for (auto& t : items_)
        if (t) out.push_back(t.Get());
    return out;
}

void Dropdown::Show() {
    if (!IsActive() || !IsInteractable() || IsExpanded()) return;
    RectTransform* tmpl = templateRect.Get();
    if (!tmpl) {
        Log::Error("Dropdown: the template is not assigned.");
        return;
    }
    auto* itemToggle = tmpl->gameObject()->GetComponentInChildren<Toggle>(true);
    if (!itemToggle) {
        Log::Error("Dropdown: the template has no item with a Toggle.");
        return;
    }
    Canvas* canvas = FindCanvasOf(gameObject());
    // Without a canvas, the topmost ancestor takes the list instead.
    Transform* layer = canvas ? canvas->rootCanvas()->transform() : transform()->root();

    // itemText and itemImage point into the template, not into its copies. Recording the way down
    // as child indices lets the matching objects be found in each clone.
    std::vector<int> itemPath, textPath, imagePath;
    PathBetween(tmpl, itemToggle->transform(), itemPath);
    bool hasText = itemText && PathBetween(itemToggle->transform(), itemText->transform(), textPath);
    bool hasImage = itemImage && PathBetween(itemToggle->transform(), itemImage->transform(), imagePath);

    // A full-screen blocker under the list closes it on a click elsewhere.
    GameObject* blocker = CreateUIObject("Blocker", layer);
    StretchToParent(dynamic_cast<RectTransform*>(blocker->transform()));
    // The image is fully transparent, yet it gives the blocker's button a graphic for the pointer
    // to hit.
    blocker->AddComponent<Image>()->SetColor(Color::clear);
    blocker->AddComponent<Button>()->onClick.AddListener(
        {this, "blocker"}, [this] { Hide(); }, Life());
    blocker_ = blocker;

    // The clone starts beside the template and then moves to the layer keeping its world
    // placement, so it opens where the template sits.
    GameObject* list = Instantiate(tmpl->gameObject(), tmpl->parent(), false);
    list->SetName("Dropdown List");
    list->SetActive(true);
    list->transform()->SetParent(layer, true);
    // The blocker joined the layer earlier, so going last puts the list above it and lets the
    // items receive clicks.
    list->transform()->SetAsLastSibling();
    list_ = list;

    Transform* itemTemplate = Follow(list->transform(), itemPath);
    auto* itemRect = dynamic_cast<RectTransform*>(itemTemplate);
    // Both list_ and blocker_ are stored by now, so Hide can still remove them after this early
    // return.
    if (!itemTemplate) return;
    // This item stays hidden as the pattern for the rows, which is why each copy is switched on
    // below.
    itemTemplate->gameObject()->SetActive(false);
    float itemHeight = itemRect ? itemRect->rect().height : 0.0f;
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = Instantiate(itemTemplate->gameObject(), itemTemplate->parent(), false);
        item->SetName("Item " + std::to_string(i) + ": " + options[i].text);
        item->SetActive(true);
        // Rows run downwards from the pattern: with an item 30 high, option 0 lies on it and
        // option 2 lies 60 below.
        if (auto* r = dynamic_cast<RectTransform*>(item->transform()); r && itemRect)
            r->SetAnchoredPosition(itemRect->anchoredPosition() -
                                   Vector2(0, itemHeight * static_cast<float>(i)));
        if (hasText)
            if (Transform* t = Follow(item->transform(), textPath))
                if (auto* label = t->gameObject()->GetComponent<Text>()) label->SetText(options[i].text);
        if (hasImage)
            if (Transform* t = Follow(item->transform(), imagePath))
                if (auto* img = t->gameObject()->GetComponent<Image>()) {
                    img->SetSprite(options[i].image);
                    img->SetEnabled(static_cast<bool>(options[i].image));
                }
        auto* toggle = item->GetComponent<Toggle>();
        if (!toggle) continue;
        // Set silently and before the listener is added, so building the list chooses nothing.
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
        int index = static_cast<int>(i);
        // The toggle's new state is ignored. Clicking the chosen item switches it off, but its
        // index is still selected, Set finds no change, and the list closes.
        toggle->onValueChanged.AddListener(
            {this, "item" + std::to_string(i)}, [this, index](bool) { OnSelectItem(index); }, Life());
        items_.emplace_back(toggle);
    }
}

// Value listeners run before Hide, so they still find the dropdown expanded.
void Dropdown::OnSelectItem(int index) {
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    // Hidden at once, gone at the end of the frame.
    for (GameObject* go : {list_.Get(), blocker_.Get()}) {
        if (!go) continue;
        go->SetActive(false);
        Destroy(go);
    }
    // Resetting now makes IsExpanded false at once, so Show can open a new list before the old
    // objects are gone. Calling Hide while closed does nothing.
    list_.Reset();
    blocker_.Reset();
    items_.clear();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    Show();
}

void Dropdown::OnSubmit(BaseEventData&) {
    Show();
}

void Dropdown::OnCancel(BaseEventData&) {
    Hide();
}

// The list and blocker are not children of the dropdown, so disabling it would leave them on
// screen unless they were destroyed here.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    for (GameObject* go : {list_.Get(), blocker_.Get()})
        if (go) Destroy(go);
    list_.Reset();
    blocker_.Reset();
    items_.clear();
}

}  // namespace engine::ui
