#pragma once

#include <QWidget>

#include "frame/look_up.h"

namespace vorta::desktop {

enum class Choice { allowed, view_only };

/// Lets the user search the list and choose a row. It opens on `current`: a code, or words to search for.
std::optional<LookUp::Row> choose(QWidget* parent, Context& ctx, const LookUp& list, const std::string& current,
                                  Choice choice = Choice::allowed);

}  // namespace vorta::desktop
