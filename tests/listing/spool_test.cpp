/*
 * Feeds a spool keys out of order and checks that the lines come back sorted, with equal keys in
 * the order they were added and the empty key first. The capacities force very different amounts
 * of spilling, and the result must not depend on them.
 */
#include "listing/spool.h"

#include "support/company.h"

namespace vorta::listing {
namespace {

TEST(Spool, SortsByKeyAndKeepsTiesInOrderHoweverLittleItHolds) {
    for (const std::size_t capacity : {1, 8, 1000}) {
        const Sandbox sandbox;
        const auto path = sandbox.folder() / "listing.txt";
        Spool spool{path, capacity};
        for (const auto& [key, lines] :
             {std::pair{"b", "3\n"}, {"a", "1\n"}, {"c", "6\n"}, {"b", "4\n5\n"}, {"", "0\n"}, {"a", "2\n"}})
            spool.add(key, lines);
        OutputFile file{path};
        spool.copy_to(file);
        file.publish();
        EXPECT_EQ(read_file(path), "0\n1\n2\n3\n4\n5\n6\n") << capacity;
    }
}

TEST(Spool, SpillsToTheSystemsTemporaryFolderWhenItsListingsFolderTakesNoFile) {
    const Sandbox sandbox;
    // A capacity of 1 makes it spill, though its own folder does not exist.
    Spool spool{sandbox.folder() / "absent" / "listing.txt", 1};
    for (const auto& [key, lines] : {std::pair{"b", "2\n"}, {"a", "1\n"}, {"c", "3\n"}}) spool.add(key, lines);
    std::string taken;
    spool.take_all([&](std::string_view lines) { taken += lines; });
    EXPECT_EQ(taken, "1\n2\n3\n");
}

}  // namespace
}  // namespace vorta::listing
