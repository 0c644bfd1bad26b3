#pragma once

#include <string>

#include "foundation/Node.h"

namespace LL {

// A scalar of the data tree, held as text: numbers keep the characters they were read or
// formatted with, so a document is rewritten exactly as it was read.
class Value : public Node {
public:
    enum class ValueType { Null = 0, String = 1, Number = 2, Bool = 3 };

    Value() = default;
    Value(int number);
    Value(float number);
    Value(double number);
    Value(bool flag);
    // Strings are taken as escaped text: "a\\n" becomes a, line feed.
    Value(const std::string& escaped);
    Value(const char* escaped);
    // The text is stored as given, without unescaping.
    Value(ValueType type, const std::string& text);
    Value(const Value& other) = default;
    // Throws `TypeException` unless the node is a value.
    explicit Value(const Node& node);
    ~Value() override = default;

    void Set(int number);
    void Set(float number);
    void Set(double number);
    void Set(bool flag);
    void Set(const std::string& escaped);
    void Set(const char* escaped);
    void Set(ValueType type, const std::string& text);
    void Set(const Value& other);
    void Set(const Node& node);
    void SetNull();

    Value& operator=(int number);
    Value& operator=(float number);
    Value& operator=(double number);
    Value& operator=(bool flag);
    Value& operator=(const std::string& escaped);
    Value& operator=(const char* escaped);
    Value& operator=(const Value& other);
    Value& operator=(const Node& node);

    ValueType GetValueType() const { return valueType_; }
    NodeType GetType() const override;
    bool IsNull() const override;
    bool IsString() const override;
    bool IsNumber() const override;
    bool IsBool() const override;

    // "null" for a null value, else the text.
    std::string ToString() const override;
    // Null reads as false; a bool is true exactly when its text is "true"; other types throw
    // `ValueException`.
    bool ToBool() const override;
    // Null reads as 0; a number is read from its text as a stream reads it, stopping at the
    // first character that does not fit ("1.5" gives the int 1); other types throw
    // `ValueException`.
    int ToInt() const override;
    float ToFloat() const override;
    double ToDouble() const override;

    Value* GetCopy() const override;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const;

    static std::string EscapeString(const std::string& text);
    static std::string UnescapeString(const std::string& text);

private:
    // The reader fills new values and the writer reads their text in place, without the
    // copies that `Set` and `ToString` make.
    friend class Parser;
    friend class Writer;

    template <class Number>
    Number readNumber() const;

    ValueType valueType_ = ValueType::Null;
    std::string text_;
};

}  // namespace LL
