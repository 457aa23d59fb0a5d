/*
 * Decides whether to scale on the graphics card by rejecting renderers that are not accelerated,
 * are SDL's software one, or name a known software rasteriser.
 */
#include "host/desktop/gpu_choice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace zavik {

namespace {

bool containsNoCase(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

}  // namespace

bool gpuShouldScale(std::string_view renderer, bool accelerated, std::string_view glRenderer) {
    if (!accelerated || renderer.empty() || renderer == "software") return false;
    const bool openGl = renderer.starts_with("opengl");
    // An OpenGL renderer that does not say what it runs on is not trusted.
    if (openGl && glRenderer.empty()) return false;
    // Names are matched ignoring case, so "Mesa LLVMpipe" hits llvmpipe. A non-OpenGL renderer
    // with an empty glRenderer matches none of them and passes.
    for (std::string_view rasteriser : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader"})
        if (containsNoCase(glRenderer, rasteriser)) return false;
    return true;
}

}  // namespace zavik
