// Textured triangles handed to SDL's software renderer in an order (or split into pieces) it
// can work out without overflowing.
#include <gtest/gtest.h>

#include <limits>

#include <vector>

#include "engine/backend/SoftwareTriangles.h"

using namespace engine;

namespace {

Vertex at(float x, float y, float u, float v) {
    return Vertex{x, y, Color4B(), u, v};
}

// Every triangle of what prepare() made is safe in the order it is given.
void expectAllSafe(const SoftwareTriangles& t, int texW, int texH) {
    const auto& v = t.vertices();
    const auto& i = t.indices();
    ASSERT_EQ(i.size() % 3, 0u);
    for (size_t k = 0; k < i.size(); k += 3)
        EXPECT_TRUE(SoftwareTriangles::safe(v[i[k]], v[i[k + 1]], v[i[k + 2]], texW, texH)) << "triangle " << k / 3;
}

}  // namespace

TEST(SoftwareTrianglesTest, WhichOrdersOverflow) {
    struct Case {
        const char* name;
        Vertex a, b, c;
        int texW, texH;
        bool safe;
    };
    const Case cases[] = {
        {"small turned triangle", at(10, 10, 0, 0), at(200, 40, 1, 0), at(20, 180, 0, 1), 256, 256, true},
        {"screen-sized, far texel last", at(0, 0, 0, 0), at(1136, 100, 1, 0), at(100, 900, 1, 1), 1136, 860, false},
        {"screen-sized, texel 0 last", at(1136, 100, 1, 0), at(100, 900, 1, 1), at(0, 0, 0, 0), 1136, 860, true},
        {"corners far off the window", at(-90000, 0, 0, 0), at(90000, 10, 1, 0), at(0, 90000, 1, 1), 64, 64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SoftwareTriangles::safe(c.a, c.b, c.c, c.texW, c.texH), c.safe);
    }
}

TEST(SoftwareTrianglesTest, UnsafeQuadsAreReorderedOrSplit) {
    // A turned full-window picture, corners bottom-left, bottom-right, top-right, top-left,
    // in the two triangles DrawList makes (the diagonal from top-left to bottom-right).
    const Vertex turned[4] = {at(-150, 900, 0, 1), at(1100, 1000, 1, 1), at(1250, 100, 1, 0), at(0, -20, 0, 0)};
    const int quad[6] = {3, 2, 1, 3, 1, 0};
    SoftwareTriangles t;
    ASSERT_TRUE(t.prepare(turned, 4, quad, 6, 1136, 860));
    expectAllSafe(t, 1136, 860);
    // Reordering was enough: the same two triangles, no new corners.
    EXPECT_EQ(t.vertices().size(), 4u);
    EXPECT_EQ(t.indices().size(), 6u);

    // On a page of 2048 texels, far from its corner, no order is safe: the quad is split.
    const Vertex onPage[4] = {at(-150, 900, 0.5f, 0.9f), at(1100, 1000, 0.9f, 0.9f), at(1250, 100, 0.9f, 0.5f),
                                  at(0, -20, 0.5f, 0.5f)};
    ASSERT_TRUE(t.prepare(onPage, 4, quad, 6, 2048, 2048));
    expectAllSafe(t, 2048, 2048);
    EXPECT_GT(t.indices().size(), 6u);

    // A corner that is not a number cannot be drawn safely: the triangles are left out.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vertex broken[4] = {at(nan, 900, 0, 1), at(1100, 1000, 1, 1), at(1250, 100, 1, 0), at(0, -20, 0, 0)};
    ASSERT_TRUE(t.prepare(broken, 4, quad, 6, 1136, 860));
    expectAllSafe(t, 1136, 860);

    // Small pictures are left as they are.
    const Vertex small[4] = {at(10, 60, 0, 1), at(60, 70, 1, 1), at(70, 20, 1, 0), at(20, 10, 0, 0)};
    EXPECT_FALSE(t.prepare(small, 4, quad, 6, 64, 64));
}

TEST(SoftwareTrianglesTest, UprightQuadsAreDrawnAsTheyAre) {
    // Upright, far across a page, where no order of its corners is safe: the renderer draws it
    // as a plain copy, so it is neither split nor left out, alone or beside a quad that is.
    const Vertex both[8] = {at(0, 2000, 0.5f, 1),     at(2000, 2000, 1, 1),     at(2000, 0, 1, 0.5f),
                            at(0, 0, 0.5f, 0.5f),     at(-150, 900, 0.5f, 0.9f), at(1100, 1000, 0.9f, 0.9f),
                            at(1250, 100, 0.9f, 0.5f), at(0, -20, 0.5f, 0.5f)};
    const int quads[12] = {3, 2, 1, 3, 1, 0, 7, 6, 5, 7, 5, 4};
    SoftwareTriangles t;
    EXPECT_FALSE(t.prepare(both, 8, quads, 6, 2048, 2048));
    ASSERT_TRUE(t.prepare(both, 8, quads, 12, 2048, 2048));
    EXPECT_EQ(std::vector<int>(t.indices().begin(), t.indices().begin() + 6), std::vector<int>(quads, quads + 6));
    EXPECT_GT(t.indices().size(), 12u);  // the turned one split
}
