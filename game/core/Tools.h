#pragma once
// Static helpers shared by the whole game: JSON text, the clock, gold text, dice, random order and
// table geometry.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/WholeDefine.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/core/math/Math.h"
#include "engine/json/JsonSerialize.h"
#include "engine/physics/PhysicsTypes.h"

class Tools {
  public:
    // Entry k: the chance that three dice sum to at most 3 + k, truncated to four decimals.
    static constexpr float DiceRateList[16] = {0.0046f, 0.0185f, 0.0462f, 0.0925f, 0.162f,  0.2592f,
                                               0.375f,  0.5f,    0.625f,  0.7407f, 0.8379f, 0.9074f,
                                               0.9537f, 0.9814f, 0.9953f, 1.0f};

    template <typename T>
    static std::string ToJson(const T& obj, bool isCompress = false) {
        return engine::ToJson(obj);
    }
    // Never fails: unreadable text gives nullopt and one log line with the reader's message.
    template <typename T>
    static std::optional<T> ToObject(std::string_view json, bool isDecompress = false) {
        return engine::FromJson<T>(json);
    }
    template <typename T>
    static std::optional<T> Clone(const T& obj) {
        return ToObject<T>(ToJson(obj));
    }

    static engine::DateTime GetNowTime();
    // Whole seconds between the two times, absolute.
    static int64_t GetTimeDifferSecond(const engine::DateTime& time1, const engine::DateTime& time2);
    // Whole seconds from 1970-01-01 to now, counted on the local clock.
    static int64_t GetTimeStamp();
    static int GetTimeDifferDay(const engine::DateTime& dateStart, const engine::DateTime& dateEnd);

    static bool FloatEquals(float a, float b);
    static float EllipsisFloat2(float value);
    static std::string Convert_Gold(int64_t count);

    static float AngleSigned(const engine::Vector3& v1, const engine::Vector3& v2, const engine::Vector3& n);
    static float Angle_360(const engine::Vector3& from_, const engine::Vector3& to_);
    static bool OutTable(const engine::Vector3& pos);

    // Every layer but 8, 11, 17, 23 and 24, and the aids' markers on 26 and 27 (the free-ball area,
    // the pocket mouths): what the aiming cast may hit.
    static constexpr int kAimCastMask = static_cast<int>(0xFE7DF6FFu & ~(3u << 26));
    // The one aiming cast: a sphere of radius 0.5 along direction against kAimCastMask.
    static bool SphereCast(const engine::Vector3& origin, const engine::Vector3& direction,
                           engine::RaycastHit& hit, float maxDistance);

    // A new list with the elements in uniformly random order (Fisher-Yates); the input is unchanged.
    template <typename T>
    static std::vector<T> RandomList(const std::vector<T>& list) {
        std::vector<T> result(list);
        for (int i = static_cast<int>(result.size()) - 1; i > 0; --i) {
            int j = engine::Random::Range(0, i + 1);
            std::swap(result[static_cast<size_t>(i)], result[static_cast<size_t>(j)]);
        }
        return result;
    }
    // Three die faces that sum to totalPoint; nullopt outside 3 to 18.
    static std::optional<std::vector<int>> RandomPoint(int totalPoint);
};
