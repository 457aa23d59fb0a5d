#pragma once
// Scene files (.ROM) as readable text and back. Every byte of a scene file
// has its place in the text, so a scene written back from its text is the
// same file byte for byte.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zavik::kit {

struct SceneToText {
    std::string text;   // when `error` is empty
    std::string error;
};
// `name` only goes into the heading comment.
SceneToText sceneToText(std::span<const std::uint8_t> bytes, std::string_view name);

struct SceneFromText {
    std::vector<std::uint8_t> bytes;  // when `error` is empty
    std::string error;                // "line N: what is wrong"
};
SceneFromText sceneFromText(std::string_view text);

}  // namespace zavik::kit
