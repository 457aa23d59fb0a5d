#pragma once
// The people of the story, each written once and posed per page: the
// apprentice, Master Orbo and Graumar (grey, and once he sees colour again).
//
// A person is painted on a see-through layer in hard-edged parts shaded in
// whole steps of the page palette's ramps (so cloth and skin never come out
// as a dithered fill), then laid on the page with a dark outline. Every part
// is lit from the page's one light.
//
//   Pose p;
//   p.nearArm = Arm::staff;
//   p.light = {0.4f, -1};                 // the orb above and to the right
//   person(v, Who::orbo, 110, 120, 100, p);
#include "story.h"

namespace zavik::data::story {

enum class Who { apprentice, orbo, graumar, graumarRedeemed };

// What an arm does. `staff` holds a staff upright beside the body (the orb
// on top lights up); `raise` holds the hand up, palm out; `offer` holds it
// out in front at chest height; `point` stretches it out level with one
// finger pointing; `reach` lowers it forward towards the ground (laying
// something down); `hang` lets it hang.
enum class Arm { hang, staff, raise, offer, point, reach };

struct Pose {
    bool facingLeft = false;
    Arm nearArm = Arm::hang;  // the arm on the side facing us
    Arm farArm = Arm::hang;
    float stride = 0;  // 0 standing with the weight on one leg .. 1 mid-step
    // Where the light comes from, seen from the figure (screen directions;
    // the light is always a little in front too).
    Point light{-0.8, -1};
    bool shadow = true;  // cast on the ground, away from the light
    bool seated = false; // sitting, baseY is the seat; the robe falls over the knees
    bool kneeling = false;  // down on the near knee, the far foot planted in front
};

inline Pose posed(bool facingLeft, Arm nearArm, Arm farArm, Point light = {-0.8, -1}, float stride = 0.2f) {
    Pose p;
    p.facingLeft = facingLeft;
    p.nearArm = nearArm;
    p.farArm = farArm;
    p.light = light;
    p.stride = stride;
    return p;
}

// A person `h` rows tall (sole to crown, without a hat), feet centred on x at
// baseY. Heads are drawn a little large, so a face reads at 56 rows.
void person(paint::Image& v, Who who, float x, float baseY, float h, const Pose& pose);

// A colour on a ramp, snapped to the nearest of its entries: a fill shaded
// with it lands on whole palette entries instead of dithering between them.
paint::Col onRamp(Tone tone, float t);

}  // namespace zavik::data::story
