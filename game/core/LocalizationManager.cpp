/*
 * Loads the text table into a map by key when Instance() is first called and answers lookups from
 * that map. GetText picks the column through TextIn, while GetImage reads the en column whatever
 * the language. LocalText wraps GetText for callers that want a plain string.
 */
#include "core/LocalizationManager.h"

#include "core/Tools.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"

LocalizationManager& LocalizationManager::Instance() {
    static LocalizationManager instance;
    return instance;
}

LocalizationManager::LocalizationManager() {
    auto asset = engine::Resources::Load<engine::TextAsset>("Json/L_Language");
    auto rows = asset ? Tools::ToObject<std::vector<Language>>(asset->text()) : std::nullopt;
    // Covers both a missing asset and text that does not convert; the map then stays empty, so
    // GetText gives nullopt and LocalText an empty string.
    if (!rows) {
        engine::Log::Error("多语言表格为空！！！");
        return;
    }
    // Keys are unique; should one repeat, the first row stays.
    for (auto& row : *rows)
        dic.emplace(row.key, row);
}

std::optional<std::string> LocalizationManager::GetText(const std::string& key) const {
    auto it = dic.find(key);
    if (it == dic.end()) return std::nullopt;
    return TextIn(it->second, language);
}

std::optional<std::string> LocalizationManager::TextIn(const Language& row, const std::string& language) {
    if (language == chinese) return row.cn;
    if (language == english) return row.en;
    return std::nullopt;
}

std::optional<std::string> LocalizationManager::GetImage(const std::string& key) const {
    auto it = dic.find(key);
    if (it == dic.end()) return std::nullopt;
    return it->second.en;
}

std::string LocalText(const std::string& key) {
    return LocalizationManager::Instance().GetText(key).value_or(std::string());
}
