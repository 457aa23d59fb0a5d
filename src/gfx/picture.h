#pragma once
// Picture files: run-length pictures with palette (.QPC, 8-bit PCX layout)
// and raw page images (.PIC).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "gfx/video.h"

namespace zavik {

class DataDir;

inline constexpr std::size_t pictureHeaderBytes = 128;
inline constexpr std::size_t pictureMinimumBytes = pictureHeaderBytes + paletteBytes;

// Decodes `body` into `dest` until 64000 pixels are written or the body ends
// (the rest of `dest` keeps its content). Returns the number of pixels written.
std::size_t decodePictureBody(std::span<const std::uint8_t> body, std::uint8_t* dest);

// Whether a picture's palette becomes the current palette (sent later by
// applyPalette) or the current one stays, as for sprite sheets.
enum class PaletteChoice : bool { keep, take };
inline constexpr PaletteChoice keepPalette = PaletteChoice::keep;
inline constexpr PaletteChoice takePalette = PaletteChoice::take;

void loadPicture(Video& v, const DataDir& data, PageId stagingPage, PageId destPage, std::string_view name,
                 PaletteChoice palette);
void loadRawPicture(Video& v, const DataDir& data, PageId page, std::string_view name);

// Writers, for tests and the data tools. The palette holds 6-bit values,
// stored as the smallest 8-bit value that the loader turns back exactly.
// The loader stages at most 64000 body bytes: a picture with few runs and
// many colours of C0h and above codes longer than that and loads cut off, so
// writers check file.size() - pictureMinimumBytes <= screenBytes.
std::vector<std::uint8_t> encodePicture(const Page& pixels, const Palette& palette);
std::vector<std::uint8_t> encodeRawPicture(const Page& pixels);

}  // namespace zavik
