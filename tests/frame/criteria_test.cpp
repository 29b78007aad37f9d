#include "frame/criteria.h"
#include "support/company.h"

namespace vorta {
namespace {

TEST(Order, LettersNameTheLevelsUpToTheFirstBlank) {
    const struct {
        const char* letters;
        const char* text;
    } cases[] = {
        {"", "EMP.TIPO_NOM,EMP.CLASE_NOM,EMP.REL_LABORAL,EMP.APELLIDO"},  // payroll, then labour relation
        {"c,a", "EMP.CCOSTO,EMP.AREA,EMP.APELLIDO"},
        {"A,X,D C", "EMP.AREA,EMP.DPTO,EMP.APELLIDO"},  // no level for an unknown letter, or after a blank
        {"X", "EMP.APELLIDO"},
    };
    for (const auto& c : cases) EXPECT_EQ(Order::of_letters(c.letters).text(), c.text) << c.letters;
}

TEST(Order, SortsFieldByFieldAndThenBySurname) {
    const auto employee = [](const char* area, const char* ccosto, const char* apellido) {
        Emp emp;
        std::tie(emp.area, emp.ccosto, emp.apellido) = std::tie(area, ccosto, apellido);
        return emp;
    };
    const Order order = Order::of_letters("A,C");
    // Joined without a boundary, area "A" and cost centre "BC" would sort after "AB" and "A".
    const std::string first = order.sort_key(employee("A", "BC", "Zea"));
    const std::string second = order.sort_key(employee("AB", "A", "Arias"));
    const std::string before_first = order.sort_key(employee("A", "BC", "Mora"));
    EXPECT_LT(first, second);
    EXPECT_LT(before_first, first);
}

}  // namespace
}  // namespace vorta
