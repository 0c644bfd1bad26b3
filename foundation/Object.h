#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Node.h"
#include "foundation/NodeAllocator.h"
#include "foundation/Value.h"

namespace LL {

// An ordered list of (name, child) pairs. Names need not be unique: adding a name again
// appends a second pair, and lookups find the first. The object owns its children.
class Object : public Node {
public:
    using Pair = std::pair<std::string, Node*>;

    Object() = default;
    Object(const Object& other);
    // Throws `TypeException` unless the node is an object.
    explicit Object(const Node& node);
    Object(Object&& other) noexcept;
    Object& operator=(const Object& other);
    Object& operator=(Object&& other) noexcept;
    ~Object() override;

    // Appends a deep copy of `child`.
    void Add(const std::string& name, const Node& child);
    void Add(const std::string& name, Value value);
    // Appends `child` itself; a null pointer adds nothing.
    void Add(const std::string& name, std::unique_ptr<Node> child);

    // Deletes the first pair of that name; no such pair, no effect.
    void Remove(const std::string& name);
    void Clear();

    NodeType GetType() const override;
    bool Has(const std::string& name) const override;
    unsigned int GetCount() const override;
    using Node::Get;
    // The first child of that name; throws `NotFoundException` when there is none.
    Node& Get(const std::string& name) override;
    Object* GetCopy() const override;

    // Both are null on an empty object.
    Pair* begin();
    Pair* end();
    const Pair* begin() const;
    const Pair* end() const;

private:
    // The reader builds a closed container in one piece, its children counted beforehand.
    friend class Parser;

    using Pairs = std::vector<Pair, NodeListAllocator<Pair>>;

    void copyFrom(const Object& other);
    Pairs::iterator find(const std::string& name);

    Pairs pairs_;
};

}  // namespace LL
