#pragma once
// Base of the configuration singletons (LocalData_<Subject>). Instance() makes one on first use and
// never reads its tables: start-up calls Init in a fixed order, so a singleton asked for earlier has
// empty tables. Init again adds nothing already there (rows keyed by id keep their first row) and
// replaces the lists.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonBase.h"
#include "core/Tools.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"

class LocalDataBase {
  public:
    virtual ~LocalDataBase() = default;
    virtual void Init() = 0;

  protected:
    // The rows of the list table "Json/L_" + subject; empty (and logged) when it cannot be read.
    template <typename Row>
    static std::vector<Row> ReadList(const std::string& subject) {
        auto asset = engine::Resources::Load<engine::TextAsset>("Json/L_" + subject);
        if (!asset) return {};
        auto rows = Tools::ToObject<std::vector<Row>>(asset->text());
        return rows ? std::move(*rows) : std::vector<Row>{};
    }
    // Adds rows by id in list order; an id already present keeps its first row.
    template <typename Row, typename Key, typename Map>
    static void AddById(Map& table, const std::vector<Row>& rows, Key Row::*id) {
        for (const Row& row : rows)
            table.try_emplace(row.*id, std::make_shared<Row>(row));
    }
};

// The static instance of a configuration singleton; Init is never called here. Tests start afresh
// through SingletonBaseRegistry::ResetAll.
template <typename T>
class LocalDataSingleton : public LocalDataBase {
  public:
    static T& Instance() {
        if (!slot_) {
            slot_ = std::make_unique<T>();
            SingletonBaseRegistry::Register([] { slot_.reset(); });
        }
        return *slot_;
    }

  private:
    static inline std::unique_ptr<T> slot_;
};
