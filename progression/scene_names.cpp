/*
 * Turns a court environment into the name its match scene is loaded by.
 */
#include "progression/scene_names.hpp"

namespace kickrally {

const char* MatchSceneName(Scenes look) {
    switch (look) {
        case Scenes::Stadium:
            return "MatchStadium";
        case Scenes::StadiumGrass:
            return "MatchStadiumGrass";
        case Scenes::StadiumTennis:
            return "MatchStadiumTennis";
        case Scenes::StadiumTennisSand:
            return "MatchStadiumTennisSand";
        case Scenes::Normal:
            break;
    }
    // Reached for Normal and for a number outside the enum, so the result is never null.
    return kMatchScene;
}

}  // namespace kickrally
