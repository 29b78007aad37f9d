#pragma once

#include <string>
#include <string_view>

#include "runtime/date.h"

namespace vorta {

/// Takes the fields of a web request one after the other. A field past the end is blank; one that is neither blank
/// nor what it should be throws `Refused`.
class RequestReader {
public:
    explicit RequestReader(std::string_view request);

    std::string text(std::size_t width);  ///< Without trailing blanks.
    std::string year();                   ///< Four digits.
    std::string month();                  ///< "01" to "12".
    Date day_number();                    ///< Eight positions.
    bool flag();                          ///< "1" or "0".

private:
    std::string_view request_;
    std::size_t position_ = 0;
};

}  // namespace vorta
