/*
 * Asks uname for the machine's description on every call, and returns KICKRALLY_VERSION as the
 * game's version.
 */
#include "platform/system_info.hpp"

#include <sys/utsname.h>

namespace platform {

std::string SystemInfo::OperatingSystem() {
    struct utsname name {};
    if (uname(&name) != 0) {
        return "unknown system";
    }
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

std::string SystemInfo::Version() {
    return KICKRALLY_VERSION;
}

}  // namespace platform
