// The two workshops at three window shapes (16:9, 2.4:1, 4:3): every tool at its place and
// whole on screen, the tools against their shelf as on the design frame, the machine's buttons
// apart, the car in front of the bucket while it drives, the garage's shelf against the right
// edge with its post clear of the reservoirs and its bottles out of sight until they slide in.
#include <string>
#include <vector>

#include "CarWashHarness.h"
#include "scenes/garage/GarageScene.h"

using namespace engine;

namespace {

struct Shape {
    float w, h;
};
constexpr Shape kShapes[] = {{1136, 640}, {2400, 1080}, {1024, 768}};

// A node's box in the scene's (the world's) space, all its transforms applied.
Rect worldBox(Node* n) {
    const Size cs = n->getContentSize();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Vec2 c : {Vec2(0, 0), Vec2(cs.width, 0), Vec2(0, cs.height), Vec2(cs.width, cs.height)}) {
        const Vec2 w = n->convertToWorldSpace(c);
        x0 = std::min(x0, w.x), x1 = std::max(x1, w.x), y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}
bool wholeInView(Node* n) {
    const Rect b = worldBox(n);
    constexpr float kSlack = 0.5f;
    return b.getMinX() >= -kSlack && b.getMinY() >= -kSlack && b.getMaxX() <= ViewResolutionSize.width + kSlack &&
           b.getMaxY() <= ViewResolutionSize.height + kSlack;
}
std::string named(const Shape& s) { return std::to_string(int(s.w)) + " x " + std::to_string(int(s.h)); }

class WorkshopLayoutTest : public CarWashHarness {};

}  // namespace

TEST_F(WorkshopLayoutTest, TheCarWashHasEveryToolAtItsPlaceWholeOnEveryShape) {
    std::vector<Vec2> reference;  // the tools' offsets from the shelf on the design frame
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(named(shape));
        GameHarness::TearDown();
        CarWashHarness::SetUp();
        adapt(shape.w, shape.h);
        CarWashScene* s = startWash();
        play(1);
        EXPECT_GT(s->carLayer->getLocalZOrder(), s->bucket->getLocalZOrder()) << "the car drives in front of the bucket";
        play(kArrival - 1);
        EXPECT_LT(s->carLayer->getLocalZOrder(), s->bucket->getLocalZOrder()) << "standing, under its dirt and foam";
        std::vector<Vec2> offsets;
        for (Sprite* tool : {s->oilCan, s->wiper, s->sponge, s->towel}) offsets.push_back(tool->getPosition() - s->shelf->getPosition());
        if (reference.empty()) reference = offsets;
        for (size_t i = 0; i < offsets.size(); ++i) {
            EXPECT_NEAR(offsets[i].x, reference[i].x, 0.01f) << "tool " << i << " against the shelf";
            EXPECT_NEAR(offsets[i].y, reference[i].y, 0.01f) << "tool " << i << " against the shelf";
        }
        struct Whole {
            const char* what;
            Node* node;
        };
        for (const Whole& w : {Whole{"home", s->homeButton}, Whole{"window", s->windowFrame}, Whole{"panel", s->switchPanel},
                               Whole{"soap", s->soapButton}, Whole{"washer", s->washerButton}, Whole{"shelf", s->shelf},
                               Whole{"oil can", s->oilCan}, Whole{"wiper", s->wiper}, Whole{"sponge", s->sponge},
                               Whole{"towel", s->towel}, Whole{"bucket", s->bucket}})
            EXPECT_TRUE(wholeInView(w.node)) << w.what;
        EXPECT_FALSE(worldBox(s->soapButton).intersectsRect(worldBox(s->washerButton))) << "the two buttons apart";
    }
}

TEST_F(WorkshopLayoutTest, TheGaragesShelfKeepsToTheRightEdgeClearOfTheBayWithItsBottlesOutOfSightUntilTheySlideIn) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(named(shape));
        GameHarness::TearDown();
        CarWashHarness::SetUp();
        adapt(shape.w, shape.h);
        run(GarageScene::createScene());
        GarageScene* g = layer<GarageScene>();
        ASSERT_NE(g, nullptr);
        seconds(0.5);
        for (Node* n : {static_cast<Node*>(g->bottleShelf), static_cast<Node*>(g->bottles[0]), static_cast<Node*>(g->bottles[2])})
            EXPECT_GE(worldBox(n).getMinX(), ViewResolutionSize.width) << "out of sight before sliding in";
        seconds(1.6);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(wholeInView(g->bottles[i])) << "bottle " << i;
            // The caps' resting places lie on the shelf (post included).
            const Vec2 rest = g->engineLayer->convertToWorldSpace(g->capShelfPoints[i]);
            EXPECT_GT(rest.x, worldBox(g->bottleShelf).getMinX() - 50) << "cap " << i;
        }
        EXPECT_TRUE(wholeInView(g->homeButton));
        // The tools drawn at the shelf's far right (from 222 px in) stay beyond the edge.
        EXPECT_GE(worldBox(g->bottleShelf).getMinX() + 222, ViewResolutionSize.width) << "no half spanner";
        Node* post = g->bottleShelf->getChildren().front();
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(worldBox(post).intersectsRect(worldBox(g->caps[i]))) << "the post clears reservoir " << i;
    }
}
