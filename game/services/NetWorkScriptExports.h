#pragma once
// The backend client as the scripts see it: NetWorkMgr (Instance, the login, balance, time, stage
// reward and exchange operations, Post and Get, userNetData) and the UserNetData record. Script
// callbacks are optional functions; a time reaches them as its text (the date-time text format of
// TimeTools). The goods list and the order list (GetShopData, shop, GetOrders, order) come with the
// points shop's types. Registers them with the script environment (LuaExternalExports).
void RegisterNetWorkScriptExports();
