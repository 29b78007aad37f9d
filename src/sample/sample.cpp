#include "sample/sample.h"

namespace vorta::sample {

void create_company(sql::Database&, const std::string&, int) {}

}  // namespace vorta::sample
