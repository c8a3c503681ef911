#pragma once
// The two decorative pictures of the main window, drawn by the program (no image files to ship).

#include <QPixmap>
#include <QSize>

namespace velorin {

// A ballot box with an envelope going in.
QPixmap ObrazekUrny(const QSize& velikost);
// The paper record T/5 with a pen.
QPixmap ObrazekZapisu(const QSize& velikost);

} // namespace velorin
