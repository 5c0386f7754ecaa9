/*
 * Subscribes a callback to the log on construction and removes it on destruction, keeping in
 * `lines` the messages whose level is exactly Warning.
 */
#pragma once
// Collects the warning lines logged while it lives.

#include <string>
#include <vector>

#include "platform/log.hpp"

namespace input_test {

class WarningLog {
  public:
    WarningLog() {
        id_ = platform::Log::Subscribe(
            [this](const std::string& message, const std::string&, platform::LogLevel level) {
                if (level == platform::LogLevel::Warning) {
                    lines.push_back(message);
                }
            });
    }
    ~WarningLog() { platform::Log::Unsubscribe(id_); }
    // The callback holds `this`: a copy would receive no lines and would unsubscribe the same id
    // again.
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    std::vector<std::string> lines;

  private:
    platform::Log::ListenerId id_ = 0;
};

}  // namespace input_test
