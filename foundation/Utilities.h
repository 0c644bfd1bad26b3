#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace eng {
class Image;
class Sprite;
}  // namespace eng

namespace LL {

// Process-wide helpers: string splitting and replacing, segment crossing tests, the network
// query the host answers, and rendering a sprite into an image.
class Utilities {
public:
    using ImageCallback = std::function<void(eng::Image*)>;

    // The first call creates the platform's instance.
    static Utilities* shared();
    static void destroy();

    Utilities() = default;
    Utilities(const Utilities&) = delete;
    Utilities& operator=(const Utilities&) = delete;
    virtual ~Utilities();

    // True in the base; platforms ask the host.
    virtual bool isInternetAvailable();

    // The pieces between separators, empty ones included; a non-empty rest after the last
    // separator is the last piece. "a\n\nb" at "\n" gives "a", "", "b"; "a\n" gives "a".
    // An empty separator cannot split: the text is then its only piece.
    static std::vector<std::string> separateString(const std::string& text,
                                                   const std::string& separator);
    // Replaces every occurrence of `searched`. After a replacement the search starts again at
    // the beginning, so replaced text is searched again ("aaaa", "aa" -> "a" gives "a"). When
    // that could go on for ever — the replacement contains the searched text, the searched
    // text is empty, or restarting keeps finding new occurrences — the search goes on after
    // the inserted text instead.
    static std::string replaceSubString(const std::string& text, const std::string& searched,
                                        const std::string& replacement);
    // True when segment (x1, y1)-(x2, y2) properly crosses segment (x3, y3)-(x4, y4):
    // touching ends and collinear overlaps do not count.
    static bool intersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                             float y4);
    // True when the rectangle contains b or a (edges included), or the segment properly
    // crosses its left, right, bottom or top edge.
    static bool lineIntersectionRect(const eng::Vec2& a, const eng::Vec2& b, const eng::Rect& rect);

    // Hands a picture of the sprite to `callback` during the next frame's drawing. This build
    // has no render texture yet, so no picture is made and the callback is not called; only
    // the latest callback is kept, as it would be for a request replaced before it is drawn.
    void spriteToImage(eng::Sprite* sprite, ImageCallback callback);

private:
    ImageCallback imageCallback_;
};

}  // namespace LL
