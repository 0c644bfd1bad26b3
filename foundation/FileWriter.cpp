#include "foundation/FileWriter.h"

#include <unistd.h>

#include "engine/files/DurableWrite.h"
#include "foundation/Writer.h"

namespace LL {

FileWriter::FileWriter(const std::string& path) : path_(path) {}

bool FileWriter::Write(const Node& node, const Format& format) {
    Writer writer(node, format);
    writer.Write();
    return WriteText(writer.GetResult());
}

bool FileWriter::WriteFile(const std::string& path, const Node& node, const Format& format) {
    return FileWriter(path).Write(node, format);
}

bool FileWriter::WriteText(const std::string& text) {
    error_.clear();
    // The temporary file of earlier versions, which a crash may have left at this fixed name.
    ::unlink((path_ + ".tmp").c_str());
    const eng::DurableWriteResult result = eng::writeFileDurably(path_, text.data(), text.size());
    if (!result) {
        error_ = "Failed to write file " + path_ + ": " + result.describe();
    }
    return static_cast<bool>(result);
}

}  // namespace LL
