#pragma once

#include <QByteArray>
#include <QImage>

// A picture of the paper a receipt printer would feed out for these bytes: monospace
// columns, bold and double sizes, white on black and red, the cuts and page ends marked.
// Needs a GUI application object (offscreen is enough).
QImage RenderSlipPreview(const QByteArray &bytes, int columns);
