/*
 * Checks how RunLog adds rows to its file, starts it afresh after reiniciar_rru(), and holds back
 * a failure until flush() throws it. The tests call flush() before they look at the file.
 */
#include "frame/run_log.h"
#include "runtime/failure.h"
#include "support/planted_link.h"

namespace vorta {
namespace {

using testing::HasSubstr;

TEST(RunLog, RefusesALinkAndSaysSo) {
    Planted planted;
    // Both ways of opening are tried: adding to the file and starting it afresh.
    for (const bool emptied : {false, true}) {
        RunLog log{planted.link("RRU.txt")};
        if (emptied) log.reiniciar_rru();
        log("fila");
        try {
            log.flush();
            ADD_FAILURE() << "the link was followed";
        } catch (const FileError& failure) {
            EXPECT_THAT(failure.what(), HasSubstr("RRU.txt: es un enlace simbólico"));
        }
        EXPECT_EQ(read_file(planted.target), "ajeno");
        std::filesystem::remove(log.path());
    }
}

TEST(RunLog, KeepsEachRowOnOneLineOfAtMost1500CharactersAfterWhatTheFileHeld) {
    const Sandbox work;
    const std::filesystem::path path = work.folder() / "RRU.txt";
    std::ofstream{path} << "antes\n";
    RunLog log{path};
    // These are 1501 characters, so the é is dropped. The ñ is the 1500th and stays whole,
    // although it takes two bytes.
    log(std::string(1499, 'x'), "ñé");  // characters, not bytes: the cut leaves no half of one
    log("una\r\nfila ", 'y', " ", 2.5);
    log.flush();
    EXPECT_EQ(read_file(path), "antes\n" + std::string(1499, 'x') + "ñ\nuna  fila y 2.5\n");

    log.reiniciar_rru();
    log("sola");
    log.flush();
    EXPECT_EQ(read_file(path), "sola\n");
}

TEST(RunLog, ARowThatCannotBeWrittenIsToldAtTheNextFlushAndOnlyThen) {
    const Sandbox work;
    // The folder "no hay" is never made, so the file cannot be created.
    RunLog log{work.folder() / "no hay" / "RRU.txt"};
    EXPECT_NO_THROW(log("fila"));
    EXPECT_THROW(log.flush(), FileError);
    EXPECT_NO_THROW(log.flush());
}

}  // namespace
}  // namespace vorta
