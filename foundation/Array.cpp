/*
 * Keeps child nodes as raw pointers in children_ and deletes them itself. The Add overloads all
 * end in the one taking a unique_ptr, where ownership passes to the list. Copying clones child by
 * child through GetCopy, while moving hands over the pointers and leaves the source empty.
 */
#include "foundation/Array.h"

#include "foundation/NotFoundException.h"

namespace LL {

Array::Array(const Array& other) : Node() {
    copyFrom(other);
}

Array::Array(const Node& node) : Node() {
    copyFrom(node.AsArray());
}

Array::Array(Array&& other) noexcept : Node(), children_(std::move(other.children_)) {
    other.children_.clear();
}

Array& Array::operator=(const Array& other) {
    if (this != &other) {
        // The copy is finished before this array is touched, so a throw leaves the old children in
        // place.
        Array copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Array& Array::operator=(Array&& other) noexcept {
    if (this != &other) {
        Clear();
        children_ = std::move(other.children_);
        // Emptied without deleting: the children belong to this array now.
        other.children_.clear();
    }
    return *this;
}

Array::~Array() {
    Clear();
}

// Runs inside constructors, where a throw would skip the destructor: what was copied so far
// is freed here.
void Array::copyFrom(const Array& other) {
    try {
        children_.reserve(other.children_.size());
        for (const Node* child : other.children_) {
            Add(*child);
        }
    } catch (...) {
        Clear();
        throw;
    }
}

void Array::Add(const Node& child) {
    Add(std::unique_ptr<Node>(child.GetCopy()));
}

void Array::Add(Value value) {
    Add(std::unique_ptr<Node>(new Value(std::move(value))));
}

void Array::Add(std::unique_ptr<Node> child) {
    if (child == nullptr) {
        return;
    }
    // push_back may throw while growing, so the unique_ptr keeps the child until the list holds
    // it.
    children_.push_back(child.get());
    child.release();
}

void Array::Remove(unsigned int index) {
    if (index >= children_.size()) {
        return;
    }
    // erase drops only the pointer, so the child is deleted first. Removing index 1 from [a, b, c]
    // leaves [a, c].
    delete children_[index];
    children_.erase(children_.begin() + index);
}

void Array::Clear() {
    for (Node* child : children_) {
        delete child;
    }
    children_.clear();
}

NodeType Array::GetType() const {
    return NodeType::Array;
}

unsigned int Array::GetCount() const {
    return static_cast<unsigned int>(children_.size());
}

Node& Array::Get(unsigned int index) {
    if (index >= children_.size()) {
        throw NotFoundException();
    }
    // The child is its own heap object, so the reference survives growth of the list but not the
    // child's removal.
    return *children_[index];
}

Array* Array::GetCopy() const {
    return new Array(*this);
}

Node** Array::begin() {
    return children_.empty() ? nullptr : children_.data();
}

Node** Array::end() {
    return children_.empty() ? nullptr : children_.data() + children_.size();
}

Node* const* Array::begin() const {
    return children_.empty() ? nullptr : children_.data();
}

Node* const* Array::end() const {
    return children_.empty() ? nullptr : children_.data() + children_.size();
}

}  // namespace LL
