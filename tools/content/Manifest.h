#pragma once

#include <string>
#include <vector>

namespace content {

// A picture size in high-definition design units; the ultra-high set doubles it.
struct Extent {
    int width = 0;
    int height = 0;
};

// One frame, or a family of frames named by a printf pattern with one conversion.
struct FrameEntry {
    enum class Kind { Single, Family, Animation };
    Kind kind = Kind::Single;
    // The name as the code writes it: "gem_icon.png", "circle_%i.png", "color_red%.4i.png".
    std::string pattern;
    // Family or animation indices, in order; empty for single frames.
    std::vector<int> indices;
    // `%s` families list words instead of numbers.
    std::vector<std::string> words;
    Extent size;
    int line = 0;

    // Every concrete frame name with the index (or word position) it came from.
    std::vector<std::string> names() const;
};

struct SheetEntry {
    std::string name;  // "universal_buttons.plist"
    std::vector<FrameEntry> frames;
    int line = 0;
};

struct PictureEntry {
    std::string pattern;  // a file name, possibly a family like "share_rank_%i.png"
    std::vector<int> indices;
    Extent size;
    int line = 0;
    std::vector<std::string> names() const;
};

struct FlipbookSequence {
    std::string name;
    int start = 0;
    int end = 0;  // exclusive
};

struct FlipbookEntry {
    std::string name;  // "Kids_mode_main_screen.gaf"
    Extent size;
    double fps = 24;
    int frameCount = 0;
    std::vector<FlipbookSequence> sequences;
    int line = 0;

    std::string stem() const;
    // The frames live in sheets of their own, "<stem>_gaf.plist", "<stem>_gaf_2.plist", ...
    std::string frameName(int index) const;
};

struct KeyEntry {
    std::string pattern;  // a text key, or a family like "mission_name_%i"
    std::vector<int> indices;
    int line = 0;
    std::vector<std::string> names() const;
};

// `data/manifest`: every name of a shipped file, frame and text key that the code may use.
// One entry a line, '#' starts a comment, names with blanks are written in double quotes:
//
//   sheet NAME.plist                        frames below belong to it
//   frame NAME.png WxH
//   frames PATTERN A..B WxH                 numbered family (%i), or a %s family: w1,w2,...
//   animation PATTERN A..B WxH              frame animation: indices must be contiguous
//   picture NAME WxH | picture PATTERN A..B WxH   standalone picture in both texture sets
//   sound NAME | music NAME                 "share/NAME.ogg"
//   font NAME.fnt                           bitmap font in both texture sets
//   file PATH                               any other generated file, relative to the root
//   data NAME                               a file of "data/", written by hand
//   gaf NAME.gaf WxH fps=F frames=N SEQ=START:END ...   END excluded
//   key TEXT | keys PATTERN A..B
struct Manifest {
    std::vector<SheetEntry> sheets;
    std::vector<PictureEntry> pictures;
    std::vector<std::string> sounds;
    std::vector<std::string> music;
    std::vector<std::string> fonts;
    std::vector<std::string> files;
    std::vector<std::string> data;
    std::vector<FlipbookEntry> flipbooks;
    std::vector<KeyEntry> keys;

    // Throws std::runtime_error naming the file and line of the first malformed entry.
    static Manifest read(const std::string& path);
    static Manifest parse(const std::string& text, const std::string& sourceName);
};

// printf-style formatting of a pattern with one conversion (%i, %d, %.4i, %s).
std::string formatPattern(const std::string& pattern, int index);
std::string formatPattern(const std::string& pattern, const std::string& word);

}  // namespace content
