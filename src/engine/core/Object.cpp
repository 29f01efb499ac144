/*
 * Ties an object's lifetime to its handle: constructors allocate one, copying included, and the
 * destructor releases it.
 */
#include "engine/core/Object.h"

#include "engine/core/HandleTable.h"

namespace horde {

Object::Object() : objectHandle(HandleTable::Global().Allocate(this)) {}

Object::Object(const Object&) : Object() {}

Object& Object::operator=(const Object&) {
    return *this;  // identity is never copied
}

Object::~Object() {
    HandleTable::Global().Release(objectHandle);
}

}  // namespace horde
