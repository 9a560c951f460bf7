// The engine's types for the scripts: the scene types, the slider control and the tweening library.
#include <any>
#include <optional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaEngineTypes.h"
#include "engine/script/LuaEnum.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/controls/Slider.h"
#include "script/LuaExports.h"

namespace {

using engine::LuaClass;

// A tween id from a script: a text or a whole number; anything else matches nothing.
engine::TweenId TweenIdOf(const std::any& value) {
    // The pointer form of any_cast gives null on another type instead of throwing, so the two
    // forms are tried in turn. A fractional number such as 2.5 is held as a double, fits neither
    // and ends as the default id.
    if (auto* number = std::any_cast<int64_t>(&value)) return engine::TweenId(static_cast<int>(*number));
    if (auto* text = std::any_cast<std::string>(&value)) return engine::TweenId(*text);
    return {};
}

// The chainable options, returning the concrete tween so that chains keep its own members.
template <typename T>
void AddTweenOptions(LuaClass<T>& cls) {
    using Ptr = std::shared_ptr<T>;
    // ExportTweens runs this for Tweener and for Sequence but not for the base Tween, so a value
    // the scripts know just as a Tween has the playback controls and none of these options. The
    // spelled-out Ptr return makes each setter's result fit the concrete type: a setter of T that
    // returned a base pointer would not compile here.
    cls.Method("SetEase", [](T& t, engine::Ease ease) -> Ptr { return t.SetEase(ease); })
        .Method("SetDelay", [](T& t, float seconds) -> Ptr { return t.SetDelay(seconds); })
        .Method("SetLoops",
                [](T& t, int count, std::optional<engine::LoopType> type) -> Ptr {
                    // SetLoops(3) from a script means three loops of type Restart; the C++ default
                    // arguments do not reach Lua, so each optional parameter gets its default in
                    // the lambda.
                    return t.SetLoops(count, type.value_or(engine::LoopType::Restart));
                })
        .Method(
            "SetRelative",
            [](T& t, std::optional<bool> relative) -> Ptr { return t.SetRelative(relative.value_or(true)); })
        .Method("SetId", [](T& t, std::any id) -> Ptr { return t.SetId(TweenIdOf(id)); })
        .Method("SetTarget", [](T& t, engine::Object* target) -> Ptr { return t.SetTarget(target); })
        .Method("SetUpdate", [](T& t, bool unscaledTime) -> Ptr { return t.SetUpdate(unscaledTime); })
        .Method("SetAutoKill", [](T& t, bool autoKill) -> Ptr { return t.SetAutoKill(autoKill); })
        .Method("OnStart", [](T& t, engine::TweenCallback callback) -> Ptr { return t.OnStart(callback); })
        .Method("OnUpdate", [](T& t, engine::TweenCallback callback) -> Ptr { return t.OnUpdate(callback); })
        .Method("OnStepComplete",
                [](T& t, engine::TweenCallback callback) -> Ptr { return t.OnStepComplete(callback); })
        .Method("OnComplete",
                [](T& t, engine::TweenCallback callback) -> Ptr { return t.OnComplete(callback); })
        .Method("OnKill", [](T& t, engine::TweenCallback callback) -> Ptr { return t.OnKill(callback); });
}

// Each writable property pairs a getter with the slider's own Set method, so an assignment in a
// script takes the same path as a compiled call and not a raw field write. SetValueWithoutNotify
// is a method because the value property already stands for SetValue.
void ExportSlider(engine::LuaState& lua) {
    using engine::ui::Slider;
    LuaClass<Slider>(lua, "Slider")
        .Base<engine::Behaviour>()
        .Property("value", &Slider::value, [](Slider& s, float v) { s.SetValue(v); })
        .Property("minValue", &Slider::minValue, [](Slider& s, float v) { s.SetMinValue(v); })
        .Property("maxValue", &Slider::maxValue, [](Slider& s, float v) { s.SetMaxValue(v); })
        .Property("normalizedValue", &Slider::normalizedValue,
                  [](Slider& s, float v) { s.SetNormalizedValue(v); })
        .Property("interactable", &Slider::interactable, [](Slider& s, bool v) { s.SetInteractable(v); })
        .Method("SetValueWithoutNotify", [](Slider& s, float v) { s.SetValueWithoutNotify(v); });
}

// Registers the enums first, then Tween ahead of Tweener and Sequence, which both name it as their
// base, and last the static functions that create and stop tweens. Keep a base class ahead of the
// classes built on it when adding one.
void ExportTweens(engine::LuaState& lua) {
    engine::LuaEnum<engine::Ease> ease(lua, "Ease");
    // Walks the numeric values from Linear to InOutBounce, both included. This needs the enum to
    // be without gaps and to keep these two at its ends: an ease placed after InOutBounce would
    // not reach the scripts. The names come from Easing::Name, so renaming an ease there renames
    // it for the scripts too.
    for (int i = static_cast<int>(engine::Ease::Linear); i <= static_cast<int>(engine::Ease::InOutBounce);
         ++i) {
        auto value = static_cast<engine::Ease>(i);
        ease.Value(std::string(engine::Easing::Name(value)), value);
    }
    // These two enums are listed by hand, unlike Ease, so a new loop type or rotate mode has to be
    // added here before a script can name it.
    engine::LuaEnum<engine::LoopType>(lua, "LoopType")
        .Value("Restart", engine::LoopType::Restart)
        .Value("Yoyo", engine::LoopType::Yoyo)
        .Value("Incremental", engine::LoopType::Incremental);
    engine::LuaEnum<engine::RotateMode>(lua, "RotateMode")
        .Value("Fast", engine::RotateMode::Fast)
        .Value("FastBeyond360", engine::RotateMode::FastBeyond360);

    using engine::Tween;
    // Optional arguments have different defaults: Kill() stops without completing, while Restart()
    // includes the delay.
    LuaClass<Tween>(lua, "Tween")
        .Method("Kill", [](Tween& t, std::optional<bool> complete) { t.Kill(complete.value_or(false)); })
        .Method("Complete", &Tween::Complete)
        .Method("Pause", &Tween::Pause)
        .Method("Play", &Tween::Play)
        .Method("TogglePause", &Tween::TogglePause)
        .Method("Restart",
                [](Tween& t, std::optional<bool> includeDelay) { t.Restart(includeDelay.value_or(true)); })
        .Method("Rewind", &Tween::Rewind)
        .Method("IsActive", &Tween::IsActive)
        .Method("IsPlaying", &Tween::IsPlaying)
        .Method("IsComplete", &Tween::IsComplete)
        .Method("Duration",
                [](const Tween& t, std::optional<bool> includeLoops) {
                    // Duration() asks for the time with loops and Duration(false) for the time
                    // without; Elapsed follows the same rule, so the two can be compared when both
                    // are called without an argument.
                    return t.Duration(includeLoops.value_or(true));
                })
        .Method("Elapsed", [](const Tween& t, std::optional<bool> includeLoops) {
            return t.Elapsed(includeLoops.value_or(true));
        });

    using engine::Tweener;
    // Held in a variable because AddTweenOptions takes the class by non-const reference and adds
    // its methods to this same object; a temporary could not be passed. From() without an argument
    // is not relative, whereas SetRelative() without one turns relative on.
    LuaClass<Tweener> tweener(lua, "Tweener");
    tweener.Base<Tween>().Method(
        "From", [](Tweener& t, std::optional<bool> relative) { return t.From(relative.value_or(false)); });
    AddTweenOptions(tweener);

    using engine::Sequence;
    using engine::TweenPtr;
    // Base gives a sequence the controls of Tween, such as Pause and Kill, and AddTweenOptions
    // below adds the chainable settings. The lambdas here return what the Sequence method returns,
    // so a script can go on building in one expression.
    LuaClass<Sequence> sequence(lua, "Sequence");
    sequence.Base<Tween>()
        .Method("Append", [](Sequence& s, TweenPtr tween) { return s.Append(tween); })
        .Method("Join", [](Sequence& s, TweenPtr tween) { return s.Join(tween); })
        .Method("Insert", [](Sequence& s, float at, TweenPtr tween) { return s.Insert(at, tween); })
        .Method("Prepend", [](Sequence& s, TweenPtr tween) { return s.Prepend(tween); })
        .Method("AppendInterval", [](Sequence& s, float seconds) { return s.AppendInterval(seconds); })
        .Method("PrependInterval", [](Sequence& s, float seconds) { return s.PrependInterval(seconds); })
        .Method("AppendCallback",
                [](Sequence& s, engine::TweenCallback callback) { return s.AppendCallback(callback); })
        .Method("InsertCallback",
                [](Sequence& s, float at, engine::TweenCallback callback) {
                    return s.InsertCallback(at, callback);
                })
        .Method("PrependCallback",
                [](Sequence& s, engine::TweenCallback callback) { return s.PrependCallback(callback); });
    AddTweenOptions(sequence);

    using engine::Transform;
    using engine::Tweens;
    using engine::Vector3;
    // To is a template, and just its float form is bound, with the getter and setter coming from
    // the script. Scale and ScaleUniform are two names for the two overloads of TweenScale, one
    // taking a vector and one a single number, as a key in a Lua table holds one function. The
    // functions that take a tween id pass it through TweenIdOf.
    LuaClass<Tweens>(lua, "Tweens")
        .Static("Sequence", [] { return Tweens::Sequence(); })
        .Static("Delay", [](float seconds) { return Tweens::Delay(seconds); })
        .Static("To", [](std::function<float()> getter, std::function<void(float)> setter, float endValue,
                         float duration) { return Tweens::To<float>(getter, setter, endValue, duration); })
        .Static("Kill",
                [](std::any id, std::optional<bool> complete) {
                    // Without the second argument the tweens are stopped and not completed, the
                    // same default as Tween's Kill, KillTarget and KillAll.
                    return Tweens::Kill(TweenIdOf(id), complete.value_or(false));
                })
        .Static("KillTarget",
                [](engine::Object* target, std::optional<bool> complete) {
                    return Tweens::KillTarget(target, complete.value_or(false));
                })
        .Static("KillAll",
                [](std::optional<bool> complete) { return Tweens::KillAll(complete.value_or(false)); })
        .Static("IsTweening", [](std::any id) { return Tweens::IsTweening(TweenIdOf(id)); })
        // Shortcuts.
        .Static("Move",
                [](Transform* t, const Vector3& end, float d) { return engine::TweenMove(t, end, d); })
        .Static("MoveX", [](Transform* t, float end, float d) { return engine::TweenMoveX(t, end, d); })
        .Static("MoveY", [](Transform* t, float end, float d) { return engine::TweenMoveY(t, end, d); })
        .Static("MoveZ", [](Transform* t, float end, float d) { return engine::TweenMoveZ(t, end, d); })
        .Static("LocalMove",
                [](Transform* t, const Vector3& end, float d) { return engine::TweenLocalMove(t, end, d); })
        .Static("LocalMoveX",
                [](Transform* t, float end, float d) { return engine::TweenLocalMoveX(t, end, d); })
        .Static("LocalMoveY",
                [](Transform* t, float end, float d) { return engine::TweenLocalMoveY(t, end, d); })
        .Static("LocalMoveZ",
                [](Transform* t, float end, float d) { return engine::TweenLocalMoveZ(t, end, d); })
        .Static("Scale",
                [](Transform* t, const Vector3& end, float d) { return engine::TweenScale(t, end, d); })
        .Static("ScaleUniform",
                [](Transform* t, float end, float d) { return engine::TweenScale(t, end, d); })
        .Static("Rotate",
                [](Transform* t, const Vector3& euler, float d, std::optional<engine::RotateMode> mode) {
                    // Rotate(t, euler, 1) runs as RotateMode.Fast; a script has to pass
                    // FastBeyond360 itself to get the other mode.
                    return engine::TweenRotate(t, euler, d, mode.value_or(engine::RotateMode::Fast));
                })
        .Static("LocalRotate",
                [](Transform* t, const Vector3& euler, float d, std::optional<engine::RotateMode> mode) {
                    // Keeps the same default as Rotate, so changing one without the other would
                    // make the two calls differ.
                    return engine::TweenLocalRotate(t, euler, d, mode.value_or(engine::RotateMode::Fast));
                })
        .Static("SliderValue",
                [](engine::ui::Slider* s, float end, float d) { return engine::TweenValue(s, end, d); });
}

}  // namespace

namespace LuaExports {

// The engine and UI types go in first, since Slider names Behaviour as its base and the tween
// functions take Object and Transform pointers. Keep ExportSlider and ExportTweens behind them.
void ExportEngine(engine::LuaState& lua) {
    engine::ExportEngineTypes(lua);
    engine::ExportUiTypes(lua);
    ExportSlider(lua);
    ExportTweens(lua);
}

}  // namespace LuaExports
