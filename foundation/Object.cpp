/*
 * Holds children as raw pointers in a vector of pairs and frees them itself. The `Add` overloads
 * meet in the one that takes a `unique_ptr`, and `Remove` and `Clear` delete what they take out.
 * Copying is deep: `copyFrom` asks each child for its own copy, so nested objects come back
 * through it. Lookups walk the pairs from the front, so their cost grows with the count.
 */
#include "foundation/Object.h"

#include <algorithm>

#include "foundation/NotFoundException.h"

namespace LL {

Object::Object(const Object& other) : Node() {
    copyFrom(other);
}

Object::Object(const Node& node) : Node() {
    copyFrom(node.AsObject());
}

Object::Object(Object&& other) noexcept : Node(), pairs_(std::move(other.pairs_)) {
    // A pointer left in `other` would be deleted a second time by its destructor.
    other.pairs_.clear();
}

Object& Object::operator=(const Object& other) {
    if (this != &other) {
        // The copy is complete before any old child is freed, so a throw leaves this object
        // unchanged, and `other` may even sit inside this object's own tree.
        Object copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Object& Object::operator=(Object&& other) noexcept {
    if (this != &other) {
        // Assigning the vector would drop the old pointers without deleting their nodes.
        Clear();
        pairs_ = std::move(other.pairs_);
        other.pairs_.clear();
    }
    return *this;
}

Object::~Object() {
    Clear();
}

// Runs inside constructors, where a throw would skip the destructor: what was copied so far
// is freed here.
void Object::copyFrom(const Object& other) {
    try {
        pairs_.reserve(other.pairs_.size());
        for (const Pair& pair : other.pairs_) {
            Add(pair.first, *pair.second);
        }
    } catch (...) {
        Clear();
        throw;
    }
}

void Object::Add(const std::string& name, const Node& child) {
    Add(name, std::unique_ptr<Node>(child.GetCopy()));
}

void Object::Add(const std::string& name, Value value) {
    Add(name, std::unique_ptr<Node>(new Value(std::move(value))));
}

void Object::Add(const std::string& name, std::unique_ptr<Node> child) {
    if (child == nullptr) {
        return;
    }
    pairs_.emplace_back(name, child.get());
    // Released only once the pair is stored: if growing the list throws, `child` still owns the
    // node and frees it.
    child.release();
}

Object::Pairs::iterator Object::find(const std::string& name) {
    return std::find_if(pairs_.begin(), pairs_.end(),
                        [&name](const Pair& pair) { return pair.first == name; });
}

void Object::Remove(const std::string& name) {
    const auto found = find(name);
    if (found == pairs_.end()) {
        return;
    }
    // Erasing the pair alone would leak its node. A later pair of the same name stays and is what
    // `Get` finds next.
    delete found->second;
    pairs_.erase(found);
}

void Object::Clear() {
    for (Pair& pair : pairs_) {
        delete pair.second;
    }
    pairs_.clear();
}

NodeType Object::GetType() const {
    return NodeType::Object;
}

bool Object::Has(const std::string& name) const {
    return std::any_of(pairs_.begin(), pairs_.end(),
                       [&name](const Pair& pair) { return pair.first == name; });
}

unsigned int Object::GetCount() const {
    return static_cast<unsigned int>(pairs_.size());
}

Node& Object::Get(const std::string& name) {
    const auto found = find(name);
    if (found == pairs_.end()) {
        throw NotFoundException();
    }
    return *found->second;
}

Object* Object::GetCopy() const {
    return new Object(*this);
}

Object::Pair* Object::begin() {
    // A cleared vector may keep its storage, so `data()` alone could be non-null on an empty
    // object.
    return pairs_.empty() ? nullptr : pairs_.data();
}
Object::Pair* Object::end() {
    return pairs_.empty() ? nullptr : pairs_.data() + pairs_.size();
}
const Object::Pair* Object::begin() const {
    return pairs_.empty() ? nullptr : pairs_.data();
}

const Object::Pair* Object::end() const {
    return pairs_.empty() ? nullptr : pairs_.data() + pairs_.size();
}

}  // namespace LL
