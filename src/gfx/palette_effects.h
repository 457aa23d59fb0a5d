#pragma once
// Fades and step-by-step reveals of a page.
#include <cstdint>

#include "gfx/video.h"

namespace zavik {

inline constexpr std::uint32_t revealDelayMs = 4;

void fadeToBlack(Video& v, std::uint8_t msPerStep);
void revealRowsFromCentre(Video& v, PageId page);
void revealRowsFromEdges(Video& v, PageId page);
void dissolvePage(Video& v, PageId page);
// The dissolve's generator: b = 17 b + 87 mod 65536, from 0 on every call.
inline std::uint16_t nextDissolveOffset(std::uint16_t b) { return static_cast<std::uint16_t>(17u * b + 87u); }

}  // namespace zavik
