// The web host's rules that need no browser: the canvas's sharp size and the
// meaning of the page's mouse and keys to the machine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/web/page_rules.h"
#include "machine/keymap.h"

namespace zavik {
namespace {

// The expected canvas is the 320 x 200 picture scaled by a whole factor chosen separately for
// width and height: the largest that fits the box in device pixels, but never below 1. For 1279 x
// 959 at ratio 1, 1279 / 320 gives 3 and 959 / 200 gives 4, so 960 x 800.
TEST(SharpCanvas, WholeFactorsPerDirectionAtLeastOne) {
    struct Case {
        int boxW, boxH;
        double ratio;
        int width, height;
    };
    // A ratio of 2 doubles the box before the factors are taken: 640 x 480 counts as 1280 x 960,
    // giving 4 and 4 like the first case, and 1.25 turns 1024 x 768 into that same 1280 x 960. A
    // ratio of 0 is taken as 1, so 1000 x 750 gives factors 3 and 3.
    const Case cases[] = {
        {1280, 960, 1.0, 1280, 800},  // 4 x 4, the browser smooths 800 rows to 960
        {960, 720, 1.0, 960, 600},
        {320, 240, 1.0, 320, 200},
        {1279, 959, 1.0, 960, 800},   // one pixel short of 4 across
        {100, 75, 1.0, 320, 200},     // smaller than the picture
        {640, 480, 2.0, 1280, 800},   // counted in device pixels
        {1024, 768, 1.25, 1280, 800},
        {1000, 750, 0.0, 960, 600},   // no ratio known: 1
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE names the case in each failure, since every case fails at the same two
        // lines below.
        SCOPED_TRACE(std::to_string(c.boxW) + "x" + std::to_string(c.boxH) + " at " + std::to_string(c.ratio));
        const CanvasSize s = sharpCanvasSize(Letterbox{0, 0, c.boxW, c.boxH}, c.ratio);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
    }
}

// pageKeyOf sorts a browser key value with its Ctrl, Alt and Meta flags into a single character
// for the machine, a named key it understands, or none, which leaves the key to the browser or the
// page. Ctrl alone, Meta, Alt with an arrow, the function keys listed, Tab, bare modifiers, dead
// keys, empty text, cut UTF-8 and two characters all give none, while Ctrl together with Alt still
// gives a character.
TEST(PageKeys, CharactersNamedKeysAndTheBrowsersShortcuts) {
    struct Case {
        const char* key;
        bool ctrl, alt, meta;
        PageKey::Kind kind;
        // 0 stands for a character the machine has no code for, as the euro case expects.
        int dosCode;  // characters: the code the machine makes of them
        // Read only for named keys; the other cases leave it value-initialised.
        HostKey named;
    };
    using K = PageKey::Kind;
    const Case cases[] = {
        {"a", false, false, false, K::character, 'a', {}},
        {"Z", false, false, false, K::character, 'Z', {}},
        {"\xC3\x84", false, false, false, K::character, 142, {}},  // Ä
        {"\xC3\x96", false, false, false, K::character, 153, {}},  // Ö
        {"\xC3\xBC", false, false, false, K::character, 129, {}},  // ü
        {"\xC3\x9F", false, false, false, K::character, 225, {}},  // ß
        {"\xE2\x82\xAC", false, false, false, K::character, 0, {}},  // €: a character DOS had not
        {"@", true, true, false, K::character, '@', {}},             // AltGr is Ctrl+Alt
        {"Enter", false, false, false, K::named, 0, HostKey::enter},
        {"Backspace", false, false, false, K::named, 0, HostKey::backspace},
        {"Delete", false, false, false, K::named, 0, HostKey::del},
        {"ArrowLeft", false, false, false, K::named, 0, HostKey::left},
        {"r", true, false, false, K::none, 0, {}},           // reload
        {"c", false, false, true, K::none, 0, {}},           // Meta shortcuts
        {"ArrowLeft", false, true, false, K::none, 0, {}},   // back
        {"F5", false, false, false, K::none, 0, {}},
        {"F11", false, false, false, K::none, 0, {}},
        {"F12", false, false, false, K::none, 0, {}},
        {"Tab", false, false, false, K::none, 0, {}},        // to the page's controls
        {"Shift", false, false, false, K::none, 0, {}},
        {"Dead", false, false, false, K::none, 0, {}},
        {"", false, false, false, K::none, 0, {}},
        {"\xC3", false, false, false, K::none, 0, {}},       // cut UTF-8
        {"ab", false, false, false, K::none, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key \"") + c.key + "\"" + (c.ctrl ? " ctrl" : "") + (c.alt ? " alt" : "") +
                     (c.meta ? " meta" : ""));
        // ASSERT_EQ ends the whole test at the first wrong kind, so the fields of a mismatched
        // kind are never compared.
        const PageKey k = pageKeyOf(c.key, c.ctrl, c.alt, c.meta);
        ASSERT_EQ(k.kind, c.kind);
        // Only the field matching the kind is checked: a character through dosCodeOfCharacter, a
        // named key directly.
        if (k.kind == K::character) {
            EXPECT_EQ(dosCodeOfCharacter(k.character), c.dosCode);
        } else if (k.kind == K::named) {
            EXPECT_EQ(k.key, c.named);
        }
    }
}

// Every mouse event is expected to start with a pointerMoved, and a press or release to add one
// button event after it. Browser buttons 0, 1 and 2 (left, middle, right in DOM numbering) become
// bits 1, 4 and 2; buttons 3 and 4 give only the move.
TEST(PageMouse, ThePlaceComesBeforeTheButtonAndTheDriverKnowsThreeButtons) {
    using K = HostEvent::Kind;
    struct Case {
        PageMouse what;
        int domButton;
        std::vector<K> kinds;
        int bit;  // of the button event, if there is one
    };
    const Case cases[] = {
        {PageMouse::move, 0, {K::pointerMoved}, 0},
        {PageMouse::down, 0, {K::pointerMoved, K::buttonDown}, 1},
        {PageMouse::down, 2, {K::pointerMoved, K::buttonDown}, 2},
        {PageMouse::down, 1, {K::pointerMoved, K::buttonDown}, 4},
        {PageMouse::up, 2, {K::pointerMoved, K::buttonUp}, 2},
        {PageMouse::down, 3, {K::pointerMoved}, 0},  // back: only where the pointer is
        {PageMouse::up, 4, {K::pointerMoved}, 0},
    };
    // The client point 50, 60 less the area's origin 8, 20 is 42, 40; half a pixel more gives the
    // expected 42.5, 40.5, the centre of that CSS pixel, still relative to the area and not to the
    // picture at x 10, whose box travels with the event instead.
    const Letterbox picture{10, 0, 640, 480};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.what)) + " button " + std::to_string(c.domButton));
        const auto events = hostEventsOfMouse(c.what, PagePoint{50, 60}, c.domButton, PagePoint{8, 20}, picture);
        ASSERT_EQ(events.size(), c.kinds.size());
        for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].kind, c.kinds[i]);
        EXPECT_DOUBLE_EQ(events[0].x, 42.5);
        EXPECT_DOUBLE_EQ(events[0].y, 40.5);
        EXPECT_EQ(events[0].picture.x, picture.x);
        EXPECT_EQ(events[0].picture.w, picture.w);
        if (events.size() == 2) {
            EXPECT_EQ(events[1].button, c.bit);
        }
    }
}

// The path runs from a client point through hostEventsOfMouse to driverPosition, whose column
// counts two per screen pixel (0..639) and whose row one (0..199).
TEST(PageMouse, AClickLandsOnTheScreenPixelDrawnUnderIt) {
    // A picture area 1000 x 800 CSS pixels at (30, 70) on the page: the
    // picture is 1000 x 750 with bars of 25 above and below.
    const PagePoint area{30, 70};
    const Letterbox picture = letterboxFor(1000, 800);
    const auto driverPointAt = [&](double clientX, double clientY) {
        const HostEvent moved = hostEventsOfMouse(PageMouse::down, PagePoint{clientX, clientY}, 0, area, picture)[0];
        return driverPosition(moved.picture, moved.x, moved.y);
    };
    // Every screen pixel's centre, as the page draws it, is that pixel.
    for (int y = 0; y < screenHeight; y += 7)
        for (int x = 0; x < screenWidth; x += 9) {
            // The pixel's centre in client coordinates, floored like a browser's whole client
            // pixels: for x 0 with no side bars, 30 + 0.5 * 1000 / 320 = 31.5625 becomes 31, which
            // must still map back to pixel 0.
            const double cssX = area.x + picture.x + (x + 0.5) * picture.w / screenWidth;
            const double cssY = area.y + picture.y + (y + 0.5) * picture.h / screenHeight;
            const DriverPoint p = driverPointAt(std::floor(cssX), std::floor(cssY));
            ASSERT_EQ(p.column / 2, x) << "at " << x << "," << y;
            ASSERT_EQ(p.row, y) << "at " << x << "," << y;
        }
    // The picture's corner pixels, and a click on the bars, at the nearest edge.
    const DriverPoint first = driverPointAt(area.x + picture.x, area.y + picture.y);
    EXPECT_EQ(first.column, 0);
    EXPECT_EQ(first.row, 0);
    const DriverPoint last = driverPointAt(area.x + picture.x + picture.w - 1, area.y + picture.y + picture.h - 1);
    EXPECT_EQ(last.column, 639);
    EXPECT_EQ(last.row, 199);
    EXPECT_EQ(driverPointAt(area.x + 500, area.y + 2).row, 0);
    EXPECT_EQ(driverPointAt(area.x + 500, area.y + 798).row, 199);
}

TEST(PageKeys, WhatTheMachineGetsAndWhatAFocusedControlKeeps) {
    // hostEventsOfKey turns a character into one text event with its Unicode value, a named key
    // into one key event, and a key left to the browser into no event.
    const auto typed = hostEventsOfKey(pageKeyOf("\xC3\x9C", false, false, false));  // Ü
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].kind, HostEvent::Kind::text);
    EXPECT_EQ(typed[0].character, U'\u00DC');
    const auto named = hostEventsOfKey(pageKeyOf("Backspace", false, false, false));
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].kind, HostEvent::Kind::key);
    EXPECT_EQ(named[0].key, HostKey::backspace);
    EXPECT_TRUE(hostEventsOfKey(pageKeyOf("r", true, false, false)).empty());

    // controlTakesKey tells which keys a focused page control keeps: with none focused, none; a
    // button keeps Enter and Space; a choice keeps the up and down arrows and Enter but lets
    // Escape and letters through.
    struct Case {
        PageControl control;
        const char* key;
        bool taken;
    };
    const Case cases[] = {
        {PageControl::none, "Enter", false},     {PageControl::none, " ", false},
        {PageControl::button, "Enter", true},    {PageControl::button, " ", true},
        {PageControl::button, "ArrowDown", false}, {PageControl::button, "a", false},
        {PageControl::choice, "ArrowDown", true},  {PageControl::choice, "ArrowUp", true},
        {PageControl::choice, "Enter", true},    {PageControl::choice, "Escape", false},
        {PageControl::choice, "a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("control ") + std::to_string(static_cast<int>(c.control)) + " key \"" + c.key + "\"");
        EXPECT_EQ(controlTakesKey(c.control, c.key), c.taken);
    }
}

TEST(ChangedRows, TheBandFromTheFirstToTheLastChangedRow) {
    const std::vector<std::uint32_t> before(screenBytes, 0x123456);
    struct Case {
        std::vector<int> changedPixels;
        RowSpan band;
    };
    const Case cases[] = {
        {{}, RowSpan{}},
        {{0}, {0, 0}},
        {{screenBytes - 1}, {199, 199}},
        {{5 * 320 + 319, 90 * 320, 40 * 320 + 7}, {5, 90}},
        {{0, screenBytes - 1}, {0, 199}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> after = before;
        // XOR with 1 makes each listed pixel differ from the uniform before frame.
        for (int at : c.changedPixels) after[static_cast<std::size_t>(at)] ^= 1;
        const RowSpan band = changedRows(before, after);
        EXPECT_EQ(band.empty(), c.band.empty());
        if (!c.band.empty()) {
            EXPECT_EQ(band.first, c.band.first);
            EXPECT_EQ(band.last, c.band.last);
        }
    }
    // What waits to be drawn grows to cover every band since the last draw.
    const RowSpan waiting = RowSpan{}.joined({10, 20}).joined({}).joined({150, 160});
    EXPECT_EQ(waiting.first, 10);
    EXPECT_EQ(waiting.last, 160);
}

}  // namespace
}  // namespace zavik
