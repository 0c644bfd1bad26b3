#pragma once

#include <memory>
#include <vector>

#include "foundation/Node.h"
#include "foundation/NodeAllocator.h"
#include "foundation/Value.h"

namespace LL {

// An ordered list of children. The array owns them.
class Array : public Node {
public:
    Array() = default;
    Array(const Array& other);
    // Throws `TypeException` unless the node is an array.
    explicit Array(const Node& node);
    Array(Array&& other) noexcept;
    Array& operator=(const Array& other);
    Array& operator=(Array&& other) noexcept;
    ~Array() override;

    // Appends a deep copy of `child`.
    void Add(const Node& child);
    void Add(Value value);
    // Appends `child` itself; a null pointer adds nothing.
    void Add(std::unique_ptr<Node> child);

    // Deletes the child at `index` and closes the gap; an index out of range does nothing.
    void Remove(unsigned int index);
    void Clear();

    NodeType GetType() const override;
    unsigned int GetCount() const override;
    using Node::Get;
    // Throws `NotFoundException` when `index` is not below the count.
    Node& Get(unsigned int index) override;
    Array* GetCopy() const override;

    // Both are null on an empty array.
    Node** begin();
    Node** end();
    Node* const* begin() const;
    Node* const* end() const;

private:
    // The reader builds a closed container in one piece, its children counted beforehand.
    friend class Parser;

    void copyFrom(const Array& other);

    std::vector<Node*, NodeListAllocator<Node*>> children_;
};

}  // namespace LL
