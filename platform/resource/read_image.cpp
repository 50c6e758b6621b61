// ICON name (32 rows of 32 pixels) and BITMAP name width height (height rows of width pixels),
// each up to END; one character a pixel.
#include "platform/resource/blocks.h"
#include "platform/resource/fields.h"
#include "platform/resource/names.h"

namespace platform::resource::detail {

namespace {

// Reads an icon or a bitmap into one flat array of colours, top row first. The header fixes the
// width and height before any row is read, and each row is then checked against that width and
// turned into colours character by character. After END the row count must equal the height, so a
// returned image holds exactly width times height pixels.
constexpr int kIconSize = 32;
constexpr std::int64_t kMaxBitmapSide = 4096;

void ReadRow(const Line& line, ImageTemplate& image) {
    // A quoted string is refused even if its characters would be valid pixels.
    if (line.tokens.size() != 1 || line.tokens.front().quoted) {
        throw SyntaxError{line.number, "a pixel row is one run of pixel characters"};
    }
    const std::string& row = line.tokens.front().text;
    if (row.size() != static_cast<std::size_t>(image.width)) {
        throw SyntaxError{line.number, "pixel row is " + std::to_string(row.size()) +
                                           " characters wide, expected " +
                                           std::to_string(image.width)};
    }
    for (const char c : row) {
        std::uint32_t colour = 0;
        if (!PixelColour(c, colour)) {
            throw SyntaxError{line.number, std::string("'") + c +
                                               "' is not a pixel (0-9 and a-f are colours, '.' is "
                                               "transparent)"};
        }
        // The colour alone is enough to spot '.', because the palette colours all have a nonzero
        // alpha byte.
        if (colour == kTransparent && !image.isIcon) {
            throw SyntaxError{line.number, "'.' (transparent) is allowed in icons only"};
        }
        // Rows are appended one after another, so the pixel at (x, y) lands at index y * width +
        // x.
        image.pixels.push_back(colour);
    }
}

}  // namespace

ImageTemplate ReadImage(LineReader& reader, const Line& header) {
    ImageTemplate image;
    Fields head(header);
    // Both keywords arrive here as the same kind, so the keyword is looked at again to tell them
    // apart.
    image.isIcon = Keyword(header) == "ICON";
    image.name = head.Name(image.isIcon ? "icon name" : "bitmap name");
    if (image.isIcon) {
        image.width = image.height = kIconSize;
    } else {
        image.width = static_cast<int>(head.Integer("bitmap width", 1, kMaxBitmapSide));
        image.height = static_cast<int>(head.Integer("bitmap height", 1, kMaxBitmapSide));
    }
    head.Finish();
    const auto total =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    // The sides are already range-checked, so at most 4096 * 4096 = 16,777,216 pixels are
    // reserved.
    image.pixels.reserve(total);

    int rows = 0;
    Line line;
    while (NextInBlock(reader, header, line)) {
        // Tested before the row is read, so an extra row is reported as such and adds no pixels.
        if (rows == image.height) {
            throw SyntaxError{line.number, "more than " + std::to_string(image.height) +
                                               " pixel rows (END missing?)"};
        }
        ReadRow(line, image);
        ++rows;
    }
    if (rows != image.height) {
        // NextInBlock has stored the closing END in line, so the error points there.
        throw SyntaxError{line.number, std::to_string(rows) + " pixel rows, expected " +
                                           std::to_string(image.height)};
    }
    return image;
}

}  // namespace platform::resource::detail
