#pragma once
// Whether the graphics card should scale the picture. A renderer that is
// only the processor in disguise (SDL's software one, Mesa's llvmpipe or
// softpipe) costs more than our own scaling of the changed rectangles: then
// the window surface path stays.
#include <string_view>

namespace zavik {

// `renderer` is SDL's name for it ("opengl", "software", ...), `accelerated`
// its flag, `glRenderer` the OpenGL renderer string where there is one
// ("" where it could not be read or the renderer is not OpenGL).
bool gpuShouldScale(std::string_view renderer, bool accelerated, std::string_view glRenderer);

}  // namespace zavik
