/*
 * Gives each MatchAid its enumerator's own spelling as text. The views point at string literals,
 * so they stay valid for the whole run and need no owner.
 */
#include "match/MatchHooks.h"

std::string_view MatchAidName(MatchAid aid) {
    switch (aid) {
        case MatchAid::RegretBallFunction:
            return "RegretBallFunction";
        case MatchAid::LockingBallFunction:
            return "LockingBallFunction";
        case MatchAid::UIOpenFunction:
            return "UIOpenFunction";
        case MatchAid::SpecialGoalFunction:
            return "SpecialGoalFunction";
        case MatchAid::BuffBallFunction:
            return "BuffBallFunction";
        case MatchAid::HeroModeFunction:
            return "HeroModeFunction";
        case MatchAid::LastGoalCameraFunction:
            return "LastGoalCameraFunction";
    }
    // Reached by a value outside the enumerators, such as a cast integer.
    return "?";
}
