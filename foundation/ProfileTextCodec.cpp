/*
 * Converts engine values to data-tree nodes and back by recursing through containers, one call
 * level per nesting level. Scalars map by kind, but the tree has a single number kind, so the way
 * back picks integer or double from the number itself. A value's numeric type can therefore change
 * on a round trip.
 */
#include "foundation/ProfileTextCodec.h"

#include <cmath>
#include <limits>
#include <string>

#include "foundation/Array.h"
#include "foundation/Object.h"
#include "foundation/Value.h"

namespace LL {

namespace {

// The number's value decides the type, not how it was stored: 3.0 gives the integer 3, 2.5 stays a
// double, and 3000000000 stays a double because it exceeds the int maximum of 2147483647.
eng::Value numberValue(const Value& number) {
    const double read = number.ToDouble();
    // The range test must come before the cast, since converting an out-of-range double to int is
    // undefined behaviour.
    if (std::isfinite(read) && read == std::trunc(read) &&
        read >= std::numeric_limits<int>::min() && read <= std::numeric_limits<int>::max()) {
        return eng::Value(static_cast<int>(read));
    }
    return eng::Value(read);
}

}  // namespace

std::unique_ptr<Node> ProfileTextCodec::toNode(const eng::Value& value) {
    switch (value.getType()) {
        case eng::Value::Type::None:
        case eng::Value::Type::Byte:
            return nullptr;
        case eng::Value::Type::Integer:
            return std::make_unique<Value>(value.asInt());
        case eng::Value::Type::Float:
            return std::make_unique<Value>(value.asFloat());
        case eng::Value::Type::Double:
            return std::make_unique<Value>(value.asDouble());
        case eng::Value::Type::Boolean:
            return std::make_unique<Value>(value.asBool());
        case eng::Value::Type::String:
            // The kind is given explicitly because toValue chooses by it: the text "12" comes back
            // as a string, not as the integer 12.
            return std::make_unique<Value>(Value::ValueType::String, value.asString());
        case eng::Value::Type::Vector: {
            auto array = std::make_unique<Array>();
            for (const eng::Value& element : value.asValueVector()) {
                // A none or byte element reaches Add as a null pointer.
                array->Add(toNode(element));
            }
            return array;
        }
        case eng::Value::Type::Map: {
            auto object = std::make_unique<Object>();
            for (const auto& [key, element] : value.asValueMap()) {
                object->Add(key, toNode(element));
            }
            return object;
        }
        case eng::Value::Type::IntKeyMap: {
            auto object = std::make_unique<Object>();
            for (const auto& [key, element] : value.asIntKeyMap()) {
                object->Add(std::to_string(key), toNode(element));
            }
            return object;
        }
    }
    // Reached only when the type matches no case above, as each case returns.
    return nullptr;
}

eng::Value ProfileTextCodec::toValue(const Node& node) {
    switch (node.GetType()) {
        case NodeType::Object: {
            eng::ValueMap map;
            for (const Object::Pair& pair : node.AsObject()) {
                // Lookups in the tree find the first pair of a name; so does the map.
                map.emplace(pair.first, toValue(*pair.second));
            }
            return eng::Value(std::move(map));
        }
        case NodeType::Array: {
            eng::ValueVector vector;
            vector.reserve(node.GetCount());
            for (const Node* child : node.AsArray()) {
                vector.push_back(toValue(*child));
            }
            return eng::Value(std::move(vector));
        }
        case NodeType::Value:
            break;
    }
    const Value& value = node.AsValue();
    switch (value.GetValueType()) {
        case Value::ValueType::Null:
            // Becomes none, which toNode answers with a null pointer, so a null does not survive
            // being converted back.
            return {};
        case Value::ValueType::String:
            return eng::Value(value.ToString());
        case Value::ValueType::Number:
            return numberValue(value);
        case Value::ValueType::Bool:
            return eng::Value(value.ToBool());
    }
    return {};
}

}  // namespace LL
