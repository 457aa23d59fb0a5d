// The story's people. Proportions are in percent of a person's height, in
// display units, so a head is as round on the 4:3 screen as it is here.
#include "figures.h"

#include <algorithm>
#include <cmath>

namespace zavik::data::story {

using namespace paint;

Col onRamp(Tone tone, float t) {
    static const Tones ramps = tones();
    return ramps(tone, std::round(std::clamp(t, 0.0f, 1.0f) * 15) / 15);
}

namespace {

constexpr float degrees = 3.14159265f / 180;

// A stuff a part is made of: a stretch of one ramp, dark to lit.
struct Stuff {
    Tone tone;
    float dark, lit;
    Col at(float light) const { return onRamp(tone, dark + (lit - dark) * std::clamp(light, 0.0f, 1.0f)); }
};

struct Look {
    Stuff cloth, trim, legs, boots, skin, hair, hat, belt, staff;
    Col orb;
    bool robe = true;       // false: a tunic to the thighs over trousers
    bool beard = false;
    enum class Head { cap, pointedHat, hood } head = Head::cap;
    float shoulders = 11;   // half width
    bool stoop = false;     // the grey years in his back
    bool cloak = false;     // a ragged cloak behind, a high collar, a peaked hood
};

Look lookOf(Who who) {
    Look l;
    switch (who) {
    case Who::apprentice:
        l.cloth = {Tone::green, 0.12f, 0.8f};
        l.trim = {Tone::green, 0.05f, 0.45f};
        l.legs = {Tone::wood, 0.08f, 0.42f};
        l.boots = {Tone::wood, 0.0f, 0.22f};
        l.skin = {Tone::skin, 0.3f, 0.95f};
        l.hair = {Tone::wood, 0.14f, 0.55f};
        l.hat = {Tone::red, 0.12f, 0.6f};
        l.belt = {Tone::wood, 0.15f, 0.5f};
        l.staff = {Tone::wood, 0.15f, 0.6f};
        l.orb = onRamp(Tone::sand, 1.0f);
        l.robe = false;
        l.head = Look::Head::cap;
        l.shoulders = 10.5f;
        break;
    case Who::orbo:
        l.cloth = {Tone::sky, 0.0f, 0.45f};
        l.trim = {Tone::sand, 0.35f, 0.95f};
        l.legs = l.cloth;
        l.boots = {Tone::wood, 0.0f, 0.22f};
        l.skin = {Tone::skin, 0.3f, 0.9f};
        l.hair = {Tone::stone, 0.55f, 1.0f};
        l.hat = {Tone::sky, 0.0f, 0.5f};
        l.belt = {Tone::sand, 0.3f, 0.85f};
        l.staff = {Tone::wood, 0.1f, 0.55f};
        l.orb = onRamp(Tone::sand, 1.0f);
        l.beard = true;
        l.head = Look::Head::pointedHat;
        l.shoulders = 12;
        break;
    case Who::graumar:
    case Who::graumarRedeemed: {
        const bool grey = who == Who::graumar;
        l.cloth = grey ? Stuff{Tone::stone, 0.03f, 0.5f} : Stuff{Tone::night, 0.15f, 0.95f};
        l.trim = grey ? Stuff{Tone::stone, 0.0f, 0.3f} : Stuff{Tone::sand, 0.35f, 0.95f};
        l.legs = l.cloth;
        l.boots = {Tone::stone, 0.0f, 0.2f};
        l.skin = grey ? Stuff{Tone::stone, 0.3f, 0.72f} : Stuff{Tone::skin, 0.28f, 0.9f};
        l.hair = {Tone::stone, 0.3f, grey ? 0.7f : 0.95f};
        l.hat = grey ? Stuff{Tone::stone, 0.02f, 0.42f} : Stuff{Tone::night, 0.1f, 0.8f};
        l.belt = grey ? Stuff{Tone::stone, 0.05f, 0.3f} : Stuff{Tone::sand, 0.3f, 0.85f};
        l.staff = grey ? Stuff{Tone::stone, 0.05f, 0.35f} : Stuff{Tone::wood, 0.1f, 0.55f};
        l.orb = grey ? onRamp(Tone::stone, 0.6f) : onRamp(Tone::fire, 1.0f);
        l.beard = true;
        l.head = Look::Head::hood;
        l.shoulders = 12.5f;
        l.stoop = grey;
        l.cloak = grey;
        break;
    }
    }
    return l;
}

// Percent space: u across (towards where the person faces), p up from the
// soles; both in percent of the height, in display units.
struct Frame {
    float x, baseY, w, r, dir;
    Point at(float u, float p) const { return {x + dir * u * w, baseY - p * r}; }
};

// Light falling on a surface whose normal is (nx, ny, nz) in screen space.
struct Light {
    float x, y, z;
    float on(float nx, float ny, float nz) const { return std::max(0.0f, nx * x + ny * y + nz * z); }
};

Light lightFrom(Point from) {
    float lx = static_cast<float>(from.x), ly = static_cast<float>(from.y), lz = 1.1f;
    float n = std::sqrt(lx * lx + ly * ly + lz * lz);
    return {lx / n, ly / n, lz / n};
}

// Brightness of a round part at `across` (-1 left edge .. 1 right edge of
// its width as seen); `tiltY` leans the normal up (+) or down (-).
float roundLit(const Light& L, float across, float tiltY = 0) {
    across = std::clamp(across, -1.0f, 1.0f);
    float nz = std::sqrt(std::max(0.0f, 1 - across * across));
    return 0.16f + 0.9f * L.on(across, -tiltY * nz, nz * std::sqrt(1 - tiltY * tiltY));
}

// A limb from a to b (pixels), half widths wa and wb (pixels), shaded as a
// cylinder along its axis.
void limb(Image& v, Point a, Point b, float wa, float wb, const Stuff& s, const Light& L, float dim = 1) {
    const float dx = static_cast<float>(b.x - a.x), dy = static_cast<float>(b.y - a.y);
    const float len = std::max(0.01f, std::hypot(dx, dy));
    const float ux = dx / len, uy = dy / len;  // along
    const float bx = std::min(a.x, b.x) - std::max(wa, wb) - 1, by = std::min(a.y, b.y) - std::max(wa, wb) - 1;
    const float ex = std::max(a.x, b.x) + std::max(wa, wb) + 1, ey = std::max(a.y, b.y) + std::max(wa, wb) + 1;
    auto frame = [=](float px, float py, float& t, float& side) {
        const float rx = px - static_cast<float>(a.x), ry = py - static_cast<float>(a.y);
        t = std::clamp((rx * ux + ry * uy) / len, 0.0f, 1.0f);
        side = rx * -uy + ry * ux;  // across, positive to the right of the direction of travel
        float along = rx * ux + ry * uy;
        float ox = rx - ux * t * len, oy = ry - uy * t * len;
        (void)along;
        return std::hypot(ox, oy);
    };
    fillRegion(
        v, static_cast<int>(bx), static_cast<int>(by), static_cast<int>(ex), static_cast<int>(ey),
        [=](float px, float py) {
            float t, side;
            float d = frame(px, py, t, side);
            return d < wa + (wb - wa) * t;
        },
        [=](float px, float py) {
            float t, side;
            frame(px, py, t, side);
            float half = wa + (wb - wa) * t;
            // The across direction on screen is (-uy, ux); its x part decides
            // which way the part turns to the light.
            float a = std::clamp(side / std::max(0.5f, half), -1.0f, 1.0f);
            float nz = std::sqrt(std::max(0.0f, 1 - a * a));
            float lit = 0.16f + 0.9f * L.on(a * -uy, a * ux, nz);
            return s.at(lit * dim);
        });
}

void pixel(Image& v, float x, float y, Col c) { v.blend(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), c, 1.0f); }

struct ArmAngles {
    float upper, fore;  // degrees from hanging straight down, positive forward
};

ArmAngles anglesOf(Arm a, bool near) {
    switch (a) {
    case Arm::staff: return {30, 118};
    case Arm::raise: return {125, 160};
    case Arm::offer: return {48, 84};
    case Arm::point: return {84, 90};
    case Arm::reach: return {40, 52};
    case Arm::hang: break;
    }
    return near ? ArmAngles{-6, 4} : ArmAngles{10, 18};
}

struct Orb {
    float x = 0, y = 0, r = 0;  // r 0: no staff
};

// Paints the person on a see-through layer; returns where the staff's orb is.
Orb paintPerson(Image& v, Who who, const Frame& f, const Pose& pose, const Light& L) {
    Orb orb;
    const Look look = lookOf(who);
    const float dir = f.dir;
    // Which way the light falls across the person, in the person's own u.
    const float lift = pose.seated ? 48.0f : pose.kneeling ? 24.0f : 0.0f;  // the upper body sits this much lower
    auto up = [&](float u, float p) { return f.at(u, p - lift); };

    const float hipP = 48, waistP = 56, shoulderP = 80, neckP = 84;
    const float headP = 92.5f, headRx = 6.8f, headRy = 8.2f;
    const float stoop = look.stoop ? 2.5f : 0.0f;  // head and shoulders pushed forward
    const float hemP = look.robe ? 1.5f : 35;
    const float sh = look.shoulders;

    // ------------------------------------------------------------ the cloak, behind all
    if (look.cloak) {
        // It hangs from the shoulders and blows out behind, wider than the
        // robe, its hem torn into points; a stiff collar rises behind the head.
        // Seated, it falls past the seat to the ground.
        auto low = [&](float u, float p) { return pose.seated ? f.at(u, p * 0.92f - 44) : f.at(u, p); };
        std::vector<Point> cloak{up(-sh * 0.2f + stoop, shoulderP + 3), up(-sh - 3 + stoop, shoulderP - 2), low(-sh - 9, 52), low(-sh - 16, 22)};
        const float backU = -sh - 21, frontU = 22;
        for (int k = 0; k <= 12; ++k) {
            const float u = backU + (frontU - backU) * k / 12.0f;
            const float torn = (k % 2 == 0) ? -1.5f : 4.5f + 2.5f * static_cast<float>((k * 7) % 3);
            cloak.push_back(low(u, torn));
        }
        cloak.push_back(low(sh + 6, 30));
        cloak.push_back(up(sh + 1 + stoop, shoulderP - 4));
        cloak.push_back(up(sh * 0.4f + stoop, shoulderP + 3));
        fillPolygon(v, cloak, [&](float px, float) {
            const float a = std::clamp((px - f.x) / ((sh + 18) * f.w), -1.0f, 1.0f);
            const float fold = 0.12f * std::sin((px - f.x) * dir / f.w * 0.55f);  // folds go with the figure, not the screen
            return look.trim.at(roundLit(L, a) * 0.9f + fold);
        });
        // The collar: two stiff wings rising behind the head.
        const Point neck = up(stoop, shoulderP + 1);
        fillPolygon(v, {up(-sh * 0.75f + stoop, shoulderP), up(-sh * 0.95f + stoop, headP + 8), up(-2 + stoop, shoulderP + 7), neck},
                    [&](float px, float) { return look.trim.at(roundLit(L, std::clamp((px - f.x) / (sh * f.w), -1.0f, 1.0f)) * 0.8f); });
    }

    // ------------------------------------------------------------ legs and feet
    const float s = std::clamp(pose.stride, 0.0f, 1.0f);
    struct Leg {
        float hipU, footU;
        bool nearSide;
    };
    const Leg legs[2] = {{3.5f, 4.5f + 9 * s, false}, {-3.5f, -2.5f - 9 * s, true}};
    auto foot = [&](Point heel, float dim) {
        // A boot seen from the side: the toe towards where the person faces.
        Point toe{heel.x + dir * 8.5f * f.w, heel.y};
        std::vector<Point> shape{{heel.x - dir * 1.5f * f.w, heel.y},
                                 {heel.x - dir * 1.8f * f.w, heel.y - 4.5f * f.r},
                                 {heel.x + dir * 2.5f * f.w, heel.y - 5.0f * f.r},
                                 {toe.x - dir * 1.0f * f.w, heel.y - 2.8f * f.r},
                                 {toe.x + dir * 0.6f * f.w, heel.y - 1.2f * f.r},
                                 {toe.x, heel.y}};
        fillPolygon(v, shape, [=](float px, float py) {
            float top = static_cast<float>(heel.y) - 5 * f.r;
            float lit = 0.75f - (py - top) / (5 * f.r) * 0.6f + 0.2f * L.x * -dir * ((px - static_cast<float>(heel.x)) / (8 * f.w));
            return look.boots.at(lit * dim);
        });
    };
    if (pose.kneeling) {
        // The far leg planted in front, its knee up; the near knee on the
        // ground, the shin lying back along it, the toes turned under.
        const Point farHip = up(3.5f, hipP), farKnee = f.at(17, 25), farAnkle = f.at(15, 4);
        if (!look.robe) {
            limb(v, farHip, farKnee, 5.0f * f.w, 3.9f * f.w, look.legs, L, 0.78f);
            limb(v, farKnee, farAnkle, 3.9f * f.w, 2.8f * f.w, look.legs, L, 0.78f);
        }
        foot(f.at(14, 0), 0.78f);
        const Point nearHip = up(-3.5f, hipP), nearKnee = f.at(2, 4), nearAnkle = f.at(-19, 3);
        if (!look.robe) {
            limb(v, nearHip, nearKnee, 5.0f * f.w, 3.9f * f.w, look.legs, L);
            limb(v, nearKnee, nearAnkle, 3.9f * f.w, 2.8f * f.w, look.legs, L);
        }
        limb(v, nearAnkle, f.at(-25, 1), 2.6f * f.w, 2.0f * f.w, look.boots, L);
    } else if (!pose.seated) {
        for (const Leg& leg : legs) {
            float dim = leg.nearSide ? 1.0f : 0.78f;
            Point hip = f.at(leg.hipU, hipP), ankle = f.at(leg.footU, 4);
            Point knee = f.at((leg.hipU + leg.footU) / 2 + 1.2f, 26);
            if (!look.robe) {
                limb(v, hip, knee, 5.0f * f.w, 3.9f * f.w, look.legs, L, dim);
                limb(v, knee, ankle, 3.9f * f.w, 2.8f * f.w, look.legs, L, dim);
            }
            foot(f.at(leg.footU - 1, 0), dim);
        }
    } else {
        // Seated: thighs forward to the knees, shins down to the ground.
        for (const Leg& leg : legs) {
            float dim = leg.nearSide ? 1.0f : 0.78f;
            Point hip = f.at(leg.hipU * 0.6f, 0), knee = f.at(16 + leg.hipU * 0.3f, 1), ankle = f.at(15 + leg.hipU * 0.3f, -40);
            if (!look.robe) {
                limb(v, hip, knee, 4.6f * f.w, 3.8f * f.w, look.legs, L, dim);
                limb(v, knee, ankle, 3.6f * f.w, 2.6f * f.w, look.legs, L, dim);
            }
            foot(f.at(14 + leg.hipU * 0.3f, -44), dim);
        }
    }

    // ------------------------------------------------------------ arms (far arm behind the body)
    const Point farShoulder = up(sh * 0.55f + stoop, shoulderP - 2.5f);
    const Point nearShoulder = up(-sh * 0.8f + stoop, shoulderP - 2.5f);
    struct ArmShape {
        Point shoulder, elbow, hand;
    };
    auto armOf = [&](Point shoulder, Arm a, bool nearSide) {
        ArmAngles an = anglesOf(a, nearSide);
        const float upper = 17, fore = 15.5f;
        Point e{shoulder.x + dir * std::sin(an.upper * degrees) * upper * f.w, shoulder.y + std::cos(an.upper * degrees) * upper * f.r};
        Point h{e.x + dir * std::sin(an.fore * degrees) * fore * f.w, e.y + std::cos(an.fore * degrees) * fore * f.r};
        return ArmShape{shoulder, e, h};
    };
    const ArmShape farArm = armOf(farShoulder, pose.farArm, false);
    const ArmShape nearArm = armOf(nearShoulder, pose.nearArm, true);
    const float sleeve = look.robe ? 3.8f : 3.4f;
    auto paintArm = [&](const ArmShape& a, float dim, bool holdsStaff) {
        limb(v, a.shoulder, a.elbow, sleeve * f.w, sleeve * 0.9f * f.w, look.cloth, L, dim);
        limb(v, a.elbow, a.hand, sleeve * 0.9f * f.w, (look.robe ? 5.2f : 3.0f) * f.w, look.cloth, L, dim);
        // The cuff, then the hand: a palm and a thumb, or a fist round the staff.
        limb(v, a.hand, a.hand, 0, (look.robe ? 5.0f : 3.2f) * f.w, look.trim, L, dim);
        float hx = static_cast<float>(a.hand.x), hy = static_cast<float>(a.hand.y);
        float ax = static_cast<float>(a.hand.x - a.elbow.x), ay = static_cast<float>(a.hand.y - a.elbow.y);
        float al = std::max(0.01f, std::hypot(ax, ay));
        Point palm{hx + ax / al * 2.6f * f.w, hy + ay / al * 2.6f * f.r};
        fillEllipse(v, static_cast<float>(palm.x), static_cast<float>(palm.y), 2.6f * f.w, 2.8f * f.r, [=](float px, float py) {
            float nx = (px - static_cast<float>(palm.x)) / (2.6f * f.w), ny = (py - static_cast<float>(palm.y)) / (2.8f * f.r);
            float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
            return look.skin.at((0.16f + 0.9f * L.on(nx, ny, nz)) * dim);
        });
        if (!holdsStaff && (a.hand.y - a.elbow.y) * (a.hand.y - a.elbow.y) < (a.hand.x - a.elbow.x) * (a.hand.x - a.elbow.x) * 0.1) {
            // Held level: the index finger points on.
            Point tip{palm.x + ax / al * 4.2f * f.w, palm.y + ay / al * 4.2f * f.r - 0.4f * f.r};
            limb(v, palm, tip, 0.9f * f.w, 0.7f * f.w, look.skin, L, dim);
        } else if (!holdsStaff) {
            Point thumb{palm.x + dir * 2.2f * f.w, palm.y - 1.0f * f.r};
            limb(v, thumb, {thumb.x + dir * 0.8f * f.w, thumb.y - 1.2f * f.r}, 0.9f * f.w, 0.8f * f.w, look.skin, L, dim);
        }
        return palm;
    };
    Point staffHand{-1, -1};
    if (pose.farArm == Arm::staff) staffHand = farArm.hand;
    if (pose.nearArm == Arm::staff) staffHand = nearArm.hand;
    // The staff stands behind the hand that holds it.
    if (staffHand.x >= 0) {
        float sx = static_cast<float>(staffHand.x) + dir * 2.4f * f.w;
        float topY = static_cast<float>(f.baseY) - (110 - lift) * f.r, footY = static_cast<float>(f.baseY) + (pose.seated ? 44 * f.r : 0);
        limb(v, {sx, footY}, {sx, topY}, std::max(1.0f, 1.5f * f.w), std::max(0.9f, 1.3f * f.w), look.staff, L);
        // The head of the staff: a crook of wood cupping the orb.
        limb(v, {sx, topY}, {sx - dir * 2.5f * f.w, topY - 3 * f.r}, 1.1f * f.w, 0.9f * f.w, look.staff, L);
        const float orbR = std::max(1.8f, 3.6f * f.w);
        orb = {sx, topY - orbR * 0.9f, orbR};
        fillEllipse(v, sx, topY - orbR * 0.9f, orbR, static_cast<float>(rowsFor(orbR)), [=](float px, float py) {
            float d = std::hypot((px - sx) / orbR, (py - topY + orbR * 0.9f) / static_cast<float>(rowsFor(orbR)));
            return lerp(look.orb, Col{255, 255, 250}, std::clamp(1.2f - d * 1.4f, 0.0f, 1.0f));
        });
    }
    paintArm(farArm, 0.72f, pose.farArm == Arm::staff);

    // ------------------------------------------------------------ body
    // Half width of the body at height p (percent), and its centre line.
    const float hemHalf = look.robe ? 16.5f + 2 * s : 12.5f + 2 * s;
    auto half = [&](float p) {
        if (p > shoulderP - 3) {
            // Shoulders sloping round to the neck.
            float t = std::clamp((p - (shoulderP - 3)) / 6, 0.0f, 1.0f);
            return 3.5f + (sh - 3.5f) * std::sqrt(1 - t * t);
        }
        if (p >= waistP) {
            float t = (p - waistP) / (shoulderP - 3 - waistP);
            return 9.0f + (sh - 9.0f) * std::sqrt(std::clamp(t, 0.0f, 1.0f));
        }
        if (pose.seated) return 10.0f;
        float t = (waistP - p) / (waistP - hemP);
        return 9.0f + (hemHalf - 9.0f) * std::pow(std::clamp(t, 0.0f, 1.0f), 0.8f);
    };
    auto centre = [&](float p) { return p > waistP ? stoop * (p - waistP) / (shoulderP - waistP) : 0.0f; };
    auto clothAt = [&](float px, float py, float u, float p) {
        float hw = std::max(1.0f, half(p));
        float a = (u - centre(p)) / hw;              // -1 back .. 1 front, in the person's u
        float screenAcross = a * dir;
        float lit = roundLit(L, screenAcross, p > shoulderP - 6 ? 0.5f : 0.0f);
        // Folds falling from the belt, deeper towards the hem.
        if (p < waistP) {
            float fall = (waistP - p) / (waistP - hemP);
            lit += std::sin(a * (look.robe ? 7.5f : 5.0f) + 0.8f) * 0.16f * fall;
        }
        (void)px;
        (void)py;
        return look.cloth.at(lit);
    };
    const float bodyTop = shoulderP + 3;
    std::vector<Point> outline;
    const int steps = 14;
    const float bodyBottom = pose.seated ? (look.robe ? hipP - 4 : hipP + 2) : pose.kneeling && look.robe ? lift + 1.5f : hemP;
    for (int k = 0; k <= steps; ++k) {
        float p = bodyTop - (bodyTop - bodyBottom) * k / steps;
        outline.push_back(up(centre(p) + half(p), p));
    }
    for (int k = 0; k <= 8; ++k) {  // the hem, a little uneven where the folds end
        float u = 1 - k / 4.0f;
        float p = bodyBottom + ((k % 2) ? -0.8f : 0.4f);
        outline.push_back(up(centre(bodyBottom) + u * half(bodyBottom), p));
    }
    for (int k = steps; k >= 0; --k) {
        float p = bodyTop - (bodyTop - bodyBottom) * k / steps;
        outline.push_back(up(centre(p) - half(p), p));
    }
    auto toPercent = [&](float px, float py, float& u, float& p) {
        u = (px - f.x) / (dir * f.w);
        p = (f.baseY - py) / f.r + lift;
    };
    fillPolygon(v, outline, [&](float px, float py) {
        float u, p;
        toPercent(px, py, u, p);
        return clothAt(px, py, u, p);
    });
    if (pose.seated && look.robe) {
        // The robe over the lap and knees and down the shins to the ground.
        std::vector<Point> skirt{up(-10, 50), up(8, 53), f.at(20, 3), f.at(23, -2), f.at(23, -30), f.at(26, -45),
                                 f.at(8, -46), f.at(6, -30), f.at(4, -4), f.at(-10, -3)};
        fillPolygon(v, skirt, [&](float px, float py) {
            float u, p;
            toPercent(px, py, u, p);
            p -= lift;
            float lit;
            if (p > -2) lit = 0.2f + 0.9f * L.on(0, -0.8f, 0.6f);                      // the lap, facing up
            else lit = roundLit(L, std::clamp((u - 12) / 12, -1.0f, 1.0f) * dir) * 0.85f;  // over the shins
            lit += std::sin(u * 1.1f + p * 0.2f) * 0.12f;
            return look.cloth.at(lit);
        });
    }
    // A trim down the hem (robes) or along the tunic's hem.
    if (!pose.seated)
        for (int k = 0; k < 8; ++k) {
            float u0 = -1 + k / 4.0f, u1 = -1 + (k + 1) / 4.0f;
            Point a = up(u0 * half(hemP), hemP + 1.2f), b = up(u1 * half(hemP), hemP + 1.2f);
            limb(v, a, b, 0.9f * f.w, 0.9f * f.w, look.trim, L, 0.9f);
        }
    // Belt and buckle.
    {
        float bw = half(waistP);
        for (float p : {waistP - 1.0f, waistP + 1.0f}) (void)p;
        Point a = up(-bw + 0.3f, waistP), b = up(bw - 0.3f, waistP);
        limb(v, a, b, 1.6f * f.r, 1.6f * f.r, look.belt, L);
        Point buckle = up(bw * 0.35f, waistP);
        fillRect(v, static_cast<float>(buckle.x) - 1.2f * f.w, static_cast<float>(buckle.y) - 1.8f * f.r, 2.4f * f.w, 3.6f * f.r,
                 flat(look.trim.at(0.95f)));
    }
    // The collar: a dark line round the neck opening.
    const Point neckBase = up(stoop + 1.5f, shoulderP);

    // ------------------------------------------------------------ the near arm, in front of the body
    paintArm(nearArm, 1.0f, pose.nearArm == Arm::staff);

    // ------------------------------------------------------------ head
    const Point head = up(stoop + 1.2f, headP - stoop * 0.4f);
    const float hx = static_cast<float>(head.x), hy = static_cast<float>(head.y);
    const float rx = headRx * f.w, ry = headRy * f.r;
    limb(v, neckBase, up(stoop + 1.2f, neckP + 1), 2.8f * f.w, 2.8f * f.w, look.skin, L, 0.7f);
    // Face coordinates: fu towards where the person faces, fv down, both -1..1 over the head.
    auto faceUV = [=](float px, float py, float& fu, float& fv) {
        fu = (px - hx) / rx * dir;
        fv = (py - hy) / ry;
    };
    auto inHead = [=](float px, float py) {
        float fu, fv;
        faceUV(px, py, fu, fv);
        // A skull a little deeper at the back, a jaw narrowing to the chin.
        float w = fv > 0.2f ? 1 - (fv - 0.2f) * (fu < 0 ? 0.45f : 0.25f) : 1.0f;
        return fu * fu / (w * w) + fv * fv < 1;
    };
    auto skinAt = [=](float px, float py) {
        float nx = (px - hx) / rx, ny = (py - hy) / ry;
        float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
        return look.skin.at(0.16f + 0.9f * L.on(nx, ny * 0.8f, nz));
    };
    fillRegion(v, static_cast<int>(hx - rx - 2), static_cast<int>(hy - ry - 2), static_cast<int>(hx + rx + 2),
               static_cast<int>(hy + ry + 2), inHead, skinAt);
    // The nose standing out of the profile.
    {
        Point n0{hx + dir * rx * 0.88f, hy - ry * 0.05f}, n1{hx + dir * rx * 1.12f, hy + ry * 0.32f};
        fillPolygon(v, {n0, n1, {hx + dir * rx * 0.8f, hy + ry * 0.36f}}, skinAt);
    }
    // Hair: over the crown and down the back of the head; an ear in front of it.
    auto hairAt = [=](float px, float py) {
        float nx = (px - hx) / rx, ny = (py - hy) / ry;
        float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
        float strand = 0.08f * std::sin((px - hx) * 2.1f / f.w + (py - hy) * 0.6f / f.r);
        return look.hair.at(0.1f + 0.9f * L.on(nx, ny, nz) + strand);
    };
    fillRegion(v, static_cast<int>(hx - rx - 3), static_cast<int>(hy - ry - 3), static_cast<int>(hx + rx + 3),
               static_cast<int>(hy + ry + 3),
               [=](float px, float py) {
                   float fu, fv;
                   faceUV(px, py, fu, fv);
                   bool outline = fu * fu / 1.1f + (fv + 0.04f) * (fv + 0.04f) / 1.12f < 1;
                   bool cover = fv < -0.42f + 0.12f * fu || fu < -0.38f + (fv > 0.3f ? (fv - 0.3f) * 0.6f : 0.0f);
                   if (look.beard && fv > 0.1f && fu < -0.2f) cover = true;
                   return outline && cover && fv < (look.beard ? 0.75f : 0.45f);
               },
               hairAt);
    {
        Point ear{hx - dir * rx * 0.2f, hy + ry * 0.08f};
        fillEllipse(v, static_cast<float>(ear.x), static_cast<float>(ear.y), 1.3f * f.w, 2.2f * f.r, skinAt);
        pixel(v, static_cast<float>(ear.x) + dir * 0.3f, static_cast<float>(ear.y), look.skin.at(0.2f));
    }
    // Eyes, brows, mouth: whole pixels, so they read at any size.
    const Col eyeDark = onRamp(Tone::night, 0.05f);
    const float eyeY = hy + ry * 0.06f;
    const float nearEyeX = hx + dir * rx * 0.64f, farEyeX = hx + dir * rx * 0.04f;
    const bool big = f.r * 100 >= 70;
    for (float ex : {nearEyeX, farEyeX}) {
        pixel(v, ex, eyeY, eyeDark);
        if (big) pixel(v, ex - dir * 1, eyeY, onRamp(Tone::stone, 0.95f));
        // The brow above it.
        Col brow = look.beard ? look.hair.at(who == Who::graumar ? 0.2f : 0.7f) : look.hair.at(0.1f);
        float browY = eyeY - std::max(1.6f, ry * 0.26f);
        pixel(v, ex, browY, brow);
        pixel(v, ex + dir, browY + (who == Who::graumar ? 1.0f : 0.0f), brow);
        if (big || look.beard) pixel(v, ex - dir, browY, brow);
    }
    // The nose's shadow on the cheek turned from the light.
    const float mouthY = hy + ry * 0.56f;
    if (look.beard) {
        // A beard that flows from the cheeks over the chest, a moustache over the mouth.
        const float beardEnd = who == Who::orbo ? 64.0f : 70.0f;
        Point tip = up(stoop + 4, beardEnd - stoop);
        std::vector<Point> beard{{hx - dir * rx * 0.35f, hy + ry * 0.1f}, {hx + dir * rx * 0.55f, hy + ry * 0.48f},
                                 {hx + dir * rx * 1.0f, hy + ry * 0.5f}, {hx + dir * rx * 1.05f, hy + ry * 0.9f},
                                 {tip.x + dir * 3 * f.w, tip.y - 6 * f.r}, tip, {tip.x - dir * 3.5f * f.w, tip.y - 7 * f.r},
                                 {hx - dir * rx * 0.6f, hy + ry * 0.9f}};
        fillPolygon(v, beard, [=](float px, float py) {
            float across = (px - hx) / (rx * 1.3f);
            float strand = 0.1f * std::sin((px - hx) * 1.7f / f.w + (py - hy) * 0.25f / f.r);
            float nz = std::sqrt(std::max(0.0f, 1 - std::min(1.0f, across * across)));
            return look.hair.at(0.15f + 0.85f * L.on(across, 0.2f, nz) + strand);
        });
        // The moustache and the mouth in its shadow.
        limb(v, {hx + dir * rx * 0.25f, mouthY - 1}, {hx + dir * rx * 1.0f, mouthY - 1.2f}, 1.0f * f.w + 0.3f, 1.0f * f.w + 0.3f,
             look.hair, L, 1.05f);
        pixel(v, hx + dir * rx * 0.62f, mouthY + 0.6f, onRamp(Tone::red, 0.05f));
    } else {
        const Col lips = look.skin.at(0.05f);
        pixel(v, hx + dir * rx * 0.5f, mouthY, lips);
        if (big) pixel(v, hx + dir * rx * 0.5f + dir, mouthY, lips);
    }
    // Headgear.
    switch (look.head) {
    case Look::Head::cap: {
        // A soft red cap pulled over the crown, its tip falling back, a feather in it.
        Point c{hx - dir * rx * 0.1f, hy - ry * 0.62f};
        fillEllipse(v, static_cast<float>(c.x), static_cast<float>(c.y), rx * 1.08f, ry * 0.5f, [=](float px, float py) {
            float nx = (px - static_cast<float>(c.x)) / (rx * 1.08f), ny = (py - static_cast<float>(c.y)) / (ry * 0.5f);
            return look.hat.at(0.16f + 0.9f * L.on(nx, std::min(ny, 0.0f) - 0.3f, 0.8f));
        });
        std::vector<Point> tip{{c.x - dir * rx * 0.2f, c.y - ry * 0.4f}, {c.x - dir * rx * 1.5f, c.y + ry * 0.05f},
                               {c.x - dir * rx * 1.75f, c.y + ry * 0.55f}, {c.x - dir * rx * 0.95f, c.y + ry * 0.2f}};
        fillPolygon(v, tip, [=](float, float py) { return look.hat.at(0.55f - (py - static_cast<float>(c.y)) / ry * 0.5f); });
        limb(v, {c.x - dir * rx * 1.0f, c.y + ry * 0.35f}, {c.x + dir * rx * 1.0f, c.y + ry * 0.42f}, 0.9f * f.r, 0.9f * f.r,
             look.hat, L, 0.7f);
        limb(v, {c.x - dir * rx * 0.4f, c.y - ry * 0.1f}, {c.x - dir * rx * 1.4f, c.y - ry * 1.1f}, 0.8f * f.w, 0.5f * f.w,
             {Tone::sand, 0.5f, 1.0f}, L);
        break;
    }
    case Look::Head::pointedHat: {
        const float brimY = hy - ry * 0.62f;
        fillEllipse(v, hx, brimY, rx * 1.85f, std::max(1.2f, ry * 0.3f), [=](float px, float py) {
            float a = (px - hx) / (rx * 1.85f);
            return look.hat.at(roundLit(L, a, 0.6f) - (py > brimY ? 0.3f : 0.0f));
        });
        const float coneTop = brimY - ry * 3.2f;
        std::vector<Point> cone{{hx - rx * 1.05f, brimY - ry * 0.1f}, {hx + rx * 1.05f, brimY - ry * 0.1f},
                                {hx - dir * rx * 0.15f, coneTop + ry * 0.6f}, {hx - dir * rx * 1.5f, coneTop},
                                {hx - dir * rx * 0.6f, coneTop + ry * 0.9f}};
        fillPolygon(v, cone, [=](float px, float py) {
            float w = rx * 1.05f * std::max(0.1f, (py - coneTop) / (brimY - coneTop));
            return look.hat.at(roundLit(L, (px - hx) / w, 0.2f));
        });
        // The band, with a star stitched on.
        limb(v, {hx - rx * 1.0f, brimY - ry * 0.35f}, {hx + rx * 1.0f, brimY - ry * 0.35f}, 1.1f * f.r, 1.1f * f.r, look.trim, L);
        pixel(v, hx + dir * rx * 0.2f, brimY - ry * 1.3f, look.trim.at(1.0f));
        break;
    }
    case Look::Head::hood: {
        // A deep hood: its rim frames the face and throws a shadow over the brow.
        const float cx = hx - dir * rx * 0.25f, cy = hy - ry * 0.1f;
        const float hrx = rx * 1.38f, hry = ry * 1.3f;
        fillRegion(v, static_cast<int>(cx - hrx - 2), static_cast<int>(cy - hry - 6), static_cast<int>(cx + hrx + 2),
                   static_cast<int>(cy + hry + 6),
                   [=](float px, float py) {
                       float nx = (px - cx) / hrx, ny = (py - cy) / hry;
                       if (nx * nx + ny * ny >= 1) {
                           // The hood falls onto the shoulders behind the head.
                           float back = (px - cx) * dir;
                           return back < 0 && back > -hrx && py > cy && py < cy + hry * 1.5f;
                       }
                       float fu, fv;
                       faceUV(px, py, fu, fv);
                       // The opening: the face shows in front of it.
                       bool face = (fu - 0.35f) * (fu - 0.35f) / 0.6f + (fv - 0.15f) * (fv - 0.15f) / 0.75f < 1;
                       return !face;
                   },
                   [=](float px, float py) {
                       float a = (px - cx) / hrx;
                       return look.hat.at(roundLit(L, a, (py < cy) ? 0.5f : 0.0f) + 0.06f * std::sin((px - cx) * 1.6f / f.w));
                   });
        if (look.cloak) {
            // A peak rising from the crown and bent back.
            fillPolygon(v, {{cx + dir * hrx * 0.35f, cy - hry * 0.82f}, {cx - dir * hrx * 1.05f, cy - hry * 1.75f},
                            {cx - dir * hrx * 1.35f, cy - hry * 1.55f}, {cx - dir * hrx * 0.8f, cy - hry * 0.45f}},
                        [=](float px, float py) {
                            float a = (px - cx) / hrx;
                            return look.hat.at(roundLit(L, std::clamp(a, -1.0f, 1.0f), 0.5f) - (py < cy - hry ? 0.1f : 0.0f));
                        });
        }
        // The hood's shadow over the brow; deep enough in his to hide all
        // but the eyes.
        const float shadowTo = look.cloak ? 0.3f : -0.28f;
        fillRegion(v, static_cast<int>(hx - rx), static_cast<int>(hy - ry), static_cast<int>(hx + rx + 2), static_cast<int>(hy + ry * 0.4f),
                   [=](float px, float py) {
                       float fu, fv;
                       faceUV(px, py, fu, fv);
                       return inHead(px, py) && fv < shadowTo && fu > -0.3f;
                   },
                   [=](float px, float py) { return skinAt(px, py) * (look.cloak ? 0.42f : 0.7f); });
        if (look.cloak)
            for (float ex : {nearEyeX, farEyeX}) pixel(v, ex, eyeY, onRamp(Tone::stone, 1.0f));
        break;
    }
    }
    return orb;
}

}  // namespace

void person(Image& v, Who who, float x, float baseY, float h, const Pose& pose) {
    const Light L = lightFrom(pose.light);
    const Frame f{x, baseY, h * static_cast<float>(pixelAspect) / 100.0f, h / 100.0f, pose.facingLeft ? -1.0f : 1.0f};
    if (pose.shadow && !pose.seated) {
        // Cast away from the light, along the ground.
        float away = -static_cast<float>(pose.light.x);
        fillEllipse(v, x + away * h * 0.14f, baseY, h * 0.26f, std::max(1.5f, h * 0.035f), flat({0, 0, 0}), 0.42f);
    }
    Image layer(v.width, v.height);
    layer.makeTransparent();
    layer.pen = v.pen;
    const Orb orb = paintPerson(layer, who, f, pose, L);
    // The orb lights the air behind the person; the person's own shading
    // already takes the light, so the glow stays off the figure.
    if (orb.r > 0) glow(v, orb.x, orb.y, orb.r * 7, lookOf(who).orb, 0.55f);
    // Laid on the page with an outline: dark on the side away from the light,
    // a darker shade of the part itself on the lit side.
    auto solid = [&](int px, int py) { return layer.inside(px, py) && layer.opaque[layer.index(px, py)] != 0; };
    const int lightSide = pose.light.x < 0 ? -1 : 1;
    for (int py = 0; py < v.height; ++py)
        for (int px = 0; px < v.width; ++px) {
            std::size_t i = v.index(px, py);
            if (solid(px, py)) {
                v.px[i] = layer.px[i];
                v.cls[i] = layer.cls[i];
                v.opaque[i] = 1;
                continue;
            }
            // The first solid neighbour: the edge here faces away from it.
            int fx = 0, fy = 0;
            bool edge = false;
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                if (!edge && solid(px + dx, py + dy)) fx = -dx, fy = -dy, edge = true;
            if (!edge) continue;
            bool litEdge = fx * lightSide > 0 || fy < 0;
            Col inner = layer.px[v.index(px - fx, py - fy)];
            v.px[i] = litEdge ? lerp(v.px[i], inner * 0.6f, 0.85f) : lerp(v.px[i], onRamp(Tone::night, 0.0f), 0.85f);
        }
}

}  // namespace zavik::data::story
