// Runs every node's actions once a frame; pauses and resumes them with their node.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Steps every action of every unpaused target by dt; finished actions are removed.
    void update(float dt);
    size_t totalActions() const;

private:
    struct Entry {
        std::vector<Action*> actions;  // retained
        bool paused = false;
    };
    void purgeEntry(Node* target);
    std::map<Node*, Entry> targets_;
    bool updating_ = false;
};

}  // namespace engine
