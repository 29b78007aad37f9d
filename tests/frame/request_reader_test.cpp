/*
 * Checks that RequestReader takes a request apart from left to right, each call starting where the
 * previous one ended, so that the order of calls is the layout. What is missing reads as an empty
 * value, while a malformed or shortened field throws Refused with the field and its text.
 */
#include "frame/request_reader.h"
#include "runtime/failure.h"
#include "support/company.h"

namespace vorta {
namespace {

TEST(RequestReader, CountsPositionsInCharactersAndReadsWhatIsMissingAsBlank) {
    // Splits into 2025, 06, 02460857, CAÑA, "Ab" with two blanks, and 1. The date is a Julian day
    // number in eight digits, and the blanks after "Ab" are dropped.
    RequestReader in{"20250602460857CAÑAAb  1"};
    EXPECT_EQ(in.year(), "2025");
    EXPECT_EQ(in.month(), "06");
    EXPECT_EQ(in.day_number(), 2025y / 6 / 30);
    EXPECT_EQ(in.text(4), "CAÑA");
    EXPECT_EQ(in.text(4), "Ab");
    EXPECT_TRUE(in.flag());
    EXPECT_FALSE(in.flag());
    EXPECT_EQ(in.text(10), "");
    EXPECT_EQ(in.day_number(), Date{});
}

TEST(RequestReader, RefusesAFieldThatIsNeitherBlankNorWellFormed) {
    using Read = void (*)(RequestReader&);
    const Read year = [](RequestReader& in) { in.year(); };
    const Read month = [](RequestReader& in) { in.month(); };
    const Read day = [](RequestReader& in) { in.day_number(); };
    const Read flag = [](RequestReader& in) { in.flag(); };
    const struct {
        std::string request;
        Read read;
        const char* told;
    } cases[] = {
        {"20x5", year, "año 20x5"},
        {"202", year, "año 202"},  // cut short
        {"00", month, "mes 00"},
        {"13", month, "mes 13"},
        {"6", month, "mes 6"},
        {"2460857x", day, "fecha 2460857x"},
        {"00000001", day, "fecha 00000001"},  // before the first day of year 1
        {"99999999", day, "fecha 99999999"},  // after the last of year 9999
        {"2", flag, "indicador 2"},
        {"ab\x01", [](RequestReader& in) { in.text(3); }, "la solicitud tiene caracteres no validos"},
    };
    // A read that returns is itself a failure.
    for (const auto& c : cases) {
        RequestReader in{c.request};
        try {
            c.read(in);
            ADD_FAILURE() << c.request << " was read";
        } catch (const Refused& refused) {
            EXPECT_EQ(refused.what(), "campos vienen mal diligenciados: " + std::string{c.told});
        }
    }
}

}  // namespace
}  // namespace vorta
