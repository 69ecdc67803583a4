#pragma once

#include <string>

namespace testing_support {

// A PNG of width x height 8-bit RGBA pixels, deflated row by row, so a huge picture costs
// its compressed size and never its pixels: one grey throughout, or noise that does not
// compress (a picture whose file is about as large as its pixels). With dataRows at 0 or
// more, the data holds only that many rows, every checksum right: a picture cut short by
// its maker.
std::string MakePng(int width, int height, bool noise = false, int dataRows = -1);

} // namespace testing_support
