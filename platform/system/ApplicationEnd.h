#pragma once
// Objects of Qt held by a static go with the application object, not after it: the exit handlers
// run once Qt's own globals are gone (the sound effects' sample cache, the font engines whose
// glyphs painted pictures keep), and a sound effect or a painted picture destroyed then works on
// freed memory.

#include <functional>
#include <optional>

namespace platform {

// Runs release when the application object goes: from a post routine of QCoreApplication,
// which the application's destructor runs while Qt's globals still exist.
void AtApplicationEnd(std::function<void()> release);

// A value made at its first use and destroyed when the application object goes; a use after
// that makes it anew. For caches of Qt objects kept in a static.
template <class T>
class UntilApplicationEnd {
public:
    T& operator*() { return value(); }
    T* operator->() { return &value(); }

private:
    T& value()
    {
        if (!value_) {
            value_.emplace();
            AtApplicationEnd([this] { value_.reset(); });
        }
        return *value_;
    }

    std::optional<T> value_;
};

}  // namespace platform
