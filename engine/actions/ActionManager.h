// Runs every node's actions once a frame; pauses and resumes them with their node.
// Targets are stepped in the order they first got an action, so runs are repeatable.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;
struct Vec2;

class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Moves the points every action of the target names by d (Action::shiftPositions).
    void shiftPositionsOfTarget(const Node* target, const Vec2& d);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Steps every action of every unpaused target by dt; finished actions are removed.
    void update(float dt);
    size_t totalActions() const;

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<Action*> actions;  // retained; null where removed
        size_t live = 0;
        bool paused = false;
        bool dead = false;  // no actions left: dropped at the next compaction
    };
    Entry* find(const Node* target) const;
    void clearSlot(Entry* e, size_t i);
    void compact();

    std::unordered_map<const Node*, Entry*> byTarget_;
    std::vector<std::unique_ptr<Entry>> order_;
    bool updating_ = false;
};

}  // namespace engine
