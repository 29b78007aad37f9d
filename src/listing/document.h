#pragma once

// A report as plain data, before it is cut into pages.

#include "listing/rows.h"

namespace vorta::listing {

/// What a report says of itself.
struct Layout {
    std::string title;
    std::string reference;           ///< "Ref - SCEGN"
    std::vector<std::string> notes;  ///< Further lines of the page header, under the title.
    std::string system = "Sistema - Quorvane";
    std::string total_caption = "Total General";  ///< Blank for a report without a general total.
    bool total_on_every_page = false;             ///< As a running total at each foot, rather than once at the end.
    std::string geometry;               ///< First line of the metafile index; blank when it saves no metafiles.
    bool counts_pages = false;          ///< "Pagina 2 de 9" rather than "Pagina 2".
    bool summary_heading_only = false;  ///< "RESUMEN" is printed without its entries.
    /// The page header shows the `page_note` of the groups of the row it starts with, or else of the last row before.
    bool break_in_header = false;
};

/// "RESUMEN": totals for each value of each break level.
struct Summary {
    struct Entry {
        std::string campo;    ///< The values of the levels down to this one, joined.
        std::string descrip;  ///< Their descriptions.
        std::vector<double> amounts;
    };

    std::vector<Column> columns;  ///< Of the amounts.
    std::string string99;         ///< Caption of the values: the start of the break fields' names.
    std::vector<Entry> entries;   ///< Each value followed by those under it.
};

/// The rows that the preview's "Exportacion" writes. They are made when asked for.
struct ExportTable {
    std::string title;
    std::vector<std::string> notes;  ///< Lines under the title.
    std::string base_name;           ///< Of the file, without folder or extension.
    std::vector<Column> columns;
    std::size_t row_count = 0;
    std::function<std::vector<Cell>(std::size_t row)> row;
};

struct Document {
    Layout layout;
    std::string empresa, usuario;
    Moment printed;
    std::vector<Column> columns;
    Rows rows;
    Summary summary;
    std::shared_ptr<const ExportTable> exported;  ///< Null for a report that offers no export.
};

}  // namespace vorta::listing
