// Any text into the data tree: parsing must not crash, and whatever the parser keeps — after
// a failure or a text ending with containers open too — must be written as text that parses
// completely into a tree that is written the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/Format.h"
#include "foundation/Node.h"
#include "foundation/Object.h"
#include "foundation/Parser.h"
#include "foundation/Value.h"
#include "foundation/Writer.h"

namespace {

std::unique_ptr<LL::Node> rootFor(LL::NodeType type) {
    switch (type) {
        case LL::NodeType::Object:
            return std::make_unique<LL::Object>();
        case LL::NodeType::Array:
            return std::make_unique<LL::Array>();
        case LL::NodeType::Value:
            break;
    }
    return std::make_unique<LL::Value>();
}

std::string written(const LL::Node& root, const LL::Format& format) {
    LL::Writer writer(root, format);
    writer.Write();
    return writer.GetResult();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const LL::NodeType type = LL::Node::DetermineType(text);
    std::unique_ptr<LL::Node> root = rootFor(type);
    LL::Parser parser(*root, text);
    parser.Parse();
    for (const LL::Format& format : {LL::Format{true, true, true, 1}, LL::Format{}}) {
        const std::string first = written(*root, format);
        std::unique_ptr<LL::Node> again = rootFor(type);
        LL::Parser reparser(*again, first);
        if (!reparser.Parse() || reparser.EndedOpen()) {
            std::abort();  // the writer wrote text its own reader rejects or takes for cut short
        }
        if (written(*again, format) != first) {
            std::abort();  // a second round trip changed the document
        }
    }
    return 0;
}
