// Reference counting and the autorelease pool.
#include "engine/core/Ref.h"

namespace engine {
namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> p;
    return p;
}
}  // namespace

Ref::~Ref() {
    if (alive_) *alive_ = false;
}

void Ref::release() {
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

const std::shared_ptr<bool>& Ref::aliveToken() {
    if (!alive_) alive_ = std::make_shared<bool>(true);
    return alive_;
}

void AutoreleasePool::add(Ref* r) { pool().push_back(r); }

void AutoreleasePool::drain() {
    // Releases may free objects whose destructors autorelease others: loop until empty.
    while (!pool().empty()) {
        std::vector<Ref*> batch;
        batch.swap(pool());
        for (Ref* r : batch) r->release();
    }
}

size_t AutoreleasePool::size() { return pool().size(); }

}  // namespace engine
