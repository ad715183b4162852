#pragma once

#include "printing/SystemPrinters.h"
#include "support/PdfText.h"
#include "base/clsEVxException.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Printers that write PDF files into a temporary folder, installed as the system's for the
// life of the object: "Counter" an 80 mm roll, "Labels" 62 mm labels, "Twin" two labels
// across, "Office" A4.
class TPdfShop {
public:
    TPdfShop() : printers(dir.path())
    {
        printers.Add(QStringLiteral("Counter"), TPaper::Roll80());
        printers.Add(QStringLiteral("Labels"), TPaper::Label62());
        printers.Add(QStringLiteral("Twin"), TPaper::TwinLabels());
        printers.Add(QStringLiteral("Office"), TPaper::A4());
        SetSystemPrinters(&printers);
    }
    ~TPdfShop() { SetSystemPrinters(nullptr); }

    // The last file printed, read back.
    TPdf Last() const { return TPdf(printers.Files().value(printers.Files().size() - 1)); }
    QString LastFile() const { return printers.Files().value(printers.Files().size() - 1); }
    // Keeps pictures of the last file's pages in the build folder, for people to look at.
    void Keep(const QString &name, int dpi) const
    {
#ifdef TRELVO_DRAWN_PREVIEW_DIR
        RenderPages(LastFile(), QDir(QStringLiteral(TRELVO_DRAWN_PREVIEW_DIR)).filePath(name), dpi);
#else
        Q_UNUSED(name);
        Q_UNUSED(dpi);
#endif
    }

    QTemporaryDir dir;
    TPdfPrinters printers;
};

constexpr double PointsPerMm = 72.0 / 25.4;

// A picture of the given size in pixels: a frame with its name, so that pictures tell apart.
inline bool WritePicture(const QString &file, int width, int height, const QString &label = {})
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawRect(0, 0, width - 1, height - 1);
    p.drawText(image.rect(), Qt::AlignCenter, label);
    p.end();
    return image.save(file, "BMP");
}

inline QString S(const char *text)
{
    return QString::fromUtf8(text);
}
