#pragma once

namespace engine {

// The "current" instance of a class of which several may exist at once (a test's world inside the
// application's, a scene manager of a tool): a member of the class, constructing it makes its
// owner current, destroying it gives the place back. The newest living one is current, so an
// instance destroyed out of order leaves the stack whole and never hands out a dead owner.
//
// Declare it as the owner's last member: it is then made after the others and gone before them,
// so the owner is current through its whole constructor body and destructor body.
template <class T> class CurrentInstance {
public:
    explicit CurrentInstance(T& owner) : owner_(&owner), below_(top_) {
        if (below_ != nullptr) {
            below_->above_ = this;
        }
        top_ = this;
    }

    ~CurrentInstance() {
        if (above_ != nullptr) {
            above_->below_ = below_;
        } else {
            top_ = below_;
        }
        if (below_ != nullptr) {
            below_->above_ = above_;
        }
    }

    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

    // The newest living instance, or null.
    static T* Current() { return top_ != nullptr ? top_->owner_ : nullptr; }
    static bool HasCurrent() { return top_ != nullptr; }

private:
    T* owner_;
    CurrentInstance* below_;
    CurrentInstance* above_ = nullptr;
    static inline CurrentInstance* top_ = nullptr;
};

} // namespace engine
