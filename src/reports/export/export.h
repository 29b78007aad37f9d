#pragma once

// The preview's "Exportacion". The formats meant for reading show amounts as a page does; those meant for further
// work keep them whole.

#include <filesystem>

#include "listing/document.h"

namespace vorta::reports {

struct ExportFormat {
    std::string_view name, description, extension;
    /// The file appears whole or not at all. Throws `FileError`.
    void (*write)(const listing::ExportTable& table, const std::filesystem::path& file);
};

void write_html(const listing::ExportTable& table, const std::filesystem::path& file);
void write_xlsx(const listing::ExportTable& table, const std::filesystem::path& file);
void write_docx(const listing::ExportTable& table, const std::filesystem::path& file);
void write_csv(const listing::ExportTable& table, const std::filesystem::path& file);
void write_xml(const listing::ExportTable& table, const std::filesystem::path& file);

inline constexpr ExportFormat export_formats[] = {
    {"HTML", "página web", ".html", write_html}, {"EXCEL", "hoja de cálculo", ".xlsx", write_xlsx},
    {"WORD", "documento", ".docx", write_docx},  {"ASCII", "texto separado por punto y coma", ".csv", write_csv},
    {"XML", "datos", ".xml", write_xml},
};

}  // namespace vorta::reports
