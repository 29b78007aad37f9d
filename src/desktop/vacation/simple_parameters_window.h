#pragma once

#include <QWidget>

#include "frame/context.h"
#include "policies/vacation/simple_questions.h"

namespace vorta::desktop {

/// The parameter window of SVA01 and SVA02; nothing when it is cancelled.
std::optional<vacation::simple::Answers> ask_vacation_parameters(QWidget* parent, Context& ctx,
                                                                 vacation::simple::Asker asker,
                                                                 const vacation::simple::Answers& proposal);

}  // namespace vorta::desktop
