#pragma once
// The backend's replies as records, read by property name.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/json/JsonRecord.h"

// The balance kinds of a change request.
struct ChangeUserDataMode {
    static constexpr const char* Gold = "1";
    static constexpr const char* Diamond = "2";
    static constexpr const char* Point = "3";
    static constexpr const char* Stage = "4";
};

// The login's reply: the account.
struct UserNetData {
    std::string State;
    std::string UID;
    int32_t Gold = 0;
    int32_t Diamond = 0;
    int32_t TotalPoints = 0;
    int32_t CurrentStage = 0;
    std::string Sign;
    int32_t Status = 0;
    ENGINE_JSON_RECORD(UserNetData, State, UID, Gold, Diamond, TotalPoints, CurrentStage, Sign, Status)
};

// The reply of a balance change; TotalPoints is the account's new value of the changed kind.
struct ChangeData {
    std::string Sing;
    std::string State;
    int32_t TotalPoints = 0;
    ENGINE_JSON_RECORD(ChangeData, Sing, State, TotalPoints)
};

struct ServerTime {
    std::string Msg;
    std::string Sign;
    std::string State;
    engine::DateTime SystemTime;
    ENGINE_JSON_RECORD(ServerTime, Msg, Sign, State, SystemTime)
};

// RegTime: when the account was registered.
struct UserLoginTime {
    std::string UID;
    std::string Msg;
    std::string Sign;
    std::string State;
    engine::DateTime RegTime;
    ENGINE_JSON_RECORD(UserLoginTime, UID, Msg, Sign, State, RegTime)
};

struct StagePoint {
    std::string Msg;
    std::string Sign;
    std::string State;
    int32_t Points = 0;
    ENGINE_JSON_RECORD(StagePoint, Msg, Sign, State, Points)
};

struct ShopItem {
    int32_t id = 0;
    std::string status;
    std::string name;
    int32_t num = 0;
    std::string description;
    std::string icon;
    std::string createTime;
    int32_t version = 0;
    int32_t price = 0;
    int32_t sort = 0;
    ENGINE_JSON_RECORD(ShopItem, id, status, name, num, description, icon, createTime, version, price, sort)
};

// The goods list.
struct Shop {
    std::string State;
    std::string Sign;
    std::vector<ShopItem> Data;
    ENGINE_JSON_RECORD(Shop, State, Sign, Data)

    // The icon of the first row with that id; nullopt when none has it.
    std::optional<std::string> GetIconByGoodsID(int goodsID) const {
        for (const ShopItem& item : Data)
            if (item.id == goodsID) return item.icon;
        return std::nullopt;
    }
};

struct OrderItem {
    std::string id;
    std::string address;
    std::string uid;
    std::string version;
    std::string createTime;
    std::string goodsId;
    std::string status;
    std::string goodsName;
    ENGINE_JSON_RECORD(OrderItem, id, address, uid, version, createTime, goodsId, status, goodsName)
};

// The order list.
struct Order {
    std::string State;
    std::string Sign;
    std::vector<OrderItem> Data;
    ENGINE_JSON_RECORD(Order, State, Sign, Data)
};
