#pragma once

#include "engine/core/Handle.h"

namespace horde {

/// Base of everything a Ref can name (game objects and components). Each object owns one handle
/// from its construction to its destruction; a copy is a new object with a handle of its own.
class Object {
public:
    virtual ~Object();
    Handle GetHandle() const { return objectHandle; }

protected:
    Object();
    Object(const Object&);
    Object& operator=(const Object&);

private:
    Handle objectHandle;
};

}  // namespace horde
