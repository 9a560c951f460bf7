#include "ui/UIComponentBase.h"

#include <vector>

#include "core/Tools.h"

void UIComponentBase::AddTweener(engine::TweenerPtr tw, std::optional<std::string> key) {
    std::string name = key ? *key : std::to_string(Tools::GetTimeStamp());
    auto it = twDict.find(name);
    if (it != twDict.end()) {
        engine::TweenerPtr old = it->second;
        twDict.erase(name);
        if (old) old->Kill(true);
    }
    twDict.insert_or_assign(name, std::move(tw));
}

void UIComponentBase::Clear() {
    // Completing a tween may run callbacks that register new ones; those stay for the next Clear.
    std::vector<engine::TweenerPtr> tweens;
    for (auto& [key, tw] : twDict)
        tweens.push_back(tw);
    twDict.clear();
    for (auto& tw : tweens)
        if (tw) tw->Kill(true);
}
