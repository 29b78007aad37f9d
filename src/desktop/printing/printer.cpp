/*
 * Draws the pages of a listing through one loop that serves both a PDF file and a printer. The
 * device picks the route: the disk destination writes a draft file that is published only once the
 * PDF is complete, and any other goes to the named or the default printer. Both routes report
 * trouble by throwing.
 */
#include "desktop/printing/printer.h"

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "desktop/printing/painting.h"
#include "desktop/qt_text.h"
#include "runtime/file.h"

namespace vorta::desktop {
namespace {

// A square sheet counts as portrait, since only a greater width makes it landscape.
QPageLayout::Orientation orientation_of(listing::Size paper) {
    return paper.width > paper.height ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void paint_pages(Context& ctx, const listing::Pages& pages, QPagedPaintDevice& paper, QPainter& painter) {
    Progress progress{ctx, "Imprimiendo...", static_cast<std::int64_t>(pages.count())};
    for (std::size_t i = 0; i < pages.count(); ++i) {
        // The painter already stands on the first page, so a new one is started only from the
        // second on. With `i` at 1 a failure names page 2.
        if (i > 0 && !paper.newPage()) throw Failure{concat("No se pudo imprimir la pagina ", i + 1)};
        paint_page(painter, pages.page(i), QRectF(0, 0, paper.width(), paper.height()));
        progress.advance();
    }
}

void print_to_file(Context& ctx, const listing::Pages& pages, const std::string& name, const std::string& title) {
    // Written as the listings are, never through a link at its name, rather than by Qt, which would follow it.
    OutputFile draft{name};
    QFile file;
    const auto failed = [&] {
        return FileError{concat("No se pudo escribir ", name, ": ", file.errorString().toStdString())};
    };
    // The draft keeps the descriptor: closing `file` must leave it open, since `publish()` comes
    // after that.
    if (!file.open(draft.descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) throw failed();

    const listing::Size paper = pages.paper();
    // The size is given upright and the orientation turns it. A sheet of 11 by 8.5 inches becomes
    // 8.5 by 11 plus landscape; a wide size with landscape would be turned back to upright.
    const QSizeF upright(std::min(paper.width, paper.height), std::max(paper.width, paper.height));
    QPdfWriter pdf{&file};
    pdf.setTitle(qt(title));
    pdf.setCreator("VORTA");
    pdf.setPageLayout({QPageSize{upright / listing::units_per_inch, QPageSize::Inch}, orientation_of(paper), {}});
    QPainter painter{&pdf};
    paint_pages(ctx, pages, pdf, painter);
    // The painter ends first, because that is when the PDF gets its closing part; only then can
    // the flush and the error state speak for the whole file.
    if (!painter.end() || !file.flush() || file.error() != QFileDevice::NoError) throw failed();
    file.close();
    draft.publish();
}

/// The pages shrink or grow to the printer's own paper.
void print_on_paper(Context& ctx, const listing::Pages& pages, const Device& device, const std::string& title) {
    const QPrinterInfo chosen =
        device.genprint.empty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(qt(device.genprint));
    if (chosen.isNull()) throw Refused{"No se encontro la impresora. Con el destino Disco se imprime a un PDF."};

    QPrinter printer{chosen, QPrinter::HighResolution};
    printer.setDocName(qt(title));
    printer.setCopyCount(device.ncopias);
    printer.setPageOrientation(orientation_of(pages.paper()));
    printer.setFullPage(true);
    const Failure failed{"No se pudo imprimir en " + chosen.printerName().toStdString()};
    QPainter painter;
    if (!painter.begin(&printer)) throw failed;
    try {
        paint_pages(ctx, pages, printer, painter);
    } catch (const Failure&) {
        // Drops the job, so that a failed page does not leave a partial listing to be printed.
        printer.abort();
        throw;
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) throw failed;
}

}  // namespace

void print(Context& ctx, const listing::Pages& pages, const Device& device, const std::string& title) {
    if (device.disco())
        print_to_file(ctx, pages, device.tmpfile, title);
    else
        print_on_paper(ctx, pages, device, title);
}

}  // namespace vorta::desktop
