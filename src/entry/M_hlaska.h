#pragma once
// THlaskaF: the message window of the data entry. It shows a failed check with its code in large letters, the
// catalogue text and two answers: "&Opravit" (go back to the faulty field) and "&Ignorovat" / "&Potvrdit" (go
// on). Red with "&Ignorovat" is an error, red with "&Potvrdit" a passable error, blue with "&Potvrdit" a warning.
// Below the code it names the kind of the finding; a fatal error, which blocks the export, says so at the end.

#include "StavVstupu.h"

#include <QColor>
#include <QDialog>

class QLabel;
class QPushButton;

namespace velorin {

class THlaskaF : public QDialog
{
    Q_OBJECT

public:
    explicit THlaskaF(QWidget* rodic = nullptr);

    // The answer: true = fix ("&Opravit", also when the window is closed in any other way), false = go on.
    bool Opravit = true;
    // The frame colour of the current message.
    QColor aktColor;

    // Prepares the window for one message; the text comes from the program's error catalogue.
    void NastavHlasku(int iChyba, const QString& iParam, bool iInfo, bool iPropust);
    // Shows the prepared window modally and returns Opravit. While the window is already showing it returns
    // true at once (the answer that carries nothing out).
    bool UkazHlasku();
    // Draws the 5-pixel frame of the window in this colour.
    void Ramecek(const QColor& iColor);

    // "Druh: chyba", "Druh: propustitelná chyba" or "Druh: upozornění", by the class of the code.
    static QString DruhChyby(int iChyba);
    // The closing line of a fatal error.
    static QString TextBlokujeExport();

    static const QColor Cervena;
    static const QColor Modra;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormShow();
    void FormActivate();
    void OpravitBtnClick();
    void IgnorovatBtnClick();

    QLabel* ChybaL;
    QLabel* DruhL;
    QLabel* HlaskaL;
    QLabel* ExportL;
    QPushButton* OpravitBtn;
    QPushButton* IgnorovatBtn;
    QColor FRamecek;
};

} // namespace velorin
