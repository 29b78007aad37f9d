#pragma once

#include <QWidget>

#include "frame/screen.h"

namespace vorta::desktop {

/// Asks where a listing goes and how it looks. Nothing when the user cancels.
std::optional<Device> ask_device(QWidget* parent, const Device& proposal);

}  // namespace vorta::desktop
