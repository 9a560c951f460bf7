#pragma once
// Categorised logging with fixed per-category switches, optional debug shapes, and the on-screen
// error console's text.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"

enum class DebugLogType {
    AI = 0,
    AIFrame = 1,
    PointBGCtl = 2,
    AIReporter = 3,
    GameCtl = 4,
    StageLoader = 5,
    NodeCtrl = 6,
    RewardStageNodeCtl = 7,
    AINodeCtl = 8,
    Bout = 9,
    Correct = 10,
    CueCtl = 11,
    TouchCtl = 12,
    TreasureChest = 13,
    Shop = 14,
    EventTracking = 15,
};

enum class DebugLogLevel { Error = 0, Normal = 1, Warning = 2 };

std::string_view DebugLogTypeName(DebugLogType type);

class DebugTools {
  public:
    static DebugTools& Instance();

    static void Log(DebugLogType type, DebugLogLevel level, std::string_view msg);
    static void Log(DebugLogType type, std::string_view msg) { Log(type, DebugLogLevel::Normal, msg); }

    void CreateDebugSphere(const engine::Vector3& pos, const engine::Color& color, float size);
    void CreateDebugSphere(const engine::Vector3& pos, float size) {
        CreateDebugSphere(pos, engine::Color::red, size);
    }
    void ClearSpheres();
    void CreateDebugLine(const engine::Vector3& startPos, const engine::Vector3& endPos,
                         const engine::Color& color, float lineWidth);
    void CreateDebugLine(const engine::Vector3& startPos, const engine::Vector3& endPos) {
        CreateDebugLine(startPos, endPos, engine::Color::red, 0.1f);
    }
    void ClearLines();
    static engine::Color GetRandomColor();

    // A category's switch (the start values are the game's configuration); a developer (or a test)
    // turns one on to read its lines.
    void SetLogSwitch(DebugLogType type, bool on) { isShowTypeLogDic[type] = on; }
    // The shape switches are off in the game; a developer (or a test) turns them on to see casts.
    void SetShapeSwitches(bool spheres, bool lines) {
        isCreateDebugSphere = spheres;
        isCreateDebugLine = lines;
    }
    const std::vector<engine::Ref<engine::GameObject>>& Spheres() const { return shperes; }
    const std::vector<engine::Ref<engine::GameObject>>& Lines() const { return lines; }

  private:
    DebugTools();
    void Write(DebugLogType type, DebugLogLevel level, std::string_view msg) const;

    bool isShowLog = true;
    std::map<DebugLogType, bool> isShowTypeLogDic;
    bool isCreateDebugSphere = false;
    bool isCreateDebugLine = false;
    std::vector<engine::Ref<engine::GameObject>> shperes;
    std::vector<engine::Ref<engine::GameObject>> lines;
};

// Copies every engine log message into a scrolling text while enabled. The text keeps the last
// 64 KB so that a long session cannot grow it without bound.
class ErrorConsole : public engine::Behaviour {
  public:
    static constexpr size_t kMaxText = 64 * 1024;

    std::string m_logs;
    bool Log = false;
    engine::Vector2 m_scroll;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

  private:
    void Append(std::string_view message);
    int listener_ = 0;
};

// A debug component without behaviour: it reads the P and O keys every frame and does nothing with them.
class DebugMgr : public engine::Behaviour {
  public:
    void Update() override;
};
