#pragma once
// string.find, string.match, string.gmatch and string.gsub with a bounded matcher: a call that takes
// more than PatternStepBudget matching steps, or that runs while the program is asked to stop, fails
// with a script error instead of holding the program in C for as long as its pattern backtracks.
#include <lua.hpp>

#include <cstdint>

namespace engine::luapatterns {

// About a tenth of a second of matching.
inline constexpr int64_t PatternStepBudget = 10'000'000;

// Replaces the four functions of the state's string table (strings' methods included).
void Install(lua_State* L);

}  // namespace engine::luapatterns
