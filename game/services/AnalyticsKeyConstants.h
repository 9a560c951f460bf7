/*
 * Holds event ids as compile-time text, so that the methods of AnalyticsTools take one spelling
 * from one place. AnalyticsTools decides for each id whether it goes out at every call or a single
 * time per level or item. For a single-time id the text is also the start of the marker saved on
 * the device, so changing it makes a device that already reported the event send it again.
 */
#pragma once
// The ids of the gameplay analytics events ("n_" ids).
#include <string_view>

struct AnalyticsKeyConstants {
    static constexpr std::string_view LOGIN = "n_login";
    // Sent once per node id; the saved marker is this text plus the id, as in
    // "n_loadlevelfinished12" for node "12".
    static constexpr std::string_view LOADLEVELFINISHED = "n_loadlevelfinished";
    // The four first-star ids go out once per level id, each with its own marker.
    static constexpr std::string_view LEVELFIRSTSTAR0 = "n_levelfirststar0";
    static constexpr std::string_view LEVELFIRSTSTAR1 = "n_levelfirststar1";
    static constexpr std::string_view LEVELFIRSTSTAR2 = "n_levelfirststar2";
    static constexpr std::string_view LEVELFIRSTSTAR3 = "n_levelfirststar3";
    // These repeat at every call, unlike the first-star ids above.
    static constexpr std::string_view LEVELSTAR0 = "n_levelstar0";
    static constexpr std::string_view LEVELSTAR1 = "n_levelstar1";
    static constexpr std::string_view LEVELSTAR2 = "n_levelstar2";
    static constexpr std::string_view LEVELSTAR3 = "n_levelstar3";
    static constexpr std::string_view LEVELRESTART = "n_levelrestart";
    // Also sent once per stage, although its name has no FIRST.
    static constexpr std::string_view LEVELCLEARANCE = "n_levelclearance";
    static constexpr std::string_view LEVELDEATH = "n_leveldeath";
    static constexpr std::string_view LEVELMAININBAG = "n_levelmaininbag";
    static constexpr std::string_view AILOSE = "n_ailose";
    static constexpr std::string_view AISUCCESS = "n_aisuccess";
    static constexpr std::string_view REWARDLOSE = "n_rewardlose";
    static constexpr std::string_view LEVELCONSUME = "n_levelconsume";
    static constexpr std::string_view NOTARGETBALLINBAG = "n_notargetballinbag";
    static constexpr std::string_view GAMBLE = "n_gamble";
    static constexpr std::string_view OPENSHOP = "n_openshop";
    static constexpr std::string_view BUYCLUB = "n_buyclub";
    static constexpr std::string_view BUYTABLE = "n_buytable";
    static constexpr std::string_view BUYTRAILING = "n_buytrailing";
    static constexpr std::string_view BUYTAINI = "n_buytaini";
    static constexpr std::string_view BUYTOOLS = "n_buytools";
    static constexpr std::string_view ADSREVIVE = "n_adsrevive";
    static constexpr std::string_view ADSBUYDIAMOND = "n_adsbuydiamond";
    static constexpr std::string_view ADSBUYPHYSICALSTRENGTH = "n_adsbuyphysicalstrength";
    static constexpr std::string_view ONLINEREWARDS = "n_onlinerewards";
    // Once per constellation, while TOTALZODIAC repeats.
    static constexpr std::string_view FIRSTZODIAC = "n_firstzodiac";
    static constexpr std::string_view TOTALZODIAC = "n_totalzodiac";
    static constexpr std::string_view CLEARANCEZODIAC = "n_clearancezodiac";
    // In this group the FIRST ids are sent once per id, the TOTAL ids at every call.
    static constexpr std::string_view FIRSTDIAMONDMUSEUM = "n_firstdiamondmuseum";
    static constexpr std::string_view FIRSTCLEARANCEDIAMONDMUSEUM = "n_firstclearancediamondmuseum";
    static constexpr std::string_view TOTALDIAMONDMUSEUM = "n_totaldiamondmuseum";
    static constexpr std::string_view TOTALCLEARANCEDIAMONDMUSEUM = "n_totalclearancediamondmuseum";
    static constexpr std::string_view TOTALCLEARANCELOGINGIFTBAG = "n_totalclearancelogingiftbag";
    static constexpr std::string_view ADSDOUBLEREWARD = "n_adsdoublereward";
    static constexpr std::string_view ADSXINGZUOPLAYAGAIN = "n_adsxingzuoplayagain";
};
