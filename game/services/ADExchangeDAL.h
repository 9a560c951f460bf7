#pragma once
// The file access of the ad-to-diamond chances: "AdExchange.json" in the data folder, a JSON array
// of ADExchangeData of which only the first record is used. Every writer reads the whole list,
// changes it and writes it back. Holds no state; callers make one per use.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "services/ADExchangeData.h"

class ADExchangeDAL {
  public:
    static constexpr std::string_view FileName = "AdExchange.json";

    // The list in the file; nullopt when there is no file (or it could not be read: it is then
    // moved aside and logged).
    std::optional<std::vector<ADExchangeData>> GetADExchangeData() const;
    // The first record; the day is not used.
    std::optional<ADExchangeData> GetADExchangeData(const engine::DateTime& day) const;
    // The first record's chances; 0 without one.
    int32_t GetChance() const;
    // Appends a record (starting a new list when there is none).
    void AddADExchangeData(const engine::DateTime& lastTime, int32_t chance) const;
    // Both fields, or the chances only, of the first record; nothing without one.
    void UpdateADExchangeData(const engine::DateTime& time, int32_t chance) const;
    void UpdateADExchangeData(int32_t chance) const;

  private:
    void Save(const std::vector<ADExchangeData>& list) const;
};
