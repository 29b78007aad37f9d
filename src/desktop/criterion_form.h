#pragma once

#include <QWidget>

#include "frame/context.h"

namespace vorta::desktop {

/// Edits a criterion's priority and range. It is left alone when the form is cancelled.
void frmqclecs(QWidget* parent, Context& ctx, Criterion& criterion);

}  // namespace vorta::desktop
