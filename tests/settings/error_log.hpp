/*
 * Listens to the log for as long as the object lives, so a test keeps one as a member or local and
 * reads `Errors` afterwards.
 */
#pragma once
// Collects the error lines the store logs during one test, with the console kept quiet.

#include <string>
#include <vector>

#include "platform/log.hpp"

namespace settings_test {

class ErrorLog {
  public:
    ErrorLog() {
        platform::Log::SetConsoleEnabled(false);
        id_ = platform::Log::Subscribe(
            [this](const std::string& message, const std::string&, platform::LogLevel level) {
                // Lines of other levels are dropped, so warnings do not affect a test that expects
                // no errors.
                if (level == platform::LogLevel::Error) {
                    errors_.push_back(message);
                }
            });
    }
    ~ErrorLog() {
        platform::Log::Unsubscribe(id_);
        platform::Log::SetConsoleEnabled(true);
    }
    // The subscribed callback holds this object's address, and a copy would unsubscribe the same
    // id a second time.
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    const std::vector<std::string>& Errors() const { return errors_; }

  private:
    platform::Log::ListenerId id_ = 0;
    std::vector<std::string> errors_;
};

}  // namespace settings_test
