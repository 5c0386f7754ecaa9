#pragma once
// Reads an animation controller file and checks every part of it (parameters, states, clip
// events and curves, transitions and their conditions), so that a designer's mistake is refused
// at load time with the file, the JSON path and the reason.

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/animator_controller.hpp"
#include "platform/data_file.hpp"

namespace platform {

class AnimatorControllerReader {
  public:
    // `json` must outlive the reader.
    AnimatorControllerReader(std::filesystem::path file, const nlohmann::json& json);

    std::shared_ptr<const AnimatorController> Read();

  private:
    // An object of the file with its reader: the raw JSON answers whether an optional list or
    // value is present, which the reader alone cannot.
    struct Node {
        DataReader reader;
        const nlohmann::json& json;
    };

    std::vector<Node> Children(const Node& node, std::string_view key, std::size_t minCount) const;
    std::vector<Node> OptionalChildren(const Node& node, std::string_view key) const;

    AnimatorParameter ReadParameter(const Node& node) const;
    AnimatorState ReadState(const Node& node) const;
    std::vector<ClipEvent> ReadEvents(const Node& state, float length) const;
    ClipCurve ReadCurve(const Node& node, float length) const;
    CurveKey ReadKey(const Node& node, float length) const;
    void ReadTransition(const Node& node, std::vector<AnimatorState>& states,
                        std::vector<AnimatorTransition>& anyState) const;
    std::vector<AnimatorCondition> ReadConditions(const Node& node) const;
    std::size_t StateIndex(const Node& node, std::string_view key) const;

    std::filesystem::path file_;
    const nlohmann::json& json_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<std::string> stateNames_;
};

}  // namespace platform
