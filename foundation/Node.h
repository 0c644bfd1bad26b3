#pragma once

#include <cstddef>
#include <string>

namespace LL {

class Object;
class Array;
class Value;

enum class NodeType { Object = 0, Array = 1, Value = 2 };

// Base of the data tree. Every query that does not fit the node's kind throws
// `TypeException`; the `Is…` queries and `GetCount()` answer false and 0 instead.
class Node {
public:
    virtual ~Node() = default;

    virtual NodeType GetType() const = 0;
    virtual bool IsNull() const;
    virtual bool IsString() const;
    virtual bool IsNumber() const;
    virtual bool IsBool() const;
    virtual std::string ToString() const;
    virtual int ToInt() const;
    virtual float ToFloat() const;
    virtual double ToDouble() const;
    virtual bool ToBool() const;
    virtual bool Has(const std::string& name) const;
    virtual unsigned int GetCount() const;
    virtual Node& Get(const std::string& name);
    virtual Node& Get(unsigned int index);
    // The caller owns the copy.
    virtual Node* GetCopy() const = 0;

    // Nodes come from `NodeAllocator`; the size a node is deleted with is its own class's.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    const Node& Get(const std::string& name) const;
    const Node& Get(unsigned int index) const;

    bool IsObject() const { return GetType() == NodeType::Object; }
    bool IsArray() const { return GetType() == NodeType::Array; }
    bool IsValue() const { return GetType() == NodeType::Value; }

    Object& AsObject();
    const Object& AsObject() const;
    Array& AsArray();
    const Array& AsArray() const;
    Value& AsValue();
    const Value& AsValue() const;

    // The kind of node a document's text holds, judged by its first significant character.
    static NodeType DetermineType(const std::string& text);

protected:
    Node() = default;
    Node(const Node&) = default;
    Node& operator=(const Node&) = default;
};

}  // namespace LL
