#include "frame/run_log.h"
#include "runtime/failure.h"
#include "support/planted_link.h"

namespace vorta {
namespace {

using testing::HasSubstr;

TEST(RunLog, RefusesALinkAndSaysSo) {
    Planted planted;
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

}  // namespace
}  // namespace vorta
