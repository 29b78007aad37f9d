// Must not compile: a policy that reads a system variable by a name that its table does not declare, which would
// otherwise read, and create, a blank variable. CTest builds it and expects the compiler to say so.

#include "policies/common/system_variables.h"

int main() { return static_cast<int>(vorta::vsv("liq:CargaAcum").width); }
