#pragma once

#include "desktop/table.h"

namespace vorta::desktop {

/// A window's "Tabla de Variables": the system variables of its procedure, to be read only.
class VariablesView : public QTableView {
public:
    explicit VariablesView(Context& ctx);

    /// May throw `Failure`.
    void carga_variables(std::string_view proceso);

private:
    Context& ctx_;
    LazyTable rows_;
};

}  // namespace vorta::desktop
