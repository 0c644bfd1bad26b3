#include "foundation/Node.h"

#include <typeinfo>

#include "foundation/Array.h"
#include "foundation/NodeAllocator.h"
#include "foundation/Object.h"
#include "foundation/RemoveWhitespace.h"
#include "foundation/TypeException.h"
#include "foundation/Value.h"

namespace LL {

void* Node::operator new(std::size_t size) {
    return NodeAllocator::allocate(size);
}

void Node::operator delete(void* block, std::size_t size) noexcept {
    NodeAllocator::deallocate(block, size);
}

bool Node::IsNull() const {
    return false;
}
bool Node::IsString() const {
    return false;
}
bool Node::IsNumber() const {
    return false;
}
bool Node::IsBool() const {
    return false;
}
std::string Node::ToString() const {
    throw TypeException();
}
int Node::ToInt() const {
    throw TypeException();
}
float Node::ToFloat() const {
    throw TypeException();
}
double Node::ToDouble() const {
    throw TypeException();
}
bool Node::ToBool() const {
    throw TypeException();
}
bool Node::Has(const std::string&) const {
    throw TypeException();
}
unsigned int Node::GetCount() const {
    return 0;
}
Node& Node::Get(const std::string&) {
    throw TypeException();
}
Node& Node::Get(unsigned int) {
    throw TypeException();
}

// The lookups do not change the node; the const forms share the one virtual implementation.
const Node& Node::Get(const std::string& name) const {
    return const_cast<Node*>(this)->Get(name);
}
const Node& Node::Get(unsigned int index) const {
    return const_cast<Node*>(this)->Get(index);
}

// The casts run once per node when a tree is written or walked. An exact type match, the
// usual case, is a comparison of type identities; only a derived class needs the search that
// `dynamic_cast` makes through the hierarchy.

Object& Node::AsObject() {
    if (typeid(*this) == typeid(Object)) {
        return static_cast<Object&>(*this);
    }
    auto* node = dynamic_cast<Object*>(this);
    if (node == nullptr) {
        throw TypeException();
    }
    return *node;
}

const Object& Node::AsObject() const {
    return const_cast<Node*>(this)->AsObject();
}

Array& Node::AsArray() {
    if (typeid(*this) == typeid(Array)) {
        return static_cast<Array&>(*this);
    }
    auto* node = dynamic_cast<Array*>(this);
    if (node == nullptr) {
        throw TypeException();
    }
    return *node;
}

const Array& Node::AsArray() const {
    return const_cast<Node*>(this)->AsArray();
}

Value& Node::AsValue() {
    if (typeid(*this) == typeid(Value)) {
        return static_cast<Value&>(*this);
    }
    auto* node = dynamic_cast<Value*>(this);
    if (node == nullptr) {
        throw TypeException();
    }
    return *node;
}

const Value& Node::AsValue() const {
    return const_cast<Node*>(this)->AsValue();
}

NodeType Node::DetermineType(const std::string& text) {
    std::string stripped;
    RemoveWhitespace(text, stripped);
    if (stripped.empty()) {
        return NodeType::Value;
    }
    switch (stripped.front()) {
        case '[':
            return NodeType::Array;
        case '{':
            return NodeType::Object;
        default:
            return NodeType::Value;
    }
}

}  // namespace LL
