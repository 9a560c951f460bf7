// Lua routines (see LuaState.h): a Lua coroutine resumed by an engine Routine that turns its yields into
// waits.
#include <string>

#include "engine/script/LuaState.h"

namespace engine::luadetail {
namespace {

enum class WaitKind { Done, Frame, ScaledTime, RealTime, FixedUpdate, EndOfFrame, Until, While };

struct Wait {
    // Not explicit, so that Interpret can return a bare WaitKind; the defaults make an empty {}
    // mean Done.
    Wait(WaitKind kind = WaitKind::Done, float seconds = 0, std::function<bool()> predicate = {})
        : kind(kind), seconds(seconds), predicate(std::move(predicate)) {}
    WaitKind kind;
    float seconds;
    std::function<bool()> predicate;
};

template <typename T>
const T* BoxAs(lua_State* L, int index) {
    Box* box = ToBox(L, index);
    // Only an exact type match makes the cast valid; a box of a derived class gives null.
    return box && box->cls->type == typeid(T) ? static_cast<const T*>(box->ptr) : nullptr;
}

Wait Interpret(lua_State* co, int count) {
    if (count == 0) return WaitKind::Frame;
    // Finds the first yielded value: with 3 values on the stack and 2 yielded, index 2. Later ones
    // are ignored, and an unrecognised first value, such as a number, waits one frame.
    int index = lua_gettop(co) - count + 1;
    if (auto* w = BoxAs<WaitForSeconds>(co, index)) return {WaitKind::ScaledTime, w->seconds};
    if (auto* w = BoxAs<WaitForSecondsRealtime>(co, index)) return {WaitKind::RealTime, w->seconds};
    if (BoxAs<WaitForFixedUpdate>(co, index)) return WaitKind::FixedUpdate;
    if (BoxAs<WaitForEndOfFrame>(co, index)) return WaitKind::EndOfFrame;
    if (auto* w = BoxAs<WaitUntil>(co, index)) return {WaitKind::Until, 0, w->predicate};
    if (auto* w = BoxAs<WaitWhile>(co, index)) return {WaitKind::While, 0, w->predicate};
    return WaitKind::Frame;
}

// Resumes the coroutine once and says what it waits for next.
Wait Step(const LuaRef& thread) {
    lua_State* L = thread.MainThread();
    if (!L) return {};
    CallScope scope(LifeOf(L));
    StackGuard guard(L);
    CheckStack(L, 3);
    thread.Push(L);
    lua_State* co = lua_tothread(L, -1);
    if (!co) return {};
    int status = lua_status(co);
    // A coroutine that already failed cannot be resumed, so its routine just ends.
    if (status != LUA_OK && status != LUA_YIELD) return {};
    // LUA_OK covers both a coroutine not yet started, with its function on the stack, and a
    // finished one, whose stack is empty.
    if (status == LUA_OK && lua_gettop(co) == 0) return {};
    // On a first start the function lies below its arguments: a top of 3 means 2 arguments. Later
    // resumes pass none, so yield returns nothing to the script.
    int args = status == LUA_OK ? lua_gettop(co) - 1 : 0;
    int results = 0;
    status = lua_resume(co, L, args, &results);
    if (status == LUA_OK) {
        // Left in place, the return values would make the finished coroutine look unstarted to the
        // check above.
        lua_settop(co, 0);
        return {};
    }
    if (status != LUA_YIELD) {
        const char* text = lua_tostring(co, -1);
        // Error objects that are neither strings nor numbers have no text: error({}) reports
        // "(error object is a table value)".
        std::string message =
            text ? text : std::string("(error object is a ") + luaL_typename(co, -1) + " value)";
        // A failed resume leaves the coroutine's stack unwound by nobody, so the traceback can
        // still show where the error arose.
        luaL_traceback(L, co, nullptr, 0);
        std::string traceback = lua_tostring(L, -1);
        throw LuaError(message, traceback);
    }
    // Must precede the pop: the wait copies its seconds or predicate out of userdata that may be
    // collected once off the stack.
    Wait wait = Interpret(co, results);
    lua_pop(co, results);
    return wait;
}

// The handle is taken by value so that the routine's own frame keeps the Lua coroutine alive
// across waits.
Routine Run(LuaRef thread) {
    for (;;) {
        Wait wait = Step(thread);
        switch (wait.kind) {
            case WaitKind::Done:
                co_return;
            case WaitKind::Frame:
                co_await NextFrame();
                break;
            case WaitKind::ScaledTime:
                co_await WaitForSeconds(wait.seconds);
                break;
            case WaitKind::RealTime:
                co_await WaitForSecondsRealtime(wait.seconds);
                break;
            case WaitKind::FixedUpdate:
                co_await WaitForFixedUpdate();
                break;
            case WaitKind::EndOfFrame:
                co_await WaitForEndOfFrame();
                break;
            case WaitKind::Until:
                co_await WaitUntil(std::move(wait.predicate));
                break;
            case WaitKind::While:
                co_await WaitWhile(std::move(wait.predicate));
                break;
        }
    }
}

}  // namespace

Routine MakeRoutine(lua_State* L, int index) {
    int type = lua_type(L, index);
    if (type == LUA_TTHREAD) return Run(LuaRef(L, index));
    if (type != LUA_TFUNCTION)
        throw LuaTypeError("function or coroutine expected, got " + TypeNameAt(L, index));
    // The new thread is pushed next, after which a relative index such as -1 would name the thread
    // instead of the function.
    index = lua_absindex(L, index);
    CheckStack(L, 2);
    lua_State* co = lua_newthread(L);
    lua_pushvalue(L, index);
    lua_xmove(L, co, 1);
    // Taken before the pop, as nothing else keeps the new thread from being collected.
    LuaRef thread(L, -1);
    lua_pop(L, 1);
    return Run(std::move(thread));
}

}  // namespace engine::luadetail
