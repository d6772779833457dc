#pragma once

namespace lanque {

// Editor style numbers of the token classes; styles 1 and 2 are configured
// but never applied by the colouring.
enum TokenStyle : unsigned char {
    StyleUnstyled = 0,
    StyleLarge = 1,
    StyleShaded = 2,
    StyleString = 3,
    StyleComment = 4,
    StyleCallName = 5,
    StylePlain = 6,
    StyleSeparator = 7,
    StyleNumber = 8,
};

} // namespace lanque
