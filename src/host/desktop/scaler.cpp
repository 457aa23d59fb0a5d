/*
 * Turns the 320 x 200 true-colour picture into an output's pixels in two passes driven by per-axis
 * tables. configure lays out the picture box and builds, for each output column and row, a source
 * pixel and a 0..255 share of its neighbour, plus the span of output pixels each source pixel
 * reaches. scale compares the picture with the copy kept from the last call in 16 x 8 blocks,
 * widens each changed source row across into widened_, mixes widened rows downward into the
 * output, and returns the output rectangles it wrote. configure must run before scale; a configure
 * that changes any table, or reset, makes the next scale redraw everything, bars included.
 */
#include "host/desktop/scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "machine/screen.h"

namespace zavik {

// Names are matched exactly as written, case included; any other text gives nullopt so a caller
// can reject it.
std::optional<Scaling> scalingNamed(std::string_view name) {
    if (name == "sharp") return Scaling::sharp;
    if (name == "nearest") return Scaling::nearest;
    if (name == "integer") return Scaling::integer;
    return std::nullopt;
}

// The inverse of scalingNamed; sharp, and any value outside the other two cases, falls through to
// "sharp".
const char* nameOf(Scaling scaling) {
    switch (scaling) {
        case Scaling::nearest: return "nearest";
        case Scaling::integer: return "integer";
        case Scaling::sharp: break;
    }
    return "sharp";
}

Letterbox pictureBox(int outputWidth, int outputHeight, bool aspect43, Scaling scaling) {
    // Sharp and nearest take the box letterboxFor gives; only integer is laid out here.
    if (scaling != Scaling::integer) return letterboxFor(outputWidth, outputHeight, aspect43);
    const double shape = aspect43 ? 1.2 : 1.0;  // how much taller than wide a pixel is
    int across = 1, down = 1;
    // best starts far above any offset, so the first factor pair is always taken. Example, 1920 x
    // 1080 in 4:3: a runs 1..6 and d 1..5; 5/4 = 1.25 lies 0.05 from 1.2, nearer than any other
    // pair, so the box is 1280 x 1000 at (320, 40).
    double best = 1e9;
    // When the output is smaller than the screen in a direction, that loop does not run, leaving
    // factor 1 and a box larger than the output whose x or y the max below clamps to 0.
    for (int a = 1; a <= outputWidth / screenWidth; ++a)
        for (int d = 1; d <= outputHeight / screenHeight; ++d) {
            const double off = std::abs(static_cast<double>(d) / a - shape);
            // The tolerance makes near-equal offsets ties, which go to the larger area; with
            // square pixels every a == d has offset 0, so 1920 x 1080 ends at 5 x 5, 1600 x 1000.
            if (off < best - 1e-9 || (off < best + 1e-9 && a * d > across * down)) {
                best = off;
                across = a;
                down = d;
            }
        }
    Letterbox box;
    box.w = screenWidth * across;
    box.h = screenHeight * down;
    // An odd number of spare pixels leaves the extra one on the right or at the bottom.
    box.x = std::max(0, (outputWidth - box.w) / 2);
    box.y = std::max(0, (outputHeight - box.h) / 2);
    return box;
}

AxisMap mapAxis(int sourceSize, int outputSize, Scaling scaling) {
    AxisMap map;
    // A negative output size gives empty tables; resize zero-fills mix, so every entry the
    // single-pixel branch skips means no mixing.
    map.first.resize(std::max(outputSize, 0));
    map.mix.resize(map.first.size());
    for (int i = 0; i < outputSize; ++i) {
        // Nearest and integer always take one pixel; sharp does too when shrinking, where one
        // output pixel can cover more than one whole source pixel and a single mix cannot express
        // it.
        if (scaling != Scaling::sharp || outputSize < sourceSize) {
            // The source pixel under the centre of output pixel i.
            const long long s = (2LL * i + 1) * sourceSize / (2LL * outputSize);
            // Example, 200 rows into 1000: output rows 0..4 give 0 (1800 / 2000 for row 4), row 5
            // gives 2200 / 2000 = 1, so each source row fills five output rows.
            map.first[i] = static_cast<std::uint16_t>(std::min<long long>(s, sourceSize - 1));
            continue;
        }
        // Output pixel i covers [i, i + 1) * sourceSize / outputSize of the
        // source; counted in 1/outputSize of a source pixel.
        const long long start = static_cast<long long>(i) * sourceSize;
        const long long end = start + sourceSize;
        // s is the source pixel where output pixel i begins and edge the start of the one after
        // it, both in the same 1/outputSize units.
        const long long s = start / outputSize;
        const long long edge = (s + 1) * outputSize;
        int mix = 0;
        // Only the part past edge belongs to s + 1, rounded to 256ths; the last source pixel has
        // no neighbour and never mixes. Example, 200 rows into 960: row 4 spans 800..1000, s = 0,
        // edge = 960, so mix = (40 * 256 + 100) / 200 = 51, about the 0.2 of row 1 it covers.
        if (end > edge && s + 1 < sourceSize) mix = static_cast<int>(((end - edge) * 256 + sourceSize / 2) / sourceSize);
        map.first[i] = static_cast<std::uint16_t>(s);
        // A share that rounds up to the whole pixel shows s + 1 alone, keeping mix within 0..255.
        if (mix >= 256) {
            map.first[i] = static_cast<std::uint16_t>(s + 1);
            mix = 0;
        }
        map.mix[i] = static_cast<std::uint16_t>(mix);
    }
    return map;
}

namespace {

// The output span [low, high) of every source pixel; a source pixel no output
// pixel shows gets the empty span where the next one starts.
void spansOf(const AxisMap& map, int sourceSize, std::vector<std::uint16_t>& low, std::vector<std::uint16_t>& high) {
    // low starts past every output pixel and high at 0 so min and max can only narrow them; high
    // still 0 afterwards marks a source pixel no output pixel uses.
    const int outputSize = static_cast<int>(map.first.size());
    low.assign(sourceSize, static_cast<std::uint16_t>(outputSize));
    high.assign(sourceSize, 0);
    auto touch = [&](int s, int i) {
        if (s < 0 || s >= sourceSize) return;
        low[s] = static_cast<std::uint16_t>(std::min<int>(low[s], i));
        high[s] = static_cast<std::uint16_t>(std::max<int>(high[s], i + 1));
    };
    for (int i = 0; i < outputSize; ++i) {
        touch(map.first[i], i);
        // A mixed output pixel also shows the next source pixel, so a change there must redraw it.
        if (map.mix[i] != 0) touch(map.first[i] + 1, i);
    }
    // Filled from the end so a run of unshown pixels all take the low of the first shown pixel
    // after them, giving empty spans whose bounds stay ordered when scale combines them.
    for (int s = sourceSize - 1; s >= 0; --s)
        if (high[s] == 0) low[s] = high[s] = s + 1 < sourceSize ? low[s + 1] : static_cast<std::uint16_t>(outputSize);
}

}  // namespace

void PictureScaler::configure(int outputWidth, int outputHeight, bool aspect43, Scaling scaling) {
    // The new layout is computed in full and compared by result, not by the arguments, so a call
    // that changes nothing keeps everything_ as it was and forces no full redraw.
    const Letterbox box = pictureBox(outputWidth, outputHeight, aspect43, scaling);
    const AxisMap columns = mapAxis(screenWidth, box.w, scaling);
    const AxisMap rows = mapAxis(screenHeight, box.h, scaling);
    if (outputWidth == outputWidth_ && outputHeight == outputHeight_ && box.x == box_.x && box.y == box_.y &&
        box.w == box_.w && box.h == box_.h && columns.mix == columns_.mix && rows.mix == rows_.mix &&
        columns.first == columns_.first && rows.first == rows_.first)
        return;
    outputWidth_ = outputWidth;
    outputHeight_ = outputHeight;
    box_ = box;
    columns_ = columns;
    rows_ = rows;
    // The spans are built from the maps just stored, so they must come after them.
    spansOf(columns_, screenWidth, columnLow_, columnHigh_);
    spansOf(rows_, screenHeight, rowLow_, rowHigh_);
    // One scaled-across row per source row at the box's width; cleared because old rows no longer
    // match the new columns, and everything_ makes the next scale refill it all.
    widened_.assign(static_cast<std::size_t>(screenHeight) * box_.w, 0);
    everything_ = true;
}

// Compares against last_, which scale fills in full before it ever calls this.
void PictureScaler::findChanges(const std::uint32_t* picture, int fromRow, int toRow) {
    changed_.clear();
    // With 16 x 8 blocks and a 320 x 200 screen this is 20 x 25 blocks; the assert refuses a
    // screen the blocks would not tile exactly.
    constexpr int blocksAcross = screenWidth / blockWidth, blocksDown = screenHeight / blockHeight;
    static_assert(blocksAcross * blockWidth == screenWidth && blocksDown * blockHeight == screenHeight);
    // Runs of changed blocks in each block row; a run that continues one of
    // the row above with the same columns makes that rectangle taller.
    std::vector<Rect> open, next;
    // One pass over the picture marks the blocks that differ; only those are
    // copied to be compared against next time.
    bool dirty[blocksDown][blocksAcross] = {};
    // Rows outside [fromRow, toRow), clamped to the screen, are not compared; their block counts
    // as changed only if a compared row in it differs.
    for (int y = std::max(fromRow, 0); y < std::min(toRow, screenHeight); ++y) {
        const std::uint32_t* now = picture + y * screenWidth;
        const std::uint32_t* was = &last_[static_cast<std::size_t>(y) * screenWidth];
        bool* marks = dirty[y / blockHeight];
        for (int bx = 0; bx < blocksAcross; ++bx) {
            std::uint32_t differ = 0;
            // The OR of the XORs is nonzero exactly when some pixel of this block row differs.
            for (int x = bx * blockWidth; x < (bx + 1) * blockWidth; ++x) differ |= now[x] ^ was[x];
            marks[bx] |= differ != 0;
        }
    }
    for (int by = 0; by < blocksDown; ++by)
        for (int bx = 0; bx < blocksAcross; ++bx) {
            if (!dirty[by][bx]) continue;
            // Whole blocks are copied, rows outside the compared range included, which the caller
            // has said are unchanged.
            for (int y = by * blockHeight; y < (by + 1) * blockHeight; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) * screenWidth + bx * blockWidth;
                std::memcpy(&last_[at], picture + at, blockWidth * sizeof(std::uint32_t));
            }
        }
    auto blockDiffers = [&](int bx, int by) { return dirty[by][bx]; };
    for (int by = 0; by < blocksDown; ++by) {
        next.clear();
        for (int bx = 0; bx < blocksAcross;) {
            if (!blockDiffers(bx, by)) {
                ++bx;
                continue;
            }
            const int from = bx;
            while (bx < blocksAcross && blockDiffers(bx, by)) ++bx;
            Rect run{from * blockWidth, by * blockHeight, (bx - from) * blockWidth, blockHeight};
            // Example: blocks 2..4 changed in block rows 3 and 4 become one Rect{32, 24, 48, 16};
            // a run with other columns below starts a rectangle of its own.
            for (auto it = open.begin(); it != open.end(); ++it)
                if (it->x == run.x && it->w == run.w) {
                    run.y = it->y;
                    run.h += it->h;
                    // The break right after erasing means the erased iterator is never advanced,
                    // and each open rectangle is continued at most once.
                    open.erase(it);
                    break;
                }
            next.push_back(run);
        }
        changed_.insert(changed_.end(), open.begin(), open.end());  // ended above this row
        open.swap(next);
    }
    // Rectangles still open after the last block row end at the bottom.
    changed_.insert(changed_.end(), open.begin(), open.end());
    // Very many small rectangles cost more to send than the rows they lie in.
    constexpr std::size_t manyRectangles = 64;
    // Above 64, the list becomes one full-width band from the highest top to the lowest bottom,
    // which covers every rectangle.
    if (changed_.size() > manyRectangles) {
        int top = screenHeight, bottom = 0;
        for (const Rect& r : changed_) top = std::min(top, r.y), bottom = std::max(bottom, r.y + r.h);
        changed_.assign(1, Rect{0, top, screenWidth, bottom - top});
    }
}

const std::vector<PictureScaler::Rect>& PictureScaler::scale(const std::uint32_t* picture, std::uint32_t* out,
                                                              int pitch, int fromRow, int toRow) {
    // written_ is returned by reference and reused, so its contents last only until the next call.
    written_.clear();
    // A box with no area writes nothing, not even the bars.
    if (box_.w <= 0 || box_.h <= 0) return written_;
    // The first call, or the one after configure or reset, takes the whole picture as changed and
    // copies it into last_ without comparing.
    if (everything_ || last_.size() != screenBytes) {
        changed_.assign(1, Rect{0, 0, screenWidth, screenHeight});
        last_.assign(picture, picture + screenBytes);
    } else {
        findChanges(picture, fromRow, toRow);
        // Nothing differs: the output is left as it was and the empty list says so.
        if (changed_.empty()) return written_;
    }

    // Output rectangles, and each changed block widened first: an output row
    // may mix a row of one rectangle with one of the next.
    std::vector<Rect> targets;
    for (const Rect& c : changed_) {
        // A picture rectangle reaches the output columns from its first column's low to its last
        // column's high; the max keeps the bounds ordered when those spans are empty.
        const int x0 = columnLow_[c.x], x1 = std::max(columnHigh_[c.x + c.w - 1], columnLow_[c.x]);
        const int y0 = rowLow_[c.y], y1 = std::max(rowHigh_[c.y + c.h - 1], rowLow_[c.y]);
        // Changed pixels that no output pixel shows, possible when shrinking, need no drawing.
        if (x1 <= x0 || y1 <= y0) continue;
        targets.push_back(Rect{x0, y0, x1 - x0, y1 - y0});
        // Only the output columns this rectangle reaches are recomputed; other columns of these
        // rows keep their widened values from earlier calls.
        for (int y = c.y; y < c.y + c.h; ++y) {
            const std::uint32_t* src = picture + y * screenWidth;
            std::uint32_t* dst = &widened_[static_cast<std::size_t>(y) * box_.w];
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t a = src[columns_.first[x]];
                const std::uint32_t mix = columns_.mix[x];
                // first[x] + 1 is read only when mix is nonzero, which mapAxis gives only when
                // that pixel exists.
                dst[x] = mix == 0 ? a : mixArgb(a, src[columns_.first[x] + 1], mix);
            }
        }
    }

    // Bars are drawn only on a full redraw; changed rectangles always lie inside the box.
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
    // Every rectangle was widened before any output row is mixed, because the second source row of
    // a mixed output row may belong to another rectangle or to a row widened in an earlier call.
    for (const Rect& t : targets) {
        for (int oy = t.y; oy < t.y + t.h; ++oy) {
            const int mix = rows_.mix[oy];
            std::uint32_t* dst = out + static_cast<std::size_t>(box_.y + oy) * pitch + box_.x + t.x;
            // top is the widened source row rows_.first[oy]; when mixing, the row after it in
            // widened_ is its neighbour.
            const std::uint32_t* top = &widened_[static_cast<std::size_t>(rows_.first[oy]) * box_.w + t.x];
            if (mix == 0) {
                std::memcpy(dst, top, t.w * sizeof(std::uint32_t));
            } else {
                const std::uint32_t* bottom = top + box_.w;
                for (int x = 0; x < t.w; ++x) dst[x] = mixArgb(top[x], bottom[x], mix);
            }
        }
        // Reported in output coordinates, offset by the box; rectangles may touch or overlap.
        written_.push_back(Rect{box_.x + t.x, box_.y + t.y, t.w, t.h});
    }
    if (everything_) {
        // After a full redraw the single written rectangle is the whole output, bars included, and
        // later calls compare again.
        written_.assign(1, Rect{0, 0, outputWidth_, outputHeight_});
        everything_ = false;
    }
    return written_;
}

}  // namespace zavik
