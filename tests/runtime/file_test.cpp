#include <fmt/format.h>
#include <unistd.h>

#include "support/planted_link.h"

namespace vorta {
namespace {

TEST(OutputFile, ReplacesALinkAtItsNameOrAtItsDraftsAndWritesNothingThroughIt) {
    Planted planted;
    const std::filesystem::path listing = planted.link("listado.txt");
    planted.link(fmt::format("listado.txt.{}.tmp", getpid()));
    OutputFile file{listing};
    file.write("nuevo");
    file.publish();
    EXPECT_EQ(read_file(planted.target), "ajeno");
    EXPECT_FALSE(is_symlink(listing));
    EXPECT_EQ(read_file(listing), "nuevo");
}

}  // namespace
}  // namespace vorta
