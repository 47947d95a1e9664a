// Which object a touch reaches: the rows in their order of priority, and the tool the finger
// holds (its moves and its lift go to its row). Touches are ignored while the car drives.
#include "bridge/HelperClass.h"
#include "engine/core/Director.h"
#include "scenes/carwash/CarWashScene.h"
#include "scenes/carwash/carwash_constants.h"

using namespace engine;
using namespace carwash;

namespace {
// The box test in the node's parent's space, for a point in world space.
bool hits(Node* node, const Vec2& world) {
    if (!node || !node->getParent()) return false;
    return BaseScene::isTouchObject(node, node->getParent()->convertToNodeSpace(world));
}
bool idle(Node* node) { return node->getNumberOfRunningActions() == 0; }
}  // namespace

bool CarWashScene::machineIdle() const {
    return soapButton->getTag() == kButtonIdle && washerButton->getTag() == kButtonIdle;
}

std::vector<CarWashScene::TouchRow> CarWashScene::touchRows() {
    std::vector<TouchRow> rows;
    rows.push_back({"home", [this](const Vec2& p) { return hits(homeButton, p) && idle(homeButton); },
                    [this](const Vec2&) { leaveScene(true); }, nullptr, nullptr});
    rows.push_back({"soap",
                    [this](const Vec2& p) { return hits(soapButton, p) && idle(soapButton) && machineIdle(); },
                    [this](const Vec2&) {
                        stopUpdateAfterCleaned();
                        soapButton->setTag(kButtonRunning);
                        soapButton->setTexture(kSoapButtonOn);
                        startSoaping();
                    },
                    nullptr, nullptr});
    rows.push_back({"washer",
                    [this](const Vec2& p) { return hits(washerButton, p) && idle(washerButton) && machineIdle(); },
                    [this](const Vec2&) {
                        stopUpdateAfterCleaned();
                        washerButton->setTag(kButtonRunning);
                        washerButton->setTexture(kWasherButtonOn);
                        startWasher();
                    },
                    nullptr, nullptr});
    // The hand tools (sponge, towel, wiper, oil can) stand on the shelf and take no touch yet;
    // each will be one row here that calls holdTool in its start.
    return rows;
}

const char* CarWashScene::routeTouchBegan(const Vec2& p) {
    std::vector<TouchRow> rows = touchRows();
    for (TouchRow& row : rows) {
        if (!row.hit(p)) continue;
        row.start(p);
        return row.name;
    }
    return nullptr;
}

Sprite* CarWashScene::liveHeldTool() { return heldTool.get(); }

void CarWashScene::holdTool(Sprite* tool, const std::string& nodeName, size_t row) {
    stopUpdateAfterCleaned();
    tool->setLocalZOrder(kHeldToolZ);
    tool->setName(nodeName);
    heldTool = tool;
    heldRow = row;
}

void CarWashScene::dropHeldTool() {
    if (Sprite* tool = liveHeldTool()) tool->setName("");
    heldTool = nullptr;
    heldRow = 0;
}

void CarWashScene::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    if (leaving || touches.empty()) return;
    if (carLayer->getNumberOfRunningActions() > 0) return;
    lastTouchTime = HelperClass::getInstance()->getCurrentTime();
    routeTouchBegan(Director::getInstance().convertToGL(touches.back()->getLocationInView()));
}

void CarWashScene::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
    if (leaving || touches.empty()) return;
    Sprite* tool = liveHeldTool();
    if (!tool) return;
    Touch* touch = touches.back();
    const Vec2 p = layerPoint(touch);
    tool->setPosition(p);
    std::vector<TouchRow> rows = touchRows();
    if (heldRow < rows.size() && rows[heldRow].move) rows[heldRow].move(p, touch->getDelta());
}

void CarWashScene::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
    if (leaving || touches.empty()) return;
    if (!liveHeldTool()) {
        dropHeldTool();
        return;
    }
    std::vector<TouchRow> rows = touchRows();
    const size_t row = heldRow;
    if (row < rows.size() && rows[row].lift) rows[row].lift();
    dropHeldTool();
}
