// The one event dispatcher of the game. Listeners are tied to a node (scene-graph priority:
// the node drawn on top hears first) and hear only while their node runs and is not paused.
// Disabling the dispatcher drops every touch and key until it is enabled again.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;
class Event;

enum class KeyCode { Back, Other };

class EventListener : public Ref {
public:
    enum class Type { TouchAllAtOnce, TouchOneByOne, Keyboard };
    Type getType() const { return type_; }
    Node* getNode() const { return node_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

protected:
    explicit EventListener(Type t) : type_(t) {}

private:
    friend class EventDispatcher;
    Type type_;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool paused_ = false;
    bool removed_ = false;
    unsigned long long order_ = 0;
};

// Hears every touch of a phase at once.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();
    using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
    Handler onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
};

// Hears touches one by one; a touch whose began handler returns true belongs to this
// listener, and with swallowTouches no listener below hears it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved, onTouchEnded, onTouchCancelled;
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<int> claimed_;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed, onKeyReleased;
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

class EventDispatcher {
public:
    ~EventDispatcher();
    // Retains the listener; it hears while node runs.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void pauseEventListenersForTarget(Node* node, bool paused);
    void removeAllEventListeners();

    // Records "input" (enabled) in the event log when the state changes. Enabling lifts any
    // lock; a lock set with an owner also ends when that node is cleaned up (it left the tree
    // for good), so no lock outlives the scene that set it and the release it scheduled.
    void setEnabled(bool on);
    void lockFor(const Node* owner);
    // Ends the lock if this node set it (and no one locked since).
    void endLockOf(const Node* owner);
    bool isEnabled() const { return enabled_; }

    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    // Delivers touches (already located) to the listeners, top-most node first.
    void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches);
    // Ends the claims one-by-one listeners hold on these touches, telling them "cancelled".
    void cancelClaims(const std::vector<Touch*>& touches);
    void dispatchKey(KeyCode key, bool pressed);

    size_t listenerCount() const;

private:
    std::vector<EventListener*> orderedListeners(EventListener::Type type);
    void purge();

    std::vector<EventListener*> listeners_;
    bool enabled_ = true;
    const Node* lockOwner_ = nullptr;  // the node whose lock holds, or null
    int dispatching_ = 0;
    unsigned long long counter_ = 0;
};

}  // namespace engine
