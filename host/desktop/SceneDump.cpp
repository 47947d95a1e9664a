// Dumping the scene tree.
#include "host/desktop/SceneDump.h"

#include <cmath>
#include <map>

#include "engine/core/Director.h"
#include "engine/core/EventLog.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/render/OpaquePixels.h"

using namespace engine;

namespace {
// The node's box in window pixels, origin top-left.
Rect windowBox(Node* n, const Affine& toWorld) {
    // World y grows upwards, so the top-left corner pairs the smallest x with the largest y. A 100
    // by 50 node moved to (10, 20) spans x 10 to 110 and y 20 to 70, so (10, 70) and (110, 20) are
    // converted.
    Director& d = Director::getInstance();
    Size cs = n->getContentSize();
    Rect world = toWorld.applyToRect(Rect(0, 0, cs.width, cs.height));
    Vec2 tl = d.viewToWindow(d.convertToUI(Vec2(world.getMinX(), world.getMaxY())));
    Vec2 br = d.viewToWindow(d.convertToUI(Vec2(world.getMaxX(), world.getMinY())));
    return Rect(tl.x, tl.y, br.x - tl.x, br.y - tl.y);
}

// Walks from the node up to its root; one hidden ancestor is enough to make the result false.
bool visibleChain(Node* n) {
    for (Node* p = n; p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}
}  // namespace

std::string dumpSceneJSON() {
    Director& d = Director::getInstance();
    auto nodes = d.nodesInDrawOrder(true);
    std::map<Node*, size_t> ids;
    // Ids are draw positions counted from 1, so they hold for this dump only. They are all
    // assigned before any output because a parent can be drawn after its child, and the child's
    // entry needs the parent's id already.
    for (size_t i = 0; i < nodes.size(); ++i) ids[nodes[i].first] = i + 1;
    Scene* scene = d.getRunningScene();
    // During a fade the scene named is the one whose nodes are listed: the one being left
    // until half way, then the one being entered (the fade itself has no name).
    if (auto* fade = dynamic_cast<TransitionFade*>(scene)) scene = fade->getOutScene() ? fade->getOutScene() : fade->getInScene();
    std::string out = "{\"scene\":" + EventLog::quote(scene ? scene->getName() : "") + ",\"nodes\":[";
    for (size_t i = 0; i < nodes.size(); ++i) {
        auto [n, m] = nodes[i];
        Rect box = windowBox(n, m);
        Color3B c = n->getColor();
        std::string image = n->getImageName();
        // A node without a parent, or whose parent is not in the list, is not found here and gets
        // a null parent.
        auto pit = ids.find(n->getParent());
        if (i) out += ",";
        out += "\n{\"id\":" + std::to_string(i + 1);
        out += ",\"parent\":" + (pit == ids.end() ? std::string("null") : std::to_string(pit->second));
        out += ",\"image\":" + (image.empty() ? std::string("null") : EventLog::quote(image));
        out += ",\"label\":" + (n->hasLabel() ? EventLog::quote(n->getLabelText()) : std::string("null"));
        out += ",\"x\":" + EventLog::number(box.origin.x) + ",\"y\":" + EventLog::number(box.origin.y);
        out += ",\"w\":" + EventLog::number(box.size.width) + ",\"h\":" + EventLog::number(box.size.height);
        out += ",\"rotation\":" + EventLog::number(n->getRotation());
        out += ",\"scaleX\":" + EventLog::number(n->getScaleX()) + ",\"scaleY\":" + EventLog::number(n->getScaleY());
        // This takes in the ancestors too, so a node with its own flag set still reads false under
        // a hidden parent.
        out += std::string(",\"visible\":") + (visibleChain(n) ? "true" : "false");
        out += ",\"opacity\":" + std::to_string(n->getOpacity());
        out += ",\"color\":[" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "]";
        out += ",\"tag\":" + std::to_string(n->getTag());
        out += ",\"z\":" + std::to_string(n->getLocalZOrder());
        out += ",\"globalZ\":" + EventLog::number(n->getGlobalZOrder());
        out += ",\"actions\":" + std::to_string(n->getNumberOfRunningActions());
        // A render texture tells how much it still shows (the car wash's dirt left, say).
        if (auto* rt = dynamic_cast<RenderTexture*>(n)) out += ",\"opaque\":" + std::to_string(countOpaquePixels(rt->getImage()));
        out += "}";
    }
    out += "\n]}\n";
    return out;
}

// Counts matches from 1 in draw order: with three visible nodes showing the image, index 2 gives
// the second one drawn, while 0 or 4 returns false and leaves centre untouched.
bool findImageCentre(const std::string& image, int index, Vec2& centre) {
    int seen = 0;
    for (auto& [n, m] : Director::getInstance().nodesInDrawOrder(false)) {
        // Hidden nodes are skipped before counting, so hiding one match lowers the index of those
        // drawn after it.
        if (n->getImageName() != image || !visibleChain(n)) continue;
        if (++seen == index) {
            // A box from x 10 to 35 has its middle at 22.5, which std::round takes to 23.
            Rect b = windowBox(n, m);
            // A finger touches a whole pixel.
            centre = Vec2(std::round(b.getMidX()), std::round(b.getMidY()));
            return true;
        }
    }
    return false;
}
