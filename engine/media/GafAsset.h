#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace eng {

class SpriteFrame;

// A flipbook descriptor (a ".gaf" file): a property list whose root dictionary holds
//
//   "fps"        real, above 0: frames per second
//   "width"      number, 0 or more: the animation's size, which its frames are centred in
//   "height"
//   "sheets"     array of sheet property lists that hold the frames
//   "frames"     array of sprite-frame names, at least one; a frame index is a position here
//   "sequences"  dictionary: name → dictionary with "start" and "end", whole numbers with
//                0 <= start < end <= number of frames (end excluded)
//
// Loading adds the sheets to the sprite-frame cache and holds the frames. A missing file or a
// descriptor that breaks any rule above gives no asset and one warning naming the file. Frames
// the sheets do not have draw nothing; they give one warning naming the first of them.
class GafAsset : public Ref {
public:
    struct Sequence {
        std::size_t start = 0;
        std::size_t end = 0;
    };

    GafAsset() = default;
    ~GafAsset() override;

    // Found through the file utilities.
    static GafAsset* create(const std::string& fileName);
    // `fileName` names the descriptor in warnings.
    static GafAsset* createWithDictionary(const ValueMap& descriptor, const std::string& fileName);
    bool init(const std::string& fileName);
    bool initWithDictionary(const ValueMap& descriptor, const std::string& fileName);

    const std::string& getFileName() const { return fileName_; }
    double getFps() const { return fps_; }
    const Size& getSize() const { return size_; }
    const std::vector<std::string>& getSheets() const { return sheets_; }
    const std::vector<std::string>& getFrameNames() const { return frameNames_; }
    std::size_t getFrameCount() const { return frameNames_.size(); }
    // Null where the sprite-frame cache had no frame of that name.
    SpriteFrame* getFrame(std::size_t index) const;
    const std::map<std::string, Sequence>& getSequences() const { return sequences_; }
    // Null when the descriptor has no sequence of that name.
    const Sequence* findSequence(const std::string& name) const;

private:
    // The first rule the descriptor breaks, or "".
    std::string read(const ValueMap& descriptor);
    void loadFrames();

    std::string fileName_;
    double fps_ = 0.0;
    Size size_;
    std::vector<std::string> sheets_;
    std::vector<std::string> frameNames_;
    std::vector<RefPtr<SpriteFrame>> frames_;
    std::map<std::string, Sequence> sequences_;
};

}  // namespace eng
