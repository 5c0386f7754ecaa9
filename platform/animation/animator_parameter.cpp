/*
 * Turns a parameter kind into its word with a switch that has no default, so compilers can warn
 * about an enumerator left out.
 */
#include "platform/animation/animator_parameter.hpp"

namespace platform {

std::string_view AnimatorParameter::KindName(AnimatorParameterKind kind) {
    switch (kind) {
        case AnimatorParameterKind::Trigger:
            return "trigger";
        case AnimatorParameterKind::Int:
            return "int";
        case AnimatorParameterKind::Bool:
            return "bool";
        case AnimatorParameterKind::Float:
            return "float";
    }
    return "trigger";
}

}  // namespace platform
