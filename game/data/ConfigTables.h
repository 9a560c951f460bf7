#pragma once
// The configuration tables of every subsystem and the saved player state, initialised in one fixed
// order at start-up (MainMgr::InitLocalData). Each entry names the entries it reads while it
// initialises; they come earlier in the order.
#include <functional>
#include <string_view>
#include <vector>

class ConfigTables {
  public:
    struct Entry {
        std::string_view name;
        std::function<void()> init;
        std::vector<std::string_view> needs;
    };

    // The tables in their order, the player state store last.
    static const std::vector<Entry>& Order();
    // Runs every entry of Order().
    static void InitAll();
};
