#pragma once
// Building blocks of the precinct program's forms: labels and buttons placed at fixed positions in Arial.

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace velorin {

// A label at `misto` in Arial of `velikost` pixels.
QLabel* Popisek(QWidget* rodic, const char* jmeno, const QString& text, const QRect& misto, int velikost = 13,
                bool tucne = false, const QColor& barva = QColor());
// An OK button with its check-mark glyph.
QPushButton* TlacitkoOK(QWidget* rodic, const char* jmeno, const QRect& misto);
// A window without title-bar buttons (dialog border only).
void BezTlacitekTitulku(QWidget& okno);

} // namespace velorin
