/*
 * Keeps the route lines in a map from start id to end id and plays the light's travel along one of
 * them. ShowLine stores the end action and starts Handler, which shows the line, moves the light,
 * waits and then runs the action. Handler leaves the line, light and mask visible, so the action
 * or its owner has to call HideLine.
 */
#include "worldmap/MapLineCtl.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/tween/TransformTweens.h"
#include "worldmap/CountrySlot.h"

void MapLineCtl::ReadLines() {
    lineDict.clear();
    if (!lineContainer) return;
    for (int i = 0; i < lineContainer->childCount(); ++i) {
        engine::Transform* child = lineContainer->GetChild(i);
        const std::string& name = child->gameObject()->name();
        // The name is cut at the first underscore: "3_12" becomes start 3 and end 12. Children
        // without an underscore or a RouteLine are skipped silently.
        const size_t cut = name.find('_');
        auto* route = child->GetComponent<RouteLine>();
        if (cut == std::string::npos || !route) continue;
        // std::stoi throws on text that is no number or is out of range; catching it per child
        // lets the remaining lines still be read.
        try {
            lineDict[std::stoi(name.substr(0, cut))][std::stoi(name.substr(cut + 1))] = route;
        } catch (const std::exception&) {
            engine::Log::Warning("MapLineCtl: route line \"" + name + "\" is not named <start>_<end>");
        }
    }
}

RouteLine* MapLineCtl::GetLine(int start, int end) {
    // The controller may be asked before it has woken (its panel enables first).
    if (lineDict.empty()) ReadLines();
    // Looked up with find, since operator[] would insert empty entries for unknown ids. The pair
    // is directed: 1_2 does not answer for 2_1.
    auto from = lineDict.find(start);
    if (from == lineDict.end()) return nullptr;
    auto to = from->second.find(end);
    return to == from->second.end() ? nullptr : to->second.Get();
}

engine::Transform* MapLineCtl::SignOf(int countryID) const {
    for (const auto& slot : countrySlots)
        if (slot && slot->CountryID == countryID) return slot->sign.Get();
    return nullptr;
}

void MapLineCtl::ShowLine(int start, int end, std::function<void()> action) {
    call = std::move(action);
    if (!GetLine(start, end)) {
        engine::Log::Error("MapLineCtl: no route line " + std::to_string(start) + "_" + std::to_string(end));
        // The action is moved out and the member cleared before the call, so an action that itself
        // calls ShowLine can store a new one without it being wiped afterwards.
        auto now = std::move(call);
        call = nullptr;
        if (now) now();
        return;
    }
    StartCoroutine(Handler(start, end));
}

engine::Routine MapLineCtl::Handler(int start, int end) {
    line = GetLine(start, end);
    if (!line) co_return;
    line->gameObject()->SetActive(true);
    if (mask) mask->SetActive(true);
    engine::Transform* from = SignOf(start);
    engine::Transform* to = SignOf(end);
    if (lightPoint) {
        lightPoint->gameObject()->SetActive(true);
        // Without a start anchor the light begins at the line's first point; without an end anchor
        // it stays where it began.
        lightPoint->SetPosition(from ? from->position() : line->GetWorldPosition(0));
        if (to)
            engine::TweenMove(lightPoint.Get(), to->position(), kTravelTime)->SetEase(engine::Ease::InCubic);
        // Turned to face along the line's first segment.
        const engine::Vector3 p0 = line->GetPosition(0);
        const engine::Vector3 p1 = line->GetPosition(1);
        const float a = engine::Vector3::Angle(p1 - p0, engine::Vector3::right);
        const engine::Vector3 cross = engine::Vector3::Cross(p1, p0);
        const float signedAngle = std::atan2(cross.x, engine::Vector3::Dot(p1, p0));
        lightPoint->SetLocalEulerAngles({0, 0, signedAngle >= 0 ? a : 360 - a});
    }
    // The travel takes 1.5 s, so the light rests at the end for about 0.3 s before the action
    // runs.
    co_await engine::WaitForSeconds(kEndTime);
    auto action = std::move(call);
    call = nullptr;
    if (action) action();
}

void MapLineCtl::HideLine() {
    if (!line) return;
    line->gameObject()->SetActive(false);
    if (lightPoint) lightPoint->gameObject()->SetActive(false);
    if (mask) mask->SetActive(false);
    line = nullptr;
}
