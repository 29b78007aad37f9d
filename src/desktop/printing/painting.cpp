#include "desktop/printing/painting.h"

#include <QBuffer>
#include <QPixmapCache>

#include "desktop/qt_text.h"
#include "runtime/sql/database.h"

namespace vorta::desktop {
namespace {

using listing::Align;

/// Enough for the logo's box at 600 dots per inch.
constexpr QSize largest_logo{420, 370};

QPixmap logo_of(const std::string& file) {
    // Reading a file of the database would drop the locks that SQLite holds on it.
    if (sql::is_open_database_file(file)) return {};
    QPixmap logo{qt(file)};  // Qt keeps it for as long as the file does not change.
    if (logo.width() <= largest_logo.width() && logo.height() <= largest_logo.height()) return logo;
    const QString key = QString::number(logo.cacheKey());
    if (QPixmapCache::find(key, &logo)) return logo;
    logo = logo.scaled(largest_logo, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmapCache::insert(key, logo);
    return logo;
}

QFont font_of(const listing::Page& page, const listing::Type& type) {
    QFont font{qt(page.typeface(type))};
    font.setPixelSize(type.size);
    font.setBold(type.bold);
    font.setItalic(page.italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

/// Letters wider than those that the page was laid out for are narrowed into their room.
void paint_text(QPainter& painter, const listing::Text& text) {
    const QString letters = qt(text.text);
    const double width = QFontMetricsF{painter.font(), painter.device()}.horizontalAdvance(letters);
    const double spare = text.width - width;
    if (spare >= -text.type.size / 10.0) {
        const double indent = text.align == Align::left ? 0 : text.align == Align::centre ? spare / 2 : spare;
        painter.drawText(QPointF(text.left + indent, text.baseline), letters);
        return;
    }
    painter.save();
    painter.translate(text.left, text.baseline);
    painter.scale(text.width / width, 1);
    painter.drawText(QPointF{}, letters);
    painter.restore();
}

}  // namespace

void paint_page(QPainter& painter, const listing::Page& page, const QRectF& target) {
    const double scale = std::min(target.width() / page.paper.width, target.height() / page.paper.height);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.setPen(QPen{QColor::fromRgb(page.color), listing::Rule::thickness});

    if (const QPixmap logo = logo_of(page.logo); !logo.isNull()) {
        const listing::Box box = listing::fitted({logo.width(), logo.height()}, page.logo_box);
        painter.drawPixmap(QRect{box.left, box.top, box.width, box.height}, logo);
    }
    for (const listing::Rule& rule : page.rules) painter.drawLine(rule.left, rule.y, rule.right, rule.y);
    listing::Type type;
    for (const listing::Text& text : page.texts) {
        if (std::exchange(type, text.type) != text.type) painter.setFont(font_of(page, type));
        paint_text(painter, text);
    }
    painter.restore();
}

listing::Bitmap read_bitmap(const std::string& file) {
    const QPixmap logo = logo_of(file);
    if (logo.isNull()) return {};
    QImage opaque{logo.size(), QImage::Format_RGB32};
    opaque.fill(Qt::white);
    QPainter{&opaque}.drawPixmap(0, 0, logo);

    constexpr int file_header_bytes = 14;
    QBuffer bmp;
    opaque.save(&bmp, "BMP");
    return {{logo.width(), logo.height()}, bmp.data().mid(file_header_bytes).toStdString()};
}

}  // namespace vorta::desktop
