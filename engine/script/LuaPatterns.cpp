/*
 * Replaces find, match, gmatch and gsub in Lua's string table with a backtracking matcher. Each
 * call runs Prepare once and Reprepare before each start position it tries. Match then walks
 * subject and pattern together, calling itself through the capture and repeat helpers, and returns
 * the end of the match or null. The captures stay in State, so they must be pushed or copied
 * before the next Reprepare clears them.
 */
#include "engine/script/LuaPatterns.h"

#include <cctype>
#include <cstring>
#include <string_view>

#include "engine/core/MainLoop.h"

// The string library's pattern functions with a step budget. The matcher of the Lua library runs in
// C outside the instruction budget, and a pattern such as ("a-"):rep(8).."b" backtracks for minutes
// over a short subject; this one counts its steps and fails the call with a script error past the
// budget, or as soon as the program is asked to stop. Its patterns mean what the Lua manual says.
// Everything here may leave through a Lua error, so no frame holds a C++ object with a
// destructor.
namespace engine::luapatterns {
namespace {

constexpr int kMaxCaptures = 32;
constexpr int kMaxDepth = 200;
// These two marks stand in a capture's len and are negative, so no real length can equal them: a
// capture still open, and a "()" that records only a position.
constexpr ptrdiff_t kUnfinished = -1;
constexpr ptrdiff_t kPosition = -2;
constexpr std::string_view kSpecials = "^$*+?.([%-";
// Steps between two looks at the stop request, which only a long match (past kStopAfterSteps) heeds.
constexpr int64_t kStopCheckInterval = 4096;
constexpr int64_t kStopAfterSteps = 1'000'000;

// Working data of one call. depth counts down the nested Match calls still allowed, level is the
// number of captures begun, and steps runs on over all start positions.
struct State {
    const char* srcInit;
    const char* srcEnd;
    const char* pEnd;
    lua_State* L;
    int depth;
    int level;
    int64_t steps;
    struct {
        const char* init;
        ptrdiff_t len;
    } capture[kMaxCaptures];
};

void Step(State& ms) {
    ++ms.steps;
    if (ms.steps > PatternStepBudget)
        luaL_error(ms.L, "pattern matching ran past its step budget (%I steps in one call)",
                   static_cast<lua_Integer>(PatternStepBudget));
    // The first look comes at step 1,003,520, the first multiple of 4096 past a million, if the
    // budget reaches that far.
    if (ms.steps >= kStopAfterSteps && ms.steps % kStopCheckInterval == 0 && StopSignalled())
        luaL_error(ms.L, "pattern matching stopped: the program is stopping");
}

const char* Match(State& ms, const char* s, const char* p);

// Turns the digit after '%' into an index: '1' gives 0, while '0' gives -1 and is refused. A
// capture that is still open cannot be referred to.
int CheckCapture(State& ms, int l) {
    l -= '1';
    if (l < 0 || l >= ms.level || ms.capture[l].len == kUnfinished)
        return luaL_error(ms.L, "invalid capture index %%%d", l + 1);
    return l;
}

// The innermost open capture is closed first: in "((a)b)" the first ')' ends capture 1 and the
// second ends capture 0.
int CaptureToClose(State& ms) {
    int level = ms.level;
    for (level--; level >= 0; level--)
        if (ms.capture[level].len == kUnfinished) return level;
    return luaL_error(ms.L, "invalid pattern capture");
}

// Finds the end of one single-character item without matching it; p must be before pEnd. For
// "[^]]+" the result points at '+'.
const char* ClassEnd(State& ms, const char* p) {
    char c = *p++;
    if (c == '%') {
        if (p >= ms.pEnd) luaL_error(ms.L, "malformed pattern (ends with '%%')");
        return p + 1;
    }
    if (c == '[') {
        if (p < ms.pEnd && *p == '^') p++;
        // The first character of a set is taken as it is, so "[]]" holds ']'.
        do {
            if (p >= ms.pEnd) luaL_error(ms.L, "malformed pattern (missing ']')");
            c = *p++;
            if (c == '%' && p < ms.pEnd) p++;
        } while (p >= ms.pEnd || *p != ']');
        return p + 1;
    }
    return p;
}

// c must be in the range of an unsigned char, as the ctype functions require. An upper case letter
// inverts its class: 'D' accepts what 'd' refuses.
bool MatchClass(int c, int cl) {
    bool res;
    switch (std::tolower(cl)) {
        case 'a':
            res = std::isalpha(c);
            break;
        case 'c':
            res = std::iscntrl(c);
            break;
        case 'd':
            res = std::isdigit(c);
            break;
        case 'g':
            res = std::isgraph(c);
            break;
        case 'l':
            res = std::islower(c);
            break;
        case 'p':
            res = std::ispunct(c);
            break;
        case 's':
            res = std::isspace(c);
            break;
        case 'u':
            res = std::isupper(c);
            break;
        case 'w':
            res = std::isalnum(c);
            break;
        case 'x':
            res = std::isxdigit(c);
            break;
        case 'z':
            res = c == 0;
            break;  // the old name of "\0"
        default:
            return cl == c;
    }
    return std::isupper(cl) ? !res : res;
}

// p at the set's '[', ec at its ']'.
bool MatchBracketClass(int c, const char* p, const char* ec) {
    bool sig = true;
    if (*(p + 1) == '^') {
        sig = false;
        p++;
    }
    while (++p < ec) {
        if (*p == '%') {
            p++;
            if (MatchClass(c, static_cast<unsigned char>(*p))) return sig;
        } else if (*(p + 1) == '-' && p + 2 < ec) {
            // A '-' makes a range only with another character after it inside the set: "[a-c]" is
            // a range, while "[a-]" lists 'a' and '-'.
            p += 2;
            if (static_cast<unsigned char>(*(p - 2)) <= c && c <= static_cast<unsigned char>(*p)) return sig;
        } else if (static_cast<unsigned char>(*p) == c) {
            return sig;
        }
    }
    return !sig;
}

bool SingleMatch(State& ms, const char* s, const char* p, const char* ep) {
    Step(ms);
    if (s >= ms.srcEnd) return false;
    int c = static_cast<unsigned char>(*s);
    switch (*p) {
        case '.':
            return true;
        case '%':
            return MatchClass(c, static_cast<unsigned char>(*(p + 1)));
        case '[':
            return MatchBracketClass(c, p, ep - 1);
        default:
            return static_cast<unsigned char>(*p) == c;
    }
}

// p points at the two delimiters after "%b". For "%b()" on "(a(b)c)d" cont goes 1, 2, 1, 0 and the
// result points at 'd'. The closing one is tested first, so equal delimiters end at the next
// occurrence.
const char* MatchBalance(State& ms, const char* s, const char* p) {
    if (p + 1 >= ms.pEnd) luaL_error(ms.L, "malformed pattern (missing arguments to '%%b')");
    if (s >= ms.srcEnd || *s != *p) return nullptr;
    char b = *p;
    char e = *(p + 1);
    int cont = 1;
    while (++s < ms.srcEnd) {
        Step(ms);
        if (*s == e) {
            if (--cont == 0) return s + 1;
        } else if (*s == b) {
            cont++;
        }
    }
    return nullptr;
}

// Takes as many characters as fit, then gives back one at a time until the rest of the pattern
// matches. For "a*ab" on "aab" i reaches 2, fails there and succeeds at 1. For '+' the caller has
// already passed the first character.
const char* MaxExpand(State& ms, const char* s, const char* p, const char* ep) {
    ptrdiff_t i = 0;
    while (SingleMatch(ms, s + i, p, ep))
        i++;
    while (i >= 0) {
        const char* res = Match(ms, s + i, ep + 1);
        if (res) return res;
        i--;
    }
    return nullptr;
}

const char* MinExpand(State& ms, const char* s, const char* p, const char* ep) {
    for (;;) {
        const char* res = Match(ms, s, ep + 1);
        if (res) return res;
        if (!SingleMatch(ms, s, p, ep)) return nullptr;
        s++;
    }
}

// The rest of the pattern is matched inside this call, so a failure can take the capture back
// before an earlier choice is retried.
const char* StartCapture(State& ms, const char* s, const char* p, ptrdiff_t what) {
    if (ms.level >= kMaxCaptures) luaL_error(ms.L, "too many captures");
    ms.capture[ms.level].init = s;
    ms.capture[ms.level].len = what;
    ms.level++;
    const char* res = Match(ms, s, p);
    if (!res) ms.level--;
    return res;
}

const char* EndCapture(State& ms, const char* s, const char* p) {
    int l = CaptureToClose(ms);
    ms.capture[l].len = s - ms.capture[l].init;
    const char* res = Match(ms, s, p);
    // Opens the capture again, so that backtracking finds it as it was before this ')'.
    if (!res) ms.capture[l].len = kUnfinished;
    return res;
}

const char* MatchCapture(State& ms, const char* s, int l) {
    l = CheckCapture(ms, l);
    // A position capture has len -2, which becomes a huge size here, so a reference to one never
    // matches.
    size_t len = static_cast<size_t>(ms.capture[l].len);
    if (static_cast<size_t>(ms.srcEnd - s) >= len && std::memcmp(ms.capture[l].init, s, len) == 0)
        return s + len;
    return nullptr;
}

// Plain items are handled in the loop without recursion. Captures and repeats match the whole rest
// of the pattern through nested calls, so their result is final and the loop ends. At most 200
// calls may be nested.
const char* Match(State& ms, const char* s, const char* p) {
    if (ms.depth-- == 0) luaL_error(ms.L, "pattern too complex");
    Step(ms);
    while (s && p != ms.pEnd) {
        if (*p == '(') {
            s = *(p + 1) == ')' ? StartCapture(ms, s, p + 2, kPosition)
                                : StartCapture(ms, s, p + 1, kUnfinished);
            break;
        }
        if (*p == ')') {
            s = EndCapture(ms, s, p + 1);
            break;
        }
        if (*p == '$' && p + 1 == ms.pEnd) {
            s = s == ms.srcEnd ? s : nullptr;
            break;
        }
        if (*p == '%' && p + 1 < ms.pEnd) {
            char next = *(p + 1);
            if (next == 'b') {
                // On failure the null s ends the loop at its condition. The 4 covers '%', 'b' and
                // the two delimiters.
                s = MatchBalance(ms, s, p + 2);
                if (s) p += 4;
                continue;
            }
            if (next == 'f') {
                p += 2;
                if (p >= ms.pEnd || *p != '[') luaL_error(ms.L, "missing '[' after '%%f' in pattern");
                const char* ep = ClassEnd(ms, p);
                // The frontier consumes nothing: it compares the character before s with the one
                // at s, and both ends of the subject count as '\0'. "%f[%a]" on " ab" fits at
                // offset 1.
                int previous = s == ms.srcInit ? '\0' : static_cast<unsigned char>(*(s - 1));
                int current = s < ms.srcEnd ? static_cast<unsigned char>(*s) : '\0';
                if (!MatchBracketClass(previous, p, ep - 1) && MatchBracketClass(current, p, ep - 1)) {
                    p = ep;
                    continue;
                }
                s = nullptr;
                break;
            }
            if (std::isdigit(static_cast<unsigned char>(next))) {
                s = MatchCapture(ms, s, static_cast<unsigned char>(next));
                if (s) p += 2;
                continue;
            }
        }
        const char* ep = ClassEnd(ms, p);
        char quantifier = ep < ms.pEnd ? *ep : '\0';
        if (!SingleMatch(ms, s, p, ep)) {
            if (quantifier == '*' || quantifier == '?' || quantifier == '-') {
                p = ep + 1;
                continue;
            }
            s = nullptr;
            break;
        }
        if (quantifier == '?') {
            // The item is used first; if the rest then fails, the loop goes on as if the item were
            // absent.
            const char* res = Match(ms, s + 1, ep + 1);
            if (res) {
                s = res;
                break;
            }
            p = ep + 1;
            continue;
        }
        if (quantifier == '+') {
            s = MaxExpand(ms, s + 1, p, ep);
            break;
        }
        if (quantifier == '*') {
            s = MaxExpand(ms, s, p, ep);
            break;
        }
        if (quantifier == '-') {
            s = MinExpand(ms, s, p, ep);
            break;
        }
        s++;
        p = ep;
    }
    ms.depth++;
    return s;
}

// level and depth are left unset, so Reprepare must follow before Match is called.
void Prepare(State& ms, lua_State* L, const char* s, size_t ls, const char* p, size_t lp) {
    ms.L = L;
    ms.srcInit = s;
    ms.srcEnd = s + ls;
    ms.pEnd = p + lp;
    ms.steps = 0;
}

// steps is left alone, so that many start positions in one call still share a single budget.
void Reprepare(State& ms) {
    ms.level = 0;
    ms.depth = kMaxDepth;
}

// The capture i of the match s..e: the whole match when the pattern has none.
void PushOneCapture(State& ms, int i, const char* s, const char* e) {
    if (i >= ms.level) {
        if (i != 0) luaL_error(ms.L, "invalid capture index %%%d", i + 1);
        lua_pushlstring(ms.L, s, static_cast<size_t>(e - s));
        return;
    }
    ptrdiff_t l = ms.capture[i].len;
    if (l == kUnfinished) luaL_error(ms.L, "unfinished capture");
    if (l == kPosition)
        lua_pushinteger(ms.L, static_cast<lua_Integer>(ms.capture[i].init - ms.srcInit) + 1);
    else
        lua_pushlstring(ms.L, ms.capture[i].init, static_cast<size_t>(l));
}

int PushCaptures(State& ms, const char* s, const char* e) {
    // Without captures the whole match counts as one, but for find s is null, since the range has
    // already been pushed.
    int levels = ms.level == 0 && s ? 1 : ms.level;
    luaL_checkstack(ms.L, levels, "too many captures");
    for (int i = 0; i < levels; i++)
        PushOneCapture(ms, i, s, e);
    return levels;
}

// Resolves a position counted from 1 or, if negative, from the end: with len 5, -2 gives 4 and -9
// gives 1. A position beyond the end passes through for the caller to check.
size_t StartIndex(lua_Integer pos, size_t len) {
    if (pos > 0) return static_cast<size_t>(pos);
    if (pos == 0) return 1;
    if (pos < -static_cast<lua_Integer>(len)) return 1;
    return len + static_cast<size_t>(pos) + 1;
}

const char* FindPlain(const char* s, size_t ls, const char* p, size_t lp) {
    if (lp == 0) return s;
    if (lp > ls) return nullptr;
    const void* found = memmem(s, ls, p, lp);
    return static_cast<const char*>(found);
}

int FindOrMatch(lua_State* L, bool find) {
    size_t ls = 0;
    size_t lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    size_t init = StartIndex(luaL_optinteger(L, 3, 1), ls) - 1;
    // An init equal to ls is allowed: ("abc"):find("", 4) gives 4 and 3, an empty match at the
    // end.
    if (init > ls) {
        luaL_pushfail(L);
        return 1;
    }
    if (find &&
        (lua_toboolean(L, 4) || std::string_view(p, lp).find_first_of(kSpecials) == std::string_view::npos)) {
        const char* found = FindPlain(s + init, ls - init, p, lp);
        if (found) {
            lua_pushinteger(L, static_cast<lua_Integer>(found - s) + 1);
            lua_pushinteger(L, static_cast<lua_Integer>(found - s + lp));
            return 2;
        }
    } else {
        State ms;
        const char* s1 = s + init;
        bool anchor = lp > 0 && *p == '^';
        if (anchor) {
            p++;
            lp--;
        }
        Prepare(ms, L, s, ls, p, lp);
        // Starts run up to and including srcEnd, where an empty match is still possible: "ab" is
        // tried at offsets 0, 1 and 2. An anchored pattern gets one try.
        do {
            Reprepare(ms);
            const char* e = Match(ms, s1, p);
            if (e) {
                if (find) {
                    lua_pushinteger(L, static_cast<lua_Integer>(s1 - s) + 1);
                    lua_pushinteger(L, static_cast<lua_Integer>(e - s));
                    return PushCaptures(ms, nullptr, nullptr) + 2;
                }
                return PushCaptures(ms, s1, e);
            }
        } while (s1++ < ms.srcEnd && !anchor);
    }
    luaL_pushfail(L);
    return 1;
}

int Find(lua_State* L) {
    return FindOrMatch(L, true);
}

int MatchFunction(lua_State* L) {
    return FindOrMatch(L, false);
}

struct GmatchState {
    size_t position;
    ptrdiff_t lastMatch;  // -1: none yet
};

// Subject and pattern are upvalues, which keeps their bytes alive between calls. Prepare runs here
// each time, so each iteration has its own step budget. A leading '^' is an ordinary character
// here.
int GmatchNext(lua_State* L) {
    size_t ls = 0;
    size_t lp = 0;
    const char* s = lua_tolstring(L, lua_upvalueindex(1), &ls);
    const char* p = lua_tolstring(L, lua_upvalueindex(2), &lp);
    auto* gm = static_cast<GmatchState*>(lua_touserdata(L, lua_upvalueindex(3)));
    State ms;
    Prepare(ms, L, s, ls, p, lp);
    for (const char* src = s + gm->position; src <= ms.srcEnd; src++) {
        Reprepare(ms);
        const char* e = Match(ms, src, p);
        // An empty match where the previous one ended is passed over. For "a*" on "ab" the first
        // call gives "a", the second skips offset 1 and gives the empty match at 2, and the third
        // ends.
        if (e && e - s != gm->lastMatch) {
            gm->position = static_cast<size_t>(e - s);
            gm->lastMatch = e - s;
            return PushCaptures(ms, src, e);
        }
    }
    return 0;
}

int Gmatch(lua_State* L) {
    size_t ls = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    luaL_checkstring(L, 2);
    size_t init = StartIndex(luaL_optinteger(L, 3, 1), ls) - 1;
    // Any start past the end becomes ls + 1, so the first call of the iterator tries nothing and
    // returns no value, which ends the loop.
    if (init > ls) init = ls + 1;
    lua_settop(L, 2);
    auto* gm = static_cast<GmatchState*>(lua_newuserdatauv(L, sizeof(GmatchState), 0));
    gm->position = init;
    gm->lastMatch = -1;
    (void)s;
    lua_pushcclosure(L, GmatchNext, 3);
    return 1;
}

void AddReplacementString(State& ms, luaL_Buffer* b, const char* s, const char* e) {
    size_t l = 0;
    lua_State* L = ms.L;
    const char* news = lua_tolstring(L, 3, &l);
    const char* end = news + l;
    for (const char* p = news; p < end; p++) {
        if (*p != '%') {
            luaL_addchar(b, *p);
            continue;
        }
        p++;
        if (p < end && *p == '%') {
            luaL_addchar(b, '%');
        } else if (p < end && std::isdigit(static_cast<unsigned char>(*p))) {
            if (*p == '0') {
                luaL_addlstring(b, s, static_cast<size_t>(e - s));
            } else {
                PushOneCapture(ms, *p - '1', s, e);
                // A position capture is an integer, so it is made a string first. The original is
                // then removed, as luaL_addvalue needs the stack as the buffer left it, with just
                // the new value on top.
                luaL_tolstring(L, -1, nullptr);
                lua_remove(L, -2);
                luaL_addvalue(b);
            }
        } else {
            luaL_error(L, "invalid use of '%c' in replacement string", '%');
        }
    }
}

// False when the match is kept as it is.
bool AddValue(State& ms, luaL_Buffer* b, const char* s, const char* e, int tr) {
    lua_State* L = ms.L;
    if (tr == LUA_TFUNCTION) {
        // The index is counted from the bottom, because the buffer may hold a stack slot of its
        // own above the arguments.
        lua_pushvalue(L, 3);
        int n = PushCaptures(ms, s, e);
        lua_call(L, n, 1);
    } else if (tr == LUA_TTABLE) {
        PushOneCapture(ms, 0, s, e);
        lua_gettable(L, 3);
    } else {
        AddReplacementString(ms, b, s, e);
        return true;
    }
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        luaL_addlstring(b, s, static_cast<size_t>(e - s));
        return false;
    }
    if (!lua_isstring(L, -1)) return luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    luaL_addvalue(b);
    return true;
}

int Gsub(lua_State* L) {
    size_t srcl = 0;
    size_t lp = 0;
    const char* src = luaL_checklstring(L, 1, &srcl);
    const char* p = luaL_checklstring(L, 2, &lp);
    const char* lastMatch = nullptr;
    int tr = lua_type(L, 3);
    // There can be at most one match at each character and one at the end: "abc" with an empty
    // pattern gives 4.
    lua_Integer maxS = luaL_optinteger(L, 4, static_cast<lua_Integer>(srcl) + 1);
    bool anchor = lp > 0 && *p == '^';
    lua_Integer n = 0;
    bool changed = false;
    luaL_argexpected(L, tr == LUA_TNUMBER || tr == LUA_TSTRING || tr == LUA_TFUNCTION || tr == LUA_TTABLE, 3,
                     "string/function/table");
    if (anchor) {
        p++;
        lp--;
    }
    State ms;
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    Prepare(ms, L, src, srcl, p, lp);
    while (n < maxS) {
        Reprepare(ms);
        const char* e = Match(ms, src, p);
        // An empty match right where the last one ended does not count: "abc" with "%w*" gives one
        // match, not two.
        if (e && e != lastMatch) {
            n++;
            // AddValue stands before changed, as the || would otherwise skip the call after the
            // first change and lose the text of the match.
            changed = AddValue(ms, &b, src, e, tr) || changed;
            src = lastMatch = e;
        } else if (src < ms.srcEnd) {
            luaL_addchar(&b, *src++);
        } else {
            break;
        }
        if (anchor) break;
    }
    if (!changed) {
        lua_pushvalue(L, 1);
    } else {
        luaL_addlstring(&b, src, static_cast<size_t>(ms.srcEnd - src));
        luaL_pushresult(&b);
    }
    lua_pushinteger(L, n);
    return 2;
}

}  // namespace

// The string library must be open already. Only these four fields are replaced, and s:find(...)
// reaches them too, since the metatable of strings indexes this table.
void Install(lua_State* L) {
    lua_getglobal(L, LUA_STRLIBNAME);
    const luaL_Reg functions[] = {
        {"find", Find}, {"match", MatchFunction}, {"gmatch", Gmatch}, {"gsub", Gsub}, {nullptr, nullptr}};
    luaL_setfuncs(L, functions, 0);
    lua_pop(L, 1);
}

}  // namespace engine::luapatterns
