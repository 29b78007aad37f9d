// Must not compile: a rule that reads a concept variable by a name that no table declares. CTest builds it and
// expects the compiler to say so.

#include "policies/other/variables.h"

int main() { return static_cast<int>(vorta::other::pmc("Pmc:Retirado").width()); }
