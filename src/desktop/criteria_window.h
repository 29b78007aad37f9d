#pragma once

#include <QWidget>

#include "frame/context.h"

namespace vorta::desktop {

enum class CriteriaMode {
    fresh,  ///< Every classification, with only the company's selected.
    keep    ///< The context's criteria as they stand.
};

/// Lets the user choose the context's criteria. False, with the criteria as they were, when it is cancelled.
bool winclaconsol(QWidget* parent, Context& ctx, CriteriaMode mode);

}  // namespace vorta::desktop
