#pragma once

// The six listings of consolidated balances, as data.

#include "reports/line.h"

namespace vorta::reports {

using Columns = listing::Columns<Line>;

struct Report {
    std::string proceso;  ///< Its key for rights and help, and the start of its files' names.
    std::string geometry = "#REPORT,AT(354,1833,10396,6156),PAPER(PAPER:LETTER)#DETAIL,AT(,,,219)";

    bool by_surname = false;
    bool honours_no_imprimir = false;
    bool needs_saldo_inicial = false;
    bool needs_pagos = false;

    Columns page;
    bool gap_after_group = true;

    std::string title_line;  ///< Of the text listing; blank for none.
    Columns text_line;
    Columns closing_line;  ///< Repeats the last row in a layout of its own; empty for none.

    Columns exported;  ///< Empty for a listing without "Exportacion".
    /// The export carries the page's title, subtitle, date and period.
    bool export_has_page_titles = false;
};

Report rptecs();     ///< "Normal"
Report rptecs1();    ///< "Especial1"
Report rptecsa();    ///< "Acumulado"
Report rptecsesp();  ///< "Especial"
Report rptecs2();    ///< "Especial1", from the rows' own figures.
Report rptecsgen();  ///< "General"

}  // namespace vorta::reports
