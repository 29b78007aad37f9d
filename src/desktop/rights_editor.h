#pragma once

#include <QWidget>

#include "frame/context.h"

namespace vorta::desktop {

/// What a window hands to the rights editor.
struct Secured {
    struct Control {
        std::string key;
        QString caption;
    };

    std::string proceso;
    std::vector<Control> controls;
    std::string archivo;              ///< The table that it edits; blank for none.
    std::vector<std::string> fields;  ///< The control keys of that table's fields.
};

/// The rights editor: who may enter the procedure, the rules of its controls and the settings of its form.
void lomb045(QWidget* parent, Context& ctx, const Secured& secured);

}  // namespace vorta::desktop
