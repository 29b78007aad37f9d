#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/text.h"

namespace vorta {

/// Where a listing goes: the answer of the device dialog.
struct Device {
    std::string destino;   ///< "Archivo", "Disco", "MetaFile", "Email"; anything else is the printer.
    std::string tmpfile;   ///< Path and base name of the files written.
    std::string genprint;  ///< The printer's name; blank for the default one.
    int ncopias = 1;
    bool landscape = false;
    std::string logo;  ///< Image file for the page header.

    struct Font {
        std::string typeface;
        int size = 0;        ///< Points.
        unsigned color = 0;  ///< 0xRRGGBB.
        bool bold = false, italic = false;
    };
    std::optional<Font> font;  ///< For the whole report.
    bool can_mail = false;     ///< In a proposal: the procedure knows how to send its pages.

    bool archivo() const { return same(destino, "Archivo"); }
    bool metafile() const { return same(destino, "MetaFile"); }
    bool email() const { return same(destino, "Email"); }
    bool disco() const { return destino == "Disco"; }
};

enum class Icon { none, information, question, exclamation, stop };

/// What the module asks of a screen. A headless host has none. Nothing that waits for the user is called inside a
/// transaction.
class Screen {
public:
    virtual ~Screen() = default;

    virtual void message(const std::string& text, const std::string& caption, Icon icon) = 0;
    /// OK or No, No being the default, and never answered by a letter typed alone: its OK deletes or replaces stored
    /// rows.
    virtual bool confirm(const std::string& text, const std::string& caption) = 0;
    /// Yes or No, as `confirm`: for what cannot be undone.
    virtual bool ask(const std::string& question, const std::string& caption) = 0;
    /// A failure, with the statement that caused it if there is one.
    virtual void halt(const std::string& text, const std::string& statement) = 0;
    /// The device dialog; nothing when it is cancelled. `proposal` holds the procedure's default file name.
    virtual std::optional<Device> o_getdev(const Device& proposal) = 0;
    /// Opens a file with the program that the desktop associates with it.
    virtual void abrir_archivo(const std::filesystem::path& file) = 0;

    /// Shows progress and lets the windows paint, without waiting. False once the user has asked to stop.
    virtual bool progress(const std::string& title, const std::string& detail, int percent) = 0;
    virtual void end_progress() = 0;
};

}  // namespace vorta
