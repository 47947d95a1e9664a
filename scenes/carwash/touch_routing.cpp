// Which object a touch reaches: the rows in their order of priority, routed by the shared
// router, which alone sets and clears the held tool. Touches are ignored while the car drives.
#include "bridge/HelperClass.h"
#include "engine/core/Director.h"
#include "scenes/carwash/CarWashScene.h"
#include "scenes/carwash/carwash_constants.h"

using namespace engine;
using namespace carwash;

namespace {
// The box test in the node's parent's space, for a GL point.
bool hits(Node* node, const Vec2& gl) {
    // The sprite's box is measured in its parent's space, so a node without a parent has no space
    // to convert the point into and counts as not hit.
    if (!node || !node->getParent()) return false;
    return BaseScene::isTouchObject(node, node->getParent()->convertToNodeSpace(gl));
}
// One running action of whatever kind makes a node busy. The thrown oil can runs its flight on
// itself, so no finger can catch it on the way.
bool idle(Node* node) { return node->getNumberOfRunningActions() == 0; }
}  // namespace

bool CarWashScene::machineIdle() const {
    // Both buttons must be idle, so a running soap machine blocks the washer and every hand tool
    // as well, and the other way round. The tags turn to running in the start steps below.
    return soapButton->getTag() == kButtonIdle && washerButton->getTag() == kButtonIdle;
}

Sprite* CarWashScene::liveHeldTool() const { return heldTool.as<Sprite>(); }

Vec2 CarWashScene::scenePoint(const Vec2& gl) const { return convertToNodeSpace(gl); }

std::vector<DeviceRow> CarWashScene::touchRows() {
    std::vector<DeviceRow> rows;
    rows.push_back({.name = "home",
                    .hit = [this](const Vec2& gl) { return hits(homeButton, gl) && idle(homeButton); },
                    .start = [this](const Vec2&) { leaveScene(true); }});
    rows.push_back({.name = "soap",
                    .hit = [this](const Vec2& gl) { return hits(soapButton, gl) && idle(soapButton) && machineIdle(); },
                    .start =
                        [this](const Vec2&) {
                            stopUpdateAfterCleaned();
                            soapButton->setTag(kButtonRunning);
                            soapButton->setTexture(kSoapButtonOn);
                            startSoaping();
                        }});
    rows.push_back(
        {.name = "washer",
         .hit = [this](const Vec2& gl) { return hits(washerButton, gl) && idle(washerButton) && machineIdle(); },
         .start =
             [this](const Vec2&) {
                 stopUpdateAfterCleaned();
                 washerButton->setTag(kButtonRunning);
                 washerButton->setTexture(kWasherButtonOn);
                 startWasher();
             }});
    // The hand tools, in this order; each hangs under the finger that took it.
    rows.push_back(toolRow(
        "sponge", sponge, kSpongeName, [this](const Vec2&) { playSceneEffect(kSpongeBubbleSound); },
        [this](const Vec2& p, const Vec2&) { rubTool(sponge, p); },
        [this] { releaseTool(sponge); }));
    rows.push_back(toolRow(
        "towel", towel, kTowelName, [this](const Vec2& p) { takeTowel(p); },
        [this](const Vec2& p, const Vec2&) { rubTool(towel, p); }, [this] { releaseTool(towel); }));
    rows.push_back(toolRow(
        "wiper", wiper, kWiperName, [this](const Vec2&) { takeWiper(); },
        [this](const Vec2& p, const Vec2& delta) { moveWiper(p, delta); }, [this] { releaseWiper(); }));
    rows.push_back(toolRow(
        "oil can", oilCan, kOilCanName, [this](const Vec2& p) { takeOilCan(p); },
        [this](const Vec2& p, const Vec2& delta) { moveOilCan(p, delta); }, [this] { releaseOilCan(); }));
    // Behind the tools: the bucket sloshes at a tap and along a drag (holding it only when the
    // hand holds no tool), the car's body bounces with a squeak.
    rows.push_back({.name = "bucket",
                    .hit = [this](const Vec2& gl) { return hits(bucket, gl); },
                    .holds = [this]() -> Node* { return heldTool.get() ? nullptr : bucket; },
                    .start = [this](const Vec2&) { sloshBucket(); },
                    .move =
                        [this](const Vec2& gl, const Vec2&) {
                            if (!bucketSloshing() && hits(bucket, gl)) sloshBucket();
                        }});
    rows.push_back({.name = "car",
                    .hit = [this](const Vec2& gl) { return hits(carBody, gl); },
                    .start = [this](const Vec2&) { bounceCar(); }});
    return rows;
}

DeviceRow CarWashScene::toolRow(const char* rowName, Sprite* tool, const char* nodeName,
                                std::function<void(const Vec2& p)> take,
                                std::function<void(const Vec2& p, const Vec2& delta)> move,
                                std::function<void()> release) {
    return {.name = rowName,
            // The tool in the hand is not taken again by a second finger.
            .hit = [this, tool](const Vec2& gl) {
                // A tool resting in the hand has no running action, so idle alone would let a
                // second finger hit it. The router would then cancel the hold, sending the tool
                // home, and take it again in the same touch.
                return hits(tool, gl) && idle(tool) && machineIdle() && liveHeldTool() != tool;
            },
            .holds = [tool] { return tool; },
            .start =
                [this, tool, nodeName, take](const Vec2& gl) {
                    stopUpdateAfterCleaned();
                    tool->setLocalZOrder(kHeldToolZ);
                    // The name stays on the tool from here until its lift. The throw has to clear
                    // it itself, because letGo runs no lift.
                    tool->setName(nodeName);
                    // Nothing here places the tool: the sponge, which has no take step, stays
                    // where it stood until the finger's first move.
                    if (take) take(scenePoint(gl));
                },
            .move =
                [this, tool, move](const Vec2& gl, const Vec2& delta) {
                    const Vec2 p = scenePoint(gl);
                    // The position is set before the tool's own step, so that step starts with the
                    // tool under the finger; throwOilCan reckons the start of its flight from it.
                    tool->setPosition(p);
                    if (move) move(p, delta);
                },
            .lift =
                [tool, release] {
                    // The row has no cancel, so this also runs when another finger's lift or a
                    // newly taken tool ends the hold. The router has cleared the held tool by now,
                    // which is why the tool is captured here.
                    if (release) release();
                    tool->setName("");
                }};
}

void CarWashScene::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    if (leaving || touches.empty()) return;
    // While a car drives in or out, or the oil splashes, the toys wait; the home button answers.
    if (toysLocked || carLayer->getNumberOfRunningActions() > 0) {
        const Vec2 gl = Director::getInstance().convertToGL(touches.back()->getLocationInView());
        if (hits(homeButton, gl)) router.touchesBegan(touches);
        return;
    }
    lastTouchTime = HelperClass::getInstance()->getCurrentTime();
    const Node* before = heldTool.get();
    router.touchesBegan(touches);
    if (heldTool.get() && heldTool.get() != before) holdingFinger = touches.back()->getID();
}

void CarWashScene::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
    if (leaving) return;
    // The held tool follows the finger that took it, never another one sliding elsewhere.
    router.touchesMovedOf(touches, holdingFinger);
}

void CarWashScene::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
    // Once the scene is being left, a lift starts no release step, so no tool sets off for home.
    if (!leaving) router.touchesEnded(touches);
}
