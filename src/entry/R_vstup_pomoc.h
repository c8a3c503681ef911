#pragma once
// Building the pages of the data-entry window: labels and fields placed along the lines of the paper form.

#include "common/Cp1250.h"
#include "controls/SEdit.h"

#include <QFont>
#include <QLabel>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QRadioButton;

namespace velorin::vstup {

// Arial of the labels, in pixels.
QFont PismoPopisku(int pixelu = 13, bool tucne = false);
// Courier New of the numeric fields, in points.
QFont PismoCisel(int bodu, bool tucne = false);

QLabel* Popisek(QWidget* rodic, const QString& text, int x, int y, bool tucne = false);

// A typed field: filter, maximum length (0 = none), alignment while unfocused; numbers are in Courier New.
TSEdit* Pole(QWidget* rodic, const char* jmeno, TValueType typ, int maxDelka, TAlignment zarovnani);

// A text field of sections I and III: borderless, left-aligned.
TSEdit* TextovePole(QWidget* rodic, const char* jmeno, TValueType typ, int maxDelka);

// Puts the widget's background to this colour (the field colour of an edit, the face of a label).
void NastavPozadi(QWidget* w, const QColor& barva);
// Puts the text colour of a label or a field.
void NastavBarvuTextu(QWidget* w, const QColor& barva);

// One line of a page: texts and fields placed from left to right, 6 pixels apart. Fields are 21 pixels high
// at the line's top; texts stand 3 pixels lower, so that they sit on the fields' base line.
class TRadek
{
public:
    TRadek(QWidget* strana, int x, int y) : m_strana(strana), m_x(x), m_y(y) {}
    QLabel* Text(const QString& text, bool tucne = false);
    void Pole(QWidget* pole, int sirka);
    // A pair of radio buttons side by side in a container of their own (a group of their own).
    QWidget* Volba(const char* jmeno, QRadioButton*& prvni, const char* jmenoPrvni, const QString& textPrvni,
                   QRadioButton*& druhy, const char* jmenoDruhy, const QString& textDruhy);
    void Mezera(int pixelu) { m_x += pixelu; }
    int X() const { return m_x; }

private:
    QWidget* m_strana;
    int m_x;
    int m_y;
};

// The text fields of Hlaso with the readers that show their stored values again.
using TTextyHlasa = std::vector<std::pair<TSEdit*, std::function<QString()>>>;

// Binds a field to a text of Hlaso: leaving the field stores its text cut to the text's width (with
// `nulaJePrazdna`, a stored text that is "0" when trimmed becomes empty); `texty` gets the reader.
template <int N>
void VazTextHlasa(TSEdit* pole, ShortString<N>& hodnota, TTextyHlasa& texty, bool nulaJePrazdna = false)
{
    pole->OnExit = [pole, &hodnota, nulaJePrazdna] {
        hodnota.setText(pole->text());
        if (nulaJePrazdna && hodnota.text().trimmed() == QStringLiteral("0"))
            hodnota.setText(QString());
    };
    texty.emplace_back(pole, [&hodnota] { return hodnota.text(); });
}

// A time of section I: empty, or a time of day "H:MM" or "HH:MM" from 0:00 to 23:59 (the text is trimmed).
// False for anything else (the text is then left as it was).
bool UpravCas(QString& text);
// An hour (0 to 23) or a minute (0 to 59) of section I: empty, or a number up to `nejvic`.
bool CisloDo(const QString& text, int nejvic);

// Binds a field to a text of Hlaso that only a valid value may reach: `platny` judges the text (and may
// complete it). A text that does not pass is not stored: the field shows the stored text again and `odmitnuto`
// gets the refused text (to tell the user and send them back to the field).
template <int N>
void VazKontrolovanyText(TSEdit* pole, ShortString<N>& hodnota, TTextyHlasa& texty,
                         std::function<bool(QString&)> platny, std::function<void(const QString&)> odmitnuto,
                         bool nulaJePrazdna = false)
{
    pole->OnExit = [pole, &hodnota, platny, odmitnuto, nulaJePrazdna] {
        QString text = pole->text();
        if (!platny(text)) {
            pole->setText(hodnota.text());
            odmitnuto(text);
            return;
        }
        if (text != pole->text())
            pole->setText(text);
        hodnota.setText(text);
        if (nulaJePrazdna && hodnota.text().trimmed() == QStringLiteral("0"))
            hodnota.setText(QString());
    };
    texty.emplace_back(pole, [&hodnota] { return hodnota.text(); });
}

} // namespace velorin::vstup
