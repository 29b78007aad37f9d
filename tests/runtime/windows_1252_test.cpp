#include "runtime/windows_1252.h"

#include <gtest/gtest.h>

namespace vorta {
namespace {

TEST(Windows1252, ConvertsBothWaysAndMarksWhatItLacks) {
    EXPECT_EQ(from_windows_1252("MU\xD1OZ \x80 \x93s\xED\x94"), "MUÑOZ € “sí”");
    EXPECT_EQ(to_windows_1252("Ñ€ł→😀."), "\xD1\x80???.");

    std::string every_byte;
    for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
    EXPECT_EQ(to_windows_1252(from_windows_1252(every_byte)), every_byte);
}

}  // namespace
}  // namespace vorta
