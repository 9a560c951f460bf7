/*
 * Filters log lines by category, draws optional marker shapes, and collects the engine's log for
 * the on-screen console. Log goes through the single DebugTools instance to Write, which checks
 * the switches before it formats anything. Shapes are remembered when made so that the Clear calls
 * can destroy them. ErrorConsole is separate: it listens to the engine log itself, so it also
 * receives messages that never passed through DebugTools.
 */
#include "core/DebugTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {
// The engine's default unlit UI shader.
constexpr const char* kLineShader = "UI/Default";
// The order must follow the values of DebugLogType, since names are found by index: CueCtl is 11
// and so is its entry. The constructor also walks this array, so a category without a name here
// gets no switch.
constexpr std::string_view kTypeNames[] = {"AI",        "AIFrame",       "PointBGCtl", "AIReporter",
                                           "GameCtl",   "StageLoader",   "NodeCtrl",   "RewardStageNodeCtl",
                                           "AINodeCtl", "Bout",          "Correct",    "CueCtl",
                                           "TouchCtl",  "TreasureChest", "Shop",       "EventTracking"};
}  // namespace

// A value outside the table gives an empty view. The others point at string literals and stay
// valid for the whole run.
std::string_view DebugLogTypeName(DebugLogType type) {
    auto index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(std::size(kTypeNames))) return {};
    return kTypeNames[index];
}

DebugTools::DebugTools() {
    for (int i = 0; i < static_cast<int>(std::size(kTypeNames)); ++i) {
        auto type = static_cast<DebugLogType>(i);
        // Only these two categories start switched on.
        isShowTypeLogDic[type] = type == DebugLogType::GameCtl || type == DebugLogType::EventTracking;
    }
}

DebugTools& DebugTools::Instance() {
    static DebugTools instance;
    return instance;
}

void DebugTools::Log(DebugLogType type, DebugLogLevel level, std::string_view msg) {
    Instance().Write(type, level, msg);
}

// The category switch is tested before the level, so even an Error line is dropped while its
// category is off.
void DebugTools::Write(DebugLogType type, DebugLogLevel level, std::string_view msg) const {
    if (!isShowLog) return;
    auto it = isShowTypeLogDic.find(type);
    if (it == isShowTypeLogDic.end()) {
        // A category without a switch is reported on each call, by number if it has no name: 16
        // gives "16".
        std::string name = DebugLogTypeName(type).empty() ? std::to_string(static_cast<int>(type))
                                                          : std::string(DebugLogTypeName(type));
        engine::Log::Error(name + "：类型的Log没有初始化");
        return;
    }
    if (!it->second) return;
    // GameCtl with the message "start" becomes "GameCtl:start".
    std::string line = fmt::format("{}:{}", DebugLogTypeName(type), msg);
    switch (level) {
        case DebugLogLevel::Warning:
            engine::Log::Warning(line);
            break;
        case DebugLogLevel::Normal:
            engine::Log::Info(line);
            break;
        case DebugLogLevel::Error:
            engine::Log::Error(line);
            break;
    }
}

void DebugTools::CreateDebugSphere(const engine::Vector3& pos, const engine::Color& color, float size) {
    // With the switch off nothing is created or remembered, so calls can stay in place.
    if (!isCreateDebugSphere) return;
    engine::GameObject* sphere = engine::CreatePrimitive(engine::PrimitiveType::Sphere);
    sphere->transform()->SetPosition(pos);
    sphere->transform()->SetLocalScale(engine::Vector3::one * size);
    sphere->GetComponent<engine::MeshRenderer>()->material()->SetColor(color);
    // A marker only: it keeps the sphere's collider, disabled, so that casts never hit it.
    sphere->AddComponent<engine::SphereCollider>()->SetEnabled(false);
    shperes.emplace_back(sphere);
}

// Does not look at the switch, so spheres made earlier can still be removed after it was turned
// off.
void DebugTools::ClearSpheres() {
    for (auto& sphere : shperes)
        engine::Destroy(sphere.Get());
    shperes.clear();
}

void DebugTools::CreateDebugLine(const engine::Vector3& startPos, const engine::Vector3& endPos,
                                 const engine::Color& color, float lineWidth) {
    if (!isCreateDebugLine) return;
    engine::GameObject* line = engine::GameObject::Create("line");
    auto* renderer = line->AddComponent<engine::LineRenderer>();
    // Each line gets a material of its own, so changing one leaves the others as they are.
    renderer->SetSharedMaterial(std::make_shared<engine::Material>("line", kLineShader));
    renderer->startWidth = lineWidth;
    renderer->endWidth = lineWidth;
    renderer->startColor = color;
    renderer->endColor = color;
    renderer->SetPositions({startPos, endPos});
    lines.emplace_back(line);
}

void DebugTools::ClearLines() {
    for (auto& line : lines)
        engine::Destroy(line.Get());
    lines.clear();
}

engine::Color DebugTools::GetRandomColor() {
    return {engine::Random::Range(0.0f, 1.0f), engine::Random::Range(0.0f, 1.0f),
            engine::Random::Range(0.0f, 1.0f), 1.0f};
}

void ErrorConsole::OnEnable() {
    // Zero means not registered; the test keeps a second enable from adding a listener that would
    // double every message.
    if (listener_) return;
    listener_ =
        engine::Log::AddListener([this](engine::LogLevel, std::string_view message) { Append(message); });
}

void ErrorConsole::OnDisable() {
    if (!listener_) return;
    engine::Log::RemoveListener(listener_);
    // The reset lets OnDestroy call this again without effect and lets a later OnEnable register
    // anew. Removal matters because the listener holds this object's raw pointer.
    listener_ = 0;
}

// Must not log, as the message would come back here through the listener.
void ErrorConsole::Append(std::string_view message) {
    m_logs.append(message);
    m_logs.push_back('\n');
    // Cuts bytes from the front: 65,530 stored plus a 10-byte message and its line break make
    // 65,541, so 5 go. The text may then begin in the middle of a line or of a multi-byte
    // character.
    if (m_logs.size() > kMaxText) m_logs.erase(0, m_logs.size() - kMaxText);
}

void DebugMgr::Update() {
    engine::Input::GetKeyDown(engine::KeyCode::P);
    engine::Input::GetKeyDown(engine::KeyCode::O);
}
