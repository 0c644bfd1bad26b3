#pragma once

#include <string>
#include <vector>

#include "foundation/Format.h"
#include "foundation/FormatInterpreter.h"

namespace LL {

class Node;
class Object;
class Array;
class Value;

// Turns a tree into text that reads back into the same tree: names and strings are escaped,
// and a number whose text the reader would not take (an exponent form such as "1.23457e+06")
// is written in plain decimals with the same value ("1234570"), or as 0 when it has no
// finite value ("nan", "inf").
class Writer {
public:
    // The root must outlive the writer.
    Writer(const Node& root, const Format& format);

    void SetFormat(const Format& format);
    void Write();
    const std::string& GetResult() const { return result_; }

private:
    const std::string& indent(unsigned int level);
    void writeNode(const Node& node, unsigned int level);
    void writeObject(const Object& object, unsigned int level);
    void writeArray(const Array& array, unsigned int level);
    void writeValue(const Value& value);

    const Node& root_;
    FormatInterpreter interpreter_;
    std::string result_;
    // The indent of each level written so far, by level.
    std::vector<std::string> indents_;
};

}  // namespace LL
