#include "host/desktop/scaler.h"

#include <algorithm>
#include <cstring>

#include "machine/screen.h"

namespace zavik {

std::optional<Scaling> scalingNamed(std::string_view name) {
    if (name == "sharp") return Scaling::sharp;
    if (name == "nearest") return Scaling::nearest;
    if (name == "integer") return Scaling::integer;
    return std::nullopt;
}

const char* nameOf(Scaling scaling) {
    switch (scaling) {
        case Scaling::nearest: return "nearest";
        case Scaling::integer: return "integer";
        case Scaling::sharp: break;
    }
    return "sharp";
}

Letterbox pictureBox(int outputWidth, int outputHeight, bool aspect43, Scaling scaling) {
    if (scaling != Scaling::integer) return letterboxFor(outputWidth, outputHeight, aspect43);
    int across = std::max(1, outputWidth / screenWidth);
    int down = 1;
    for (;; --across) {
        down = aspect43 ? (across * 12 + 5) / 10 : across;  // 1.2 times, rounded
        down = std::min(down, outputHeight / screenHeight);
        if (down >= across || across == 1) break;
    }
    down = std::max(down, 1);
    Letterbox box;
    box.w = screenWidth * across;
    box.h = screenHeight * down;
    box.x = std::max(0, (outputWidth - box.w) / 2);
    box.y = std::max(0, (outputHeight - box.h) / 2);
    return box;
}

AxisMap mapAxis(int sourceSize, int outputSize, Scaling scaling) {
    AxisMap map;
    map.first.resize(std::max(outputSize, 0));
    map.mix.resize(map.first.size());
    for (int i = 0; i < outputSize; ++i) {
        if (scaling != Scaling::sharp || outputSize < sourceSize) {
            // The source pixel under the centre of output pixel i.
            const long long s = (2LL * i + 1) * sourceSize / (2LL * outputSize);
            map.first[i] = static_cast<std::uint16_t>(std::min<long long>(s, sourceSize - 1));
            continue;
        }
        // Output pixel i covers [i, i + 1) * sourceSize / outputSize of the
        // source; counted in 1/outputSize of a source pixel.
        const long long start = static_cast<long long>(i) * sourceSize;
        const long long end = start + sourceSize;
        const long long s = start / outputSize;
        const long long edge = (s + 1) * outputSize;
        int mix = 0;
        if (end > edge && s + 1 < sourceSize) mix = static_cast<int>(((end - edge) * 256 + sourceSize / 2) / sourceSize);
        map.first[i] = static_cast<std::uint16_t>(s);
        if (mix >= 256) {
            map.first[i] = static_cast<std::uint16_t>(s + 1);
            mix = 0;
        }
        map.mix[i] = static_cast<std::uint16_t>(mix);
    }
    return map;
}

void PictureScaler::configure(int outputWidth, int outputHeight, bool aspect43, Scaling scaling) {
    const Letterbox box = pictureBox(outputWidth, outputHeight, aspect43, scaling);
    const AxisMap columns = mapAxis(screenWidth, box.w, scaling);
    const AxisMap rows = mapAxis(screenHeight, box.h, scaling);
    if (outputWidth == outputWidth_ && outputHeight == outputHeight_ && box.x == box_.x && box.y == box_.y &&
        box.w == box_.w && box.h == box_.h && columns.mix == columns_.mix && rows.mix == rows_.mix)
        return;
    outputWidth_ = outputWidth;
    outputHeight_ = outputHeight;
    box_ = box;
    columns_ = columns;
    rows_ = rows;
    widened_.assign(static_cast<std::size_t>(screenHeight) * box_.w, 0);
    everything_ = true;
}

PictureScaler::Rows PictureScaler::scale(const std::uint32_t* picture, std::uint32_t* out, int pitch) {
    Rows written;
    if (box_.w <= 0 || box_.h <= 0) return written;
    // The picture rows that changed.
    int first = 0, end = screenHeight;
    if (!everything_ && last_.size() == screenBytes) {
        auto rowDiffers = [&](int y) {
            return std::memcmp(&last_[static_cast<std::size_t>(y) * screenWidth], picture + y * screenWidth,
                               screenWidth * sizeof(std::uint32_t)) != 0;
        };
        while (first < screenHeight && !rowDiffers(first)) ++first;
        if (first == screenHeight) return written;
        while (end > first && !rowDiffers(end - 1)) --end;
    }
    last_.assign(picture, picture + screenBytes);

    for (int y = first; y < end; ++y) {
        const std::uint32_t* src = picture + y * screenWidth;
        std::uint32_t* dst = &widened_[static_cast<std::size_t>(y) * box_.w];
        for (int x = 0; x < box_.w; ++x) {
            const std::uint32_t a = src[columns_.first[x]];
            const std::uint32_t mix = columns_.mix[x];
            dst[x] = mix == 0 ? a : mixArgb(a, src[columns_.first[x] + 1], mix);
        }
    }

    if (everything_) {
        // The bars.
        for (int y = 0; y < outputHeight_; ++y) {
            std::uint32_t* row = out + static_cast<std::size_t>(y) * pitch;
            if (y < box_.y || y >= box_.y + box_.h) {
                std::fill(row, row + outputWidth_, 0xFF000000u);
            } else {
                std::fill(row, row + box_.x, 0xFF000000u);
                std::fill(row + box_.x + box_.w, row + outputWidth_, 0xFF000000u);
            }
        }
    }
    // Output rows that show any changed picture row.
    written.firstRow = box_.h;
    written.endRow = 0;
    for (int oy = 0; oy < box_.h; ++oy) {
        const int a = rows_.first[oy];
        const int mix = rows_.mix[oy];
        const bool changed = (a >= first && a < end) || (mix != 0 && a + 1 >= first && a + 1 < end);
        if (!changed) continue;
        written.firstRow = std::min(written.firstRow, oy);
        written.endRow = oy + 1;
        std::uint32_t* dst = out + static_cast<std::size_t>(box_.y + oy) * pitch + box_.x;
        const std::uint32_t* top = &widened_[static_cast<std::size_t>(a) * box_.w];
        if (mix == 0) {
            std::memcpy(dst, top, box_.w * sizeof(std::uint32_t));
        } else {
            const std::uint32_t* bottom = top + box_.w;
            for (int x = 0; x < box_.w; ++x) dst[x] = mixArgb(top[x], bottom[x], mix);
        }
    }
    written.firstRow += box_.y;
    written.endRow += box_.y;
    if (everything_) {
        written.firstRow = 0;
        written.endRow = outputHeight_;
        everything_ = false;
    }
    return written;
}

}  // namespace zavik
