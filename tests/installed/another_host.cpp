// The least that a host does: open a database, build the context and call a procedure.

#include "launcher/request.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const auto db = vorta::sql::open(argv[1]);
    vorta::Context ctx{*db, argv[2], argv[3]};
    ctx.init();
    const bool failed = vorta::winconsol(ctx, "20250602460857Global").failed();
    ctx.kill();
    return failed ? 1 : 0;
}
