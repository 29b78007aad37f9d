// Must not compile: a reader of a system variable under a name that it builds while it runs, which no table declares
// and which a run would then create. A name is completed only by a family that its table declares. CTest builds it
// and expects the compiler to refuse the copy as a declaration.

#include <string>

#include "policies/common/system_variables.h"
#include "suite/drumo/catalog.h"

std::size_t read(vorta::Catalog& catalog, const char* program) {
    vorta::SystemVariable of_program = vorta::vsv("liq:CargaAcu");
    const std::string name = std::string{of_program.name} + program;
    of_program.name = name;
    return catalog.leervsv(of_program).size();
}

int main() {}
