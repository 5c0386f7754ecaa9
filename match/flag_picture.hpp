#pragma once
// A flag on the score board, drawn as three stripes over a thin border: whenever the flag's image
// names another flag (its sprite), the stripes take that flag's design. The scene lists the
// designs; a flag it does not list gets one made from its name, so that every flag shows.

#include <array>
#include <map>
#include <optional>
#include <string>

#include "foundation/shared_types.hpp"
#include "platform/component.hpp"

namespace platform {
class Image;
}  // namespace platform

namespace kickrally {

class FlagPicture : public platform::Component {
  public:
    struct Design {
        std::array<Rgba, 3> stripes;
        bool vertical = false;  // stripes side by side rather than one above the other
    };

    // Set in the scene.
    platform::Image* flag = nullptr;  // the flag's sprite and its whole rectangle (the border)
    std::array<platform::Image*, 3> stripes{};  // children of the flag's object
    std::map<std::string, Design> designs;      // by sprite name

    // The design of `sprite`: the scene's, or one made from the name.
    Design DesignOf(const std::string& sprite) const;

    void Start() override;
    void LateUpdate() override;

  private:
    void Paint(const Design& design);

    std::optional<std::string> painted_;
};

}  // namespace kickrally
