#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Lifetime.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/nodes/RenderTexture.h"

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

    // Draws the sprite's frame into a render texture of the frame's size (truncated to whole
    // pixels) and hands a picture of it to `callback` at the end of the drawing of the frame
    // in which the request is made, or of the next one when it is made between frames. The
    // sprite itself is not drawn and need not be on stage. The image lives for the call (a
    // callback that keeps it retains it); a sprite without a picture — null, without a
    // frame, or less than a pixel wide or high — gives it null instead, at the same time, so
    // that the caller's flow goes on. Only one request is served at a time: a request made
    // before the previous one was delivered replaces it, and only its callback is called.
    void spriteToImage(eng::Sprite* sprite, ImageCallback callback);

private:
    // The renderer's command for the latest request: reads the render texture and calls the
    // image callback. It is tied to `latestRequest_`, so a command whose request was replaced,
    // or whose instance was destroyed, does nothing.
    void deliverImage();

    eng::RefPtr<eng::RenderTexture> renderTexture_;
    eng::Lifetime latestRequest_;
    ImageCallback imageCallback_;
};

}  // namespace LL
