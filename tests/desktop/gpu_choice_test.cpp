/*
 * Table test of gpuShouldScale. From the renderer's name, whether it reports acceleration, and the
 * OpenGL renderer string, it must answer yes only for real graphics hardware.
 */
#include "host/desktop/gpu_choice.h"

#include <gtest/gtest.h>

namespace zavik {
namespace {

TEST(GpuChoice, OnlyARealGraphicsCardScales) {
    struct Case {
        const char* renderer;
        bool accelerated;
        const char* glRenderer;
        bool gpu;
    };
    const Case cases[] = {
        {"opengl", true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
        {"opengles2", true, "Mali-G52", true},
        {"direct3d11", true, "", true},  // no OpenGL string to read
        {"metal", true, "", true},
        {"opengl", true, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {"opengl", true, "softpipe", false},
        {"opengles2", true, "Software Rasterizer", false},
        {"opengl", true, "", false},  // says nothing about what it runs on
        {"software", false, "", false},
        {"opengl", false, "NVIDIA GeForce GTX 1060", false},  // not accelerated
        {"", true, "", false},
    };
    // In this table, an empty OpenGL string passes only for the non-OpenGL renderers. A software
    // rasterizer's name fails even when acceleration is reported, and a missing acceleration flag
    // or an empty renderer name fails.
    for (const Case& c : cases)
        EXPECT_EQ(gpuShouldScale(c.renderer, c.accelerated, c.glRenderer), c.gpu)
            << c.renderer << " / " << c.glRenderer;
}

}  // namespace
}  // namespace zavik
