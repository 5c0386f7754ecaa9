#pragma once
// What the debug screen tells a developer about the build and the machine it runs on.

#include <string>

namespace platform {

class SystemInfo {
  public:
    // The operating system's name, release and machine ("Linux 6.1.0 x86_64").
    static std::string OperatingSystem();
    // The game's version ("0.1.0").
    static std::string Version();
};

}  // namespace platform
